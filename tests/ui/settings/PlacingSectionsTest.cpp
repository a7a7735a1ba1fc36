// The placement, per-application and hiding settings as a user drives them: the mode chooser
// over its two stored switches, the anchor grid and nudge pad, the per-app list and the
// applications the overlay hides in (ids stored in lower case), the rows that come and go
// with the switches they belong to, and the shortcuts-only note with its symbol.

#include "ui/settings/sections/PlacingSections.h"
#include "model/app/AppState.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "platform/fake/FakeRunningApplicationList.h"
#include "platform/fake/FakeWorkspace.h"
#include "ui/FrameTime.h"
#include "ui/settings/InlineSection.h"
#include "ui/settings/PopoverWindow.h"
#include "ui/settings/SettingsPanelFixture.h"
#include "ui/settings/SliderRow.h"
#include "ui/settings/VisualOptionCard.h"
#include "ui/settings/sections/AppListParts.h"
#include "ui/settings/sections/AppPlacementSection.h"
#include "ui/settings/sections/ExcludedAppsCard.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

using namespace fingora;
using namespace fingora::testing;

namespace {

class PlacingSectionsTest : public ::testing::Test, public SettingsPanelFixture {
protected:
    PlacingSectionsTest()
    {
        running.running = {{101, QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor")},
            {102, QStringLiteral("Firefox"), QStringLiteral("Firefox")},
            {103, QStringLiteral("fingora"), QStringLiteral("Fingora")},
            {104, QStringLiteral("xterm"), QStringLiteral("")},
            {105, QStringLiteral("Alacritty"), QStringLiteral("alacritty")}};
        workspace.installed.insert(QStringLiteral("org.gnome.texteditor"), QStringLiteral("Text Editor"));
        context.runningApps = &running;
        context.workspace = &workspace;
        QCoreApplication::setApplicationName(QStringLiteral("Fingora"));
        // Without the lists a first launch seeds.
        state->placementSettings().appPlacements = QList<AppPlacementConfig> {};
        state->overlaySettings().excludedApps = QList<ExcludedApp> {};
    }

    // The widgets of a class without its own meta-object, in creation order.
    template<class T> static QList<T *> all(QObject *root)
    {
        QList<T *> out;
        for (QWidget *w : root->findChildren<QWidget *>()) {
            if (auto *t = dynamic_cast<T *>(w))
                out << t;
        }
        return out;
    }

    static QStringList titles(QMenu *menu)
    {
        QStringList out;
        for (QAction *a : menu->actions())
            out << (a->isSeparator() ? QStringLiteral("---") : a->text());
        return out;
    }
    static QAction *item(QMenu *menu, const QString &title)
    {
        for (QAction *a : menu->actions()) {
            if (a->text() == title)
                return a;
        }
        return nullptr;
    }
    QStringList excludedIds() const
    {
        QStringList out;
        for (const ExcludedApp &a : state->overlaySettings().excludedApps())
            out << a.appId;
        return out;
    }

    FakeRunningApplicationList running;
    FakeWorkspace workspace;
};

} // namespace

TEST_F(PlacingSectionsTest, ModeChooserWritesTheTwoStoredSwitches)
{
    struct Case {
        bool follow, click;
        PlacementMode pick;
        bool wantFollow, wantClick, tip;
    };
    const Case cases[] = {
        {false, false, PlacementMode::followClick, true, true, true},
        {true, true, PlacementMode::follow, true, false, true},
        {true, false, PlacementMode::fixed, false, false, true},
        // Fixed keeps the earlier choice between the two following modes.
        {true, true, PlacementMode::fixed, false, true, true},
        {true, false, PlacementMode::follow, true, false, false},
        {false, true, PlacementMode::fixed, false, true, false},
    };
    PlacementModeRow row(hub, *state);
    row.resize(520, 120);
    row.show();
    settle();
    const QList<VisualOptionCard *> cards = all<VisualOptionCard>(&row);
    ASSERT_EQ(cards.size(), 3);
    for (const Case &c : cases) {
        state->placementSettings().followActiveTextField = c.follow;
        state->placementSettings().followClickFallback = c.click;
        state->hoverTipKind = std::nullopt;
        settle();
        click(cards[int(c.pick)], cards[int(c.pick)]->rect().center());
        EXPECT_EQ(state->placementSettings().followActiveTextField(), c.wantFollow) << int(c.pick);
        EXPECT_EQ(state->placementSettings().followClickFallback(), c.wantClick) << int(c.pick);
        EXPECT_EQ(state->hoverTipKind().has_value(), c.tip) << int(c.pick);
        hub.refreshNow();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(cards[i]->isSelected(), i == int(c.pick));
    }
}


TEST_F(PlacingSectionsTest, FixedSwapsTheFollowingOptionsForItsNote)
{
    std::unique_ptr<InlineSection> section(SettingsSections::placement(context));
    section->resize(600, 1400);
    section->show();
    settle();
    QWidget *gap = nullptr;
    for (QLabel *label : section->findChildren<QLabel *>()) {
        if (label->text() == QStringLiteral("Gap to field"))
            gap = label;
    }
    ASSERT_NE(gap, nullptr);
    EXPECT_TRUE(gap->isVisible());
    state->placementSettings().fieldFollowGap = 85;
    state->setPlacementMode(PlacementMode::fixed);
    hub.refreshNow();
    EXPECT_FALSE(gap->isVisible());
    state->setPlacementMode(PlacementMode::followClick);
    hub.refreshNow();
    EXPECT_TRUE(gap->isVisible());
    EXPECT_EQ(state->placementSettings().fieldFollowGap(), 85);
}

TEST_F(PlacingSectionsTest, AnchorGridAndNudgePadWriteThroughTheirBindings)
{
    Published<PlacementAnchor> anchor {PlacementAnchor::bottomCenter};
    Published<double> x {0};
    Published<double> y {0};
    AnchorGrid grid(hub, bind(anchor), bind(x), bind(y));
    NudgePad pad(bind(x), bind(y), 16);
    using B = NudgePad::Button;
    struct Tap {
        std::optional<B> pad;
        int row = -1, column = -1; // a grid cell otherwise
        PlacementAnchor anchor;
        double x, y;
    };
    const Tap taps[] = {
        {B::left, -1, -1, PlacementAnchor::bottomCenter, -16, 0},
        {B::left, -1, -1, PlacementAnchor::bottomCenter, -32, 0},
        {B::left, -1, -1, PlacementAnchor::bottomCenter, -48, 0},
        {B::up, -1, -1, PlacementAnchor::bottomCenter, -48, 16},
        {B::down, -1, -1, PlacementAnchor::bottomCenter, -48, 0},
        {B::down, -1, -1, PlacementAnchor::bottomCenter, -48, -16},
        {B::right, -1, -1, PlacementAnchor::bottomCenter, -32, -16},
        {B::reset, -1, -1, PlacementAnchor::bottomCenter, 0, 0},
        {B::right, -1, -1, PlacementAnchor::bottomCenter, 16, 0},
        // A cell picks its anchor and zeroes both offsets, the selected one too.
        {std::nullopt, 0, 2, PlacementAnchor::topRight, 0, 0},
        {B::up, -1, -1, PlacementAnchor::topRight, 0, 16},
        {std::nullopt, 0, 2, PlacementAnchor::topRight, 0, 0},
        {std::nullopt, 1, 0, PlacementAnchor::centerLeft, 0, 0},
    };
    int i = 0;
    for (const Tap &t : taps) {
        if (t.pad)
            pad.button(*t.pad)->click();
        else
            grid.cell(t.row, t.column)->click();
        EXPECT_EQ(anchor(), t.anchor) << "tap " << i;
        EXPECT_EQ(x(), t.x) << "tap " << i;
        EXPECT_EQ(y(), t.y) << "tap " << i;
        ++i;
    }
    EXPECT_EQ(grid.cell(2, 1)->toolTip(), PlacementAnchors::displayName(PlacementAnchor::bottomCenter));
}

TEST_F(PlacingSectionsTest, PerAppListAddsLowerCaseEntriesAndRemovesByExactId)
{
    AppPlacementList list(context);
    list.resize(560, 400);
    list.show();
    settle();
    std::unique_ptr<QMenu> menu(list.makeAddMenu(nullptr));
    // The program and a nameless window are not offered; names in order, case ignored.
    EXPECT_EQ(titles(menu.get()), (QStringList {"alacritty", "Firefox", "Text Editor"}));
    item(menu.get(), QStringLiteral("Text Editor"))->trigger();
    ASSERT_EQ(state->placementSettings().appPlacements().size(), 1);
    const AppPlacementConfig added = state->placementSettings().appPlacements().front();
    EXPECT_EQ(added, (AppPlacementConfig {"org.gnome.texteditor", "Text Editor", PlacementAnchor::bottomCenter, 0, 0}));
    hub.refreshNow();
    settle();
    ASSERT_EQ(list.cards().size(), 1);
    menu.reset(list.makeAddMenu(nullptr));
    EXPECT_EQ(titles(menu.get()), (QStringList {"alacritty", "Firefox"}));

    // An entry named like an application keeps it out of the menu too.
    state->placementSettings().appPlacements = QList<AppPlacementConfig> {added,
        {"alacritty", "alacritty", PlacementAnchor::center, 5, 5},
        {"firefox", "Firefox", PlacementAnchor::topLeft, 0, 0}};
    menu.reset(list.makeAddMenu(nullptr));
    EXPECT_EQ(titles(menu.get()), (QStringList {QStringLiteral("No other applications are running")}));
    hub.refreshNow();
    settle();
    ASSERT_EQ(list.cards().size(), 3);

    // The card's pad writes its own entry only.
    all<NudgePad>(list.cards()[1]).front()->button(NudgePad::Button::up)->click();
    EXPECT_EQ(state->placementSettings().appPlacements()[1].offsetY, 21);
    EXPECT_EQ(state->placementSettings().appPlacements()[2].offsetY, 0);

    list.remove(QStringLiteral("alacritty"));
    ASSERT_EQ(state->placementSettings().appPlacements().size(), 2);
    EXPECT_EQ(state->placementSettings().appPlacements()[0].appId, "org.gnome.texteditor");
    EXPECT_EQ(state->placementSettings().appPlacements()[1].appId, "firefox");
}

TEST_F(PlacingSectionsTest, HiddenInCardAddsRemovesAndChecksInLowerCase)
{
    ExcludedAppsCard card(context);
    card.resize(560, 300);
    card.show();
    settle();
    EXPECT_TRUE(card.tileIds().isEmpty());

    struct Step {
        const char *action; // "menu:<title>", "remove:<id>", "check:<title>", "uncheck:<title>"
        QStringList ids;
        QStringList menu; // what the add menu offers afterwards
    };
    const QString more = QStringLiteral("Choose several…");
    const Step steps[] = {
        {"menu:Firefox", {"firefox"}, {"alacritty", "Text Editor", "---", more}},
        {"menu:Text Editor", {"firefox", "org.gnome.texteditor"}, {"alacritty", "---", more}},
        {"remove:firefox", {"org.gnome.texteditor"}, {"alacritty", "Firefox", "---", more}},
        {"check:alacritty", {"org.gnome.texteditor", "alacritty"}, {"Firefox", "---", more}},
        {"uncheck:Text Editor", {"alacritty"}, {"Firefox", "Text Editor", "---", more}},
        {"check:Firefox", {"alacritty", "firefox"}, {"Text Editor", "---", more}},
        {"check:Text Editor", {"alacritty", "firefox", "org.gnome.texteditor"}, {"No other applications are running"}},
    };
    for (const Step &step : steps) {
        const QString action = QString::fromUtf8(step.action);
        const QString arg = action.section(QLatin1Char(':'), 1);
        if (action.startsWith(QLatin1String("menu:"))) {
            std::unique_ptr<QMenu> menu(card.makeAddMenu(nullptr));
            QAction *a = item(menu.get(), arg);
            ASSERT_NE(a, nullptr) << step.action;
            a->trigger();
        } else if (action.startsWith(QLatin1String("remove:"))) {
            hub.refreshNow();
            settle();
            auto *tile = card.findChild<QWidget *>(arg);
            ASSERT_NE(tile, nullptr) << step.action;
            tile->findChild<QAbstractButton *>()->click();
        } else {
            // The checklist lists every running application, the listed ones checked.
            PopoverWindow *popover = card.checklist() ? card.checklist() : card.openChecklist();
            ASSERT_NE(popover, nullptr);
            QAbstractButton *row = nullptr;
            for (const RunningApplication &app : running.running) {
                if (app.localizedName == arg)
                    row = popover->findChild<QAbstractButton *>(app.appId);
            }
            ASSERT_NE(row, nullptr) << step.action;
            row->click();
        }
        hub.refreshNow();
        settle();
        EXPECT_EQ(excludedIds(), step.ids) << step.action;
        EXPECT_EQ(card.tileIds(), step.ids) << step.action;
        std::unique_ptr<QMenu> menu(card.makeAddMenu(nullptr));
        EXPECT_EQ(titles(menu.get()), step.menu) << step.action;
    }
    std::unique_ptr<QMenu> menu(card.makeAddMenu(nullptr));
    EXPECT_FALSE(menu->actions().front()->isEnabled());
    if (card.checklist())
        card.checklist()->close();
}

TEST_F(PlacingSectionsTest, ChecklistShowsEveryRunningApplicationWithItsCheck)
{
    state->overlaySettings().excludedApps = QList<ExcludedApp> {{"firefox", "Firefox"}};
    ExcludedAppsCard card(context);
    card.resize(560, 300);
    card.show();
    settle();
    PopoverWindow *popover = card.openChecklist();
    ASSERT_NE(popover, nullptr);
    QStringList rows;
    for (QAbstractButton *row : popover->findChildren<QAbstractButton *>())
        rows << row->objectName();
    EXPECT_EQ(rows, (QStringList {"Alacritty", "Firefox", "org.gnome.TextEditor"}));
    popover->close();
}

namespace {

// The alpha and lightness of a tile's plate, just inside its left edge, drawn on nothing (the
// card's own ground left out).
std::pair<int, int> plateOf(QWidget *tile)
{
    QImage img(tile->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    tile->render(&img, {}, {}, QWidget::RenderFlags());
    const QColor c = img.pixelColor(3, img.height() / 2);
    return {c.alpha(), c.lightness()};
}

} // namespace

// Tiles ease in when added and out when removed, the pointer's highlight eases too, and the
// checklist opens above the add tile with its arrow pointing down at it.
TEST_F(PlacingSectionsTest, HiddenInTilesAnimateAndTheChecklistOpensAbove)
{
    fingora::testing::FrameTime time;
    state->overlaySettings().excludedApps = QList<ExcludedApp> {{"firefox", "Firefox"}};
    ExcludedAppsCard card(context);
    card.resize(560, 200);
    card.move(40, 320);
    card.show();
    settle();
    QWidget *firefox = card.findChild<QWidget *>(QStringLiteral("firefox"));
    ASSERT_NE(firefox, nullptr);
    EXPECT_EQ(plateOf(firefox).first, 255) << "the tiles there at first show at once";

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), firefox->mapToGlobal(QPointF(5, 5)));
    const int restingLightness = plateOf(firefox).second;
    QApplication::sendEvent(firefox, &enter);
    EXPECT_LT(plateOf(firefox).second, restingLightness + 4) << "the highlight does not jump";
    time.run(300);
    EXPECT_GT(plateOf(firefox).second, restingLightness + 8) << "it has eased in";

