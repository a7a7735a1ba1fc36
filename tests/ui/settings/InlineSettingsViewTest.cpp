// The settings panel's root view offscreen: the column's order and margin, the scroll-spy and
// deep links over real widgets, previews switched off while hidden or far from view, and the
// sidebar's titles in the chosen language.

#include "ui/settings/InlineSettingsView.h"
#include "model/app/AppState.h"
#include "model/settings/GeneralSettings.h"
#include "model/settings/SettingsScrollTracking.h"
#include "ui/kit/Retranslation.h"
#include "ui/kit/ThinScrollBar.h"
#include "ui/settings/InlineSection.h"
#include "ui/settings/KitButton.h"
#include "ui/settings/PermissionRow.h"
#include "ui/settings/SectionSidebar.h"
#include "ui/settings/SettingsColumn.h"
#include "ui/settings/SettingsPanelFixture.h"
#include "ui/settings/VisualOptionCard.h"

#include <QScrollBar>

#include <gtest/gtest.h>

using namespace fingora;
using namespace fingora::testing;

namespace {

class InlineSettingsViewTest : public ::testing::Test, public SettingsPanelFixture {
protected:
    InlineSettingsViewTest()
    {
        state->showSettingsPanel = true;
        view = std::make_unique<InlineSettingsView>(context, nav);
        view->resize(900, 580);
        view->show();
        settle();
        view->columnShown();
        h.clock.runPending();
        settle();
    }
    SettingsColumn &column() { return *view->column(); }
    QRect sectionFrame(const QString &id)
    {
        QWidget *s = anchors.find(id);
        return QRect(s->mapTo(column().content(), QPoint(0, 0)), s->size());
    }

    std::unique_ptr<InlineSettingsView> view;
};

} // namespace

TEST_F(InlineSettingsViewTest, ColumnStartsWithPermissions18PointsDownAndSpyReplacesStartup)
{
    EXPECT_EQ(sectionFrame("permissions").top(), 18) << "no tour card: permissions come first";
    EXPECT_EQ(nav.active(), "permissions");
    for (int i = 1; i < SettingsNav::columnSections().size(); ++i)
        EXPECT_LT(sectionFrame(SettingsNav::columnSections()[i - 1]).top(),
            sectionFrame(SettingsNav::columnSections()[i]).top())
            << SettingsNav::columnSections()[i].toStdString();
}

TEST_F(InlineSettingsViewTest, ScrollingByHandMovesTheHighlight)
{
    const int languageTop = sectionFrame("language").top();
    ASSERT_GE(column().verticalScrollBar()->maximum(), languageTop - 10);
    column().setScrollPosition(languageTop - 10);
    settle();
    EXPECT_EQ(nav.active(), "language");
    column().setScrollPosition(0);
    settle();
    EXPECT_EQ(nav.active(), "permissions");
}

TEST_F(InlineSettingsViewTest, ScrolledToTheEndTheLastSectionIsHighlighted)
{
    const QString last = SettingsNav::columnSections().constLast();
    column().setScrollPosition(column().verticalScrollBar()->maximum());
    settle();
    EXPECT_EQ(nav.active(), last);
    const int topInView = sectionFrame(last).top() - column().scrollPosition();
    EXPECT_GT(topInView, int(SettingsScrollTracking::activeTopSlack))
        << "the last section never reaches the top line";
}

TEST_F(InlineSettingsViewTest, DeepLinkPutsTheAnchorOnThe22PercentLine)
{
    state->pendingSettingsScroll = SettingsDeepLink {"statistics", "statistics"};
    settle();
    h.clock.runPending();
    settle();
    EXPECT_FALSE(state->pendingSettingsScroll().has_value());
    EXPECT_EQ(nav.active(), "statistics");
    const QRect frame = sectionFrame("statistics");
    const int expected = std::min(column().verticalScrollBar()->maximum(),
        int(std::lround(frame.top() + 0.22 * frame.height() - 0.22 * column().viewport()->height())));
    EXPECT_EQ(column().scrollPosition(), expected);

    // A section without a sidebar row: no row is highlighted.
    state->pendingSettingsScroll = SettingsDeepLink {"perapp", "perapp"};
    settle();
    h.clock.runPending();
    for (const auto &entry : SettingsNav::sidebarEntries())
        EXPECT_FALSE(view->sidebar()->row(entry.id)->isActive()) << entry.id.toStdString();

    // An unknown anchor leaves the scroll, highlights the section and clears the link.
    const int before = column().scrollPosition();
    state->pendingSettingsScroll = SettingsDeepLink {"anchor:nowhere", "hands"};
    settle();
    h.clock.runPending();
    EXPECT_EQ(column().scrollPosition(), before);
    EXPECT_EQ(nav.active(), "hands");
    EXPECT_FALSE(state->pendingSettingsScroll().has_value());
}