    state->overlaySettings().excludedApps
        = QList<ExcludedApp> {{"firefox", "Firefox"}, {"alacritty", "Alacritty"}};
    hub.refreshNow();
    settle();
    QWidget *added = card.findChild<QWidget *>(QStringLiteral("alacritty"));
    ASSERT_NE(added, nullptr);
    ASSERT_TRUE(added->isVisible());
    EXPECT_LT(plateOf(added).first, 200) << "a new tile starts faded " << added->width() << "x" << added->height();
    time.run(300);
    EXPECT_EQ(plateOf(added).first, 255);

    state->overlaySettings().excludedApps = QList<ExcludedApp> {{"alacritty", "Alacritty"}};
    hub.refreshNow();
    settle();
    EXPECT_NE(card.findChild<QWidget *>(QStringLiteral("removedTile")), nullptr)
        << "the removed tile fades where it stood";
    time.run(300);
    EXPECT_EQ(card.findChild<QWidget *>(QStringLiteral("removedTile")), nullptr);

    PopoverWindow *popover = card.openChecklist();
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->opensAbove());
    EXPECT_LE(popover->geometry().bottom(), card.addTile()->mapToGlobal(QPoint(0, 0)).y());
    popover->close();
}

TEST_F(PlacingSectionsTest, ShortcutsOnlyChoiceTurnsItsPopupOnAndLeavesItOnTheWayBack)
{
    std::unique_ptr<InlineSection> section(SettingsSections::shortcuts(context));
    section->resize(600, 900);
    section->show();
    settle();
    const QList<VisualOptionCard *> cards = all<VisualOptionCard>(section.get());
    ASSERT_GE(cards.size(), 2);
    VisualOptionCard *full = cards[0];
    VisualOptionCard *only = cards[1];
    state->shortcutSettings().shortcutsOnlyPopup = false;
    click(only, only->rect().center());
    EXPECT_TRUE(state->shortcutSettings().shortcutsOnlyMode());
    EXPECT_TRUE(state->shortcutSettings().shortcutsOnlyPopup());
    state->shortcutSettings().shortcutsOnlyPopup = false;
    click(only, only->rect().center()); // already chosen: nothing is written
    EXPECT_FALSE(state->shortcutSettings().shortcutsOnlyPopup());
    state->shortcutSettings().shortcutsOnlyPopup = true;
    click(full, full->rect().center());
    EXPECT_FALSE(state->shortcutSettings().shortcutsOnlyMode());
    EXPECT_TRUE(state->shortcutSettings().shortcutsOnlyPopup());
}