TEST_F(InlineSettingsViewTest, PreviewsRunOnlyNearTheVisiblePartOfAShownPanel)
{
    auto *near = dynamic_cast<InlineSection *>(anchors.find("permissions"));
    auto *far = dynamic_cast<InlineSection *>(anchors.find("speedometer"));
    ASSERT_TRUE(near && far);
    EXPECT_TRUE(previewsActive(near));
    EXPECT_FALSE(previewsActive(far));
    state->showSettingsPanel = false;
    settle();
    EXPECT_FALSE(previewsActive(near)) << "a hidden panel animates nothing";
}

TEST_F(InlineSettingsViewTest, SidebarTapHighlightsAtOnceAndScrollsTheSectionToTheTop)
{
    view->sidebar()->tap("hands");
    EXPECT_EQ(nav.active(), "hands");
    EXPECT_TRUE(view->sidebar()->row("hands")->isActive());
    EXPECT_EQ(column().topPosition("hands"),
        std::min(sectionFrame("hands").top(), column().verticalScrollBar()->maximum()));
}

TEST_F(InlineSettingsViewTest, CaptionsFollowTheChosenLanguage)
{
    auto *hands = dynamic_cast<InlineSection *>(anchors.find("hands"));
    EXPECT_EQ(hands->captionText(), "HANDS");
    state->generalSettings().appLanguage = AppLanguage::nb;
    retranslateAllWidgets();
    EXPECT_EQ(hands->captionText(), "HENDER");
    EXPECT_EQ(view->sidebar()->row("hands")->fittedTitleSize(), 12);
    state->generalSettings().appLanguage = AppLanguage::en;
}

TEST_F(InlineSettingsViewTest, OnANarrowScreenTheColumnScrollsSidewaysToItsRightEdge)
{
    // The panel's size on an 800x600 screen; neither permission granted, so both rows offer
    // their button at the right edge.
    view->resize(760, 540);
    settle();
    QList<KitButton *> grants;
    for (QWidget *w : column().content()->findChildren<QWidget *>()) {
        if (auto *row = dynamic_cast<PermissionRow *>(w))
            grants << row->grantButton();
    }
    ASSERT_FALSE(grants.isEmpty());
    QScrollBar *sideways = column().horizontalScrollBar();
    ASSERT_GT(column().content()->width(), column().viewport()->width());
    EXPECT_TRUE(sideways->isVisibleTo(&column())) << "the user has a way to the right edge";
    sideways->setValue(sideways->maximum());
    settle();
    for (KitButton *grant : grants) {
        const QRect onScreen(grant->mapTo(column().viewport(), QPoint(0, 0)), grant->size());
        EXPECT_TRUE(column().viewport()->rect().contains(onScreen));
    }

    // The column's and the sidebar's scroll bars are the kit's own.
    auto *sidebar = view->sidebar()->findChild<QAbstractScrollArea *>();
    ASSERT_NE(sidebar, nullptr);
    for (QAbstractScrollArea *area : {static_cast<QAbstractScrollArea *>(&column()), sidebar}) {
        EXPECT_NE(dynamic_cast<ThinScrollBar *>(area->verticalScrollBar()), nullptr);
        EXPECT_NE(dynamic_cast<ThinScrollBar *>(area->horizontalScrollBar()), nullptr);
    }
}

TEST(ThinScrollBar, DraggingTheThumbScrollsAndAPressBesideItPages)
{
    ThinScrollBar bar(Qt::Vertical);
    bar.setRange(0, 900);
    bar.setPageStep(100);
    bar.resize(ThinScrollBar::thickness, 204);
    // A tenth of the track for a tenth of the content, but never less than the least thumb.
    EXPECT_EQ(bar.thumbRect().height(), ThinScrollBar::minimumThumb);
    const QPointF grab = bar.thumbRect().center();
    const double free = 200 - ThinScrollBar::minimumThumb;
    const auto mouse = [&](QEvent::Type type, QPointF at) {
        QMouseEvent e(type, at, bar.mapToGlobal(at), Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &e);
    };
    mouse(QEvent::MouseButtonPress, grab);
    mouse(QEvent::MouseMove, grab + QPointF(0, free / 2));
    EXPECT_EQ(bar.value(), 450);
    mouse(QEvent::MouseButtonRelease, grab + QPointF(0, free / 2));
    EXPECT_EQ(bar.value(), 450);

    mouse(QEvent::MouseButtonPress, QPointF(5, 200));
    mouse(QEvent::MouseButtonRelease, QPointF(5, 200));
    EXPECT_EQ(bar.value(), 550);
}