// Shortcuts-only mode explains itself in a note led by the command symbol at its first line.
TEST_F(PlacingSectionsTest, ShortcutsOnlyNoteCarriesTheCommandSymbol)
{
    std::unique_ptr<InlineSection> section(SettingsSections::shortcuts(context));
    section->resize(600, 900);
    section->show();
    settle();
    const auto find = [&section](const char *name) {
        return section->findChild<QWidget *>(QString::fromLatin1(name));
    };
    QWidget *symbol = find("shortcuts.mode.desc.symbol");
    QWidget *text = find("shortcuts.mode.desc");
    ASSERT_NE(symbol, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(symbol->isVisible()) << "only while shortcuts-only mode is on";

    state->shortcutSettings().shortcutsOnlyMode = true;
    hub.refreshNow();
    settle();
    ASSERT_TRUE(symbol->isVisible());
    ASSERT_TRUE(text->isVisible());
    const QRect mark(symbol->mapTo(section.get(), QPoint()), symbol->size());
    const QRect lines(text->mapTo(section.get(), QPoint()), text->size());
    EXPECT_LT(mark.right(), lines.left()) << "beside the text, before it";
    EXPECT_NEAR(mark.top(), lines.top(), 1) << "at its first line";
    EXPECT_GT(lines.height(), mark.height()) << "the text wraps below the symbol";
    QImage drawn(symbol->size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    symbol->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    int ink = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            ink += qAlpha(drawn.pixel(x, y)) > 0;
    }
    EXPECT_GT(ink, 10) << "the symbol is drawn";
}
