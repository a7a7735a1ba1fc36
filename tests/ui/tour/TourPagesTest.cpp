// The tour's page bodies over a real frame on a virtual clock: the answers they store, the
// settings they write (the user's, never the sandbox's), the edit keys they record, and the
// recommendation page's typing and confirmation.

#include "ui/tour/TourPages.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/tour/OnboardingPreview.h"
#include "model/tour/TourDemoState.h"
#include "platform/fake/FakePermissionRequests.h"
#include "ui/FrameTime.h"
#include "ui/settings/SettingsPanelFixture.h"
#include "ui/tour/OnboardingView.h"
#include "ui/tour/TourChoice.h"
#include "ui/tour/TourFrame.h"
#include "ui/tour/TourLessonPage.h"
#include "ui/tour/TourPlacementPage.h"
#include "ui/tour/TourPracticePages.h"
#include "ui/tour/TourQuestionPages.h"
#include "ui/tour/TourRecommendationPage.h"
#include "ui/tour/TourSmallAnswer.h"
#include "ui/tour/TourStylePage.h"
#include "unit/app/AppStateHarness.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include <functional>

using namespace fingora;
using namespace fingora::testing;
using Page = OnboardingJourney::Page;

namespace {

struct Tour {
    Tour()
    {
        h.permissions.inputMonitoring = true;
        h.permissions.accessibility = true;
        state = h.launched();
        frame = std::make_unique<TourFrame>(TourFrame::Services {*state, h.services(), &requests,
            [] { return true; }, [] { return true; }, [] {}, [](bool) {}});
        frame->shown();
    }
    // The page body for `page`, with the journey on that page.
    template <typename T>
    std::unique_ptr<T> open(Page page)
    {
        state->onboardingJourney.go(page);
        QWidget *w = TourPages::make(page, frame->context(), nullptr);
        auto *typed = dynamic_cast<T *>(w);
        EXPECT_NE(typed, nullptr);
        return std::unique_ptr<T>(typed);
    }
    OnboardingJourney &journey() { return state->onboardingJourney; }
    QSet<QString> edited() { return journey().progress().editedSettings; }
    // What the store holds for the saved progress.
    std::optional<OnboardingJourney::Progress> saved()
    {
        return OnboardingJourney::Progress::fromJson(
            h.store.dataValue(OnboardingJourney::storeKey).value_or(QByteArray()));
    }
    std::optional<QString> lit()
    {
        const LiveKeyState &live = frame->preview().state().live;
        if (!live.showFeedback() || !live.lastKeyEvent())
            return std::nullopt;
        return live.lastKeyEvent()->characters.toUpper();
    }

    AppStateHarness h;
    FakePermissionRequests requests;
    std::unique_ptr<AppState> state;
    std::unique_ptr<TourFrame> frame;
};

TEST(TourQuestionPages, AnswersAreExclusiveStoredAndSaved)
{
    Tour t;
    auto gaze = t.open<TourQuestionPage>(Page::gaze);
    t.journey().next(); // refused: asks for an answer
    ASSERT_TRUE(t.journey().needsAnswer());
    gaze->card(2)->click();
    gaze->card(0)->click();
    gaze->refresh();
    EXPECT_EQ(t.journey().progress().gaze, QStringLiteral("often"));
    EXPECT_FALSE(t.journey().needsAnswer());
    ASSERT_TRUE(t.saved());
    EXPECT_EQ(t.saved()->gaze, QStringLiteral("often"));
    EXPECT_TRUE(gaze->card(0)->isSelected());
    EXPECT_FALSE(gaze->card(2)->isSelected());

    auto hands = t.open<TourQuestionPage>(Page::hands);
    hands->card(1)->click();
    hands->chip(1)->click(); // "Jeg er usikker"
    hands->refresh();
    EXPECT_EQ(t.journey().progress().hands, QStringLiteral("unsure"));
    EXPECT_FALSE(hands->card(1)->isSelected());
    EXPECT_TRUE(hands->chip(1)->isSelected());
    // One question's "unsure" never touches the other's answer.
    EXPECT_EQ(t.journey().progress().gaze, QStringLiteral("often"));
    EXPECT_EQ(t.journey().profile(), QStringLiteral("learn"));
}

TEST(TourQuestionPages, UnknownStoredAnswerSelectsNothing)
{
    Tour t;
    auto p = t.journey().progress();
    p.gaze = QStringLiteral("sideways");
    t.journey().progress = p;
    auto gaze = t.open<TourQuestionPage>(Page::gaze);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(gaze->card(i)->isSelected());
    EXPECT_FALSE(gaze->chip(0)->isSelected());
    EXPECT_TRUE(t.journey().canAdvance());
}

TEST(TourStylePage, ControlsWriteTheUsersSettingsAndRecordTheirKeys)
{
    Tour t;
    auto style = t.open<TourStylePage>(Page::style);
    style->colorCard(1)->click(); // "Monoton"
    EXPECT_EQ(t.state->keyboardLookSettings().keyboardColorMode(), KeyboardColorMode::monotone);
    // The page's keyboard follows: the sandbox took the user's new look.
    EXPECT_EQ(t.frame->preview().state().keyboardLookSettings().keyboardColorMode(),
        KeyboardColorMode::monotone);

    style->rowCard(true)->click();
    EXPECT_TRUE(t.state->overlaySettings().showNumberRow());
    style->rowCard(true)->click();
    EXPECT_FALSE(t.state->overlaySettings().showNumberRow());

    style->setScale(1.15);
    style->refresh();
    EXPECT_EQ(style->sizeText()->text(), QStringLiteral("115 %"));
    style->setHands(false);
    EXPECT_FALSE(t.state->handsAndCoachSettings().showHandsOverlay());

    const QSet<QString> expected {"color", "numbers", "scale", "hands"};
    EXPECT_EQ(t.edited(), expected);
    // Saved at once, both the progress and the settings.
    ASSERT_TRUE(t.saved());
    EXPECT_EQ(t.saved()->editedSettings, expected);
    EXPECT_DOUBLE_EQ(t.h.store.object(QStringLiteral("overlayScale")).toDouble(), 1.15);
    EXPECT_FALSE(t.h.store.object(QStringLiteral("showHandsOverlay")).toBool());

    // The hands choice now wins over the recommendation.
    t.frame->context().applyRecommendation();
    EXPECT_FALSE(t.state->handsAndCoachSettings().showHandsOverlay());
}

TEST(TourStylePage, ChoosingTheSelectedLookStillRecordsIt)
{
    Tour t;
    auto style = t.open<TourStylePage>(Page::style);
    const KeyboardLook before = t.state->keyboardLookSettings().keyboardLook();
    for (int i = 0; i < 4; ++i) {
        if (style->lookCard(i)->isSelected())
            style->lookCard(i)->click();
    }
    EXPECT_EQ(t.state->keyboardLookSettings().keyboardLook(), before);
    EXPECT_TRUE(t.edited().contains(QStringLiteral("look")));
}

// Each style control reaches the user's store the moment it is used (not by the delayed save,
// not through the sandbox), with its edit key in the saved progress beside it.
TEST(TourStylePage, EveryChoiceIsInTheUsersStoreAtOnce)
{
    struct Case {
        const char *editKey;
        const char *storeKey;
        std::function<void(TourStylePage &)> use;
        QVariant stored;
    };
    const Case cases[] = {
        {"color", "keyboardColorMode", [](TourStylePage &p) { p.colorCard(2)->click(); },
            KeyboardColorModes::rawValue(KeyboardColorMode::cutePink)},
        {"look", "keyboardLook", [](TourStylePage &p) { p.lookCard(3)->click(); },
            KeyboardLooks::rawValue(KeyboardLook::glass)},
        {"scale", "overlayScale", [](TourStylePage &p) { p.setScale(0.75); }, 0.75},
        {"numbers", "showNumberRow", [](TourStylePage &p) { p.rowCard(true)->click(); }, true},
        {"space", "showSpaceRow", [](TourStylePage &p) { p.rowCard(false)->click(); }, true},
        {"hands", "showHandsOverlay", [](TourStylePage &p) { p.setHands(false); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.editKey);
        Tour t;
        auto style = t.open<TourStylePage>(Page::style);
        t.h.store.clearLog();
        c.use(*style);
        EXPECT_TRUE(t.h.store.writtenKeys().contains(QString::fromLatin1(c.storeKey)));
        EXPECT_EQ(t.h.store.object(QString::fromLatin1(c.storeKey)).toString(), c.stored.toString());
        ASSERT_TRUE(t.saved());
        EXPECT_TRUE(t.saved()->editedSettings.contains(QString::fromLatin1(c.editKey)));
        // The tour keyboard shows the choice as well.
        EXPECT_EQ(t.frame->preview().state().keyboardLookSettings().keyboardLook(),
            t.state->keyboardLookSettings().keyboardLook());
        EXPECT_EQ(t.frame->preview().state().overlaySettings().showNumberRow(),
            t.state->overlaySettings().showNumberRow());
    }
}

TEST(TourRecommendationPage, TypingLightsKeysAndEnterMovesOn)
{
    Tour t;
    auto page = t.open<TourRecommendationPage>(Page::recommendation);
    QLineEdit *field = page->field();
    for (const QString &text : {QStringLiteral("h"), QStringLiteral("he"), QStringLiteral("hei")}) {
        field->setText(text);
        emit field->textEdited(text);
    }
    EXPECT_EQ(t.lit(), QStringLiteral("I"));
    field->setText(QStringLiteral("he"));
    emit field->textEdited(QStringLiteral("he"));
    EXPECT_EQ(t.lit(), std::nullopt); // a deletion turns the light off

    page->submit();
    EXPECT_TRUE(t.frame->demo().recommendationSubmitted);
    t.h.clock.advance(0.69);
    EXPECT_EQ(t.journey().progress().page, Page::recommendation);
    t.h.clock.advance(0.02);
    EXPECT_EQ(t.journey().progress().page, Page::style);
}

TEST(TourRecommendationPage, GoingBackWithinTheDelayStaysThere)
{
    Tour t;
    auto page = t.open<TourRecommendationPage>(Page::recommendation);
    page->submit();
    t.h.clock.advance(0.3);
    t.journey().go(Page::gaze);
    page->refresh();
    t.h.clock.advance(1.0);
    EXPECT_EQ(t.journey().progress().page, Page::gaze);
}

TEST(TourPlacementPage, CardsWriteTheLiveSettingAndRestartTheExample)
{
    Tour t;
    auto page = t.open<TourPlacementPage>(Page::room);
    t.state->placementSettings().makeRoomRestoreOnClick = false;
    t.frame->demo().ticks = 37;
    page->card(false)->click(); // "Over vinduet"
    EXPECT_FALSE(t.state->placementSettings().makeRoomInApp());
    EXPECT_TRUE(t.state->placementSettings().makeRoomRestoreOnClick());
    EXPECT_EQ(t.frame->demo().ticks, 0);
    EXPECT_TRUE(t.edited().contains(QStringLiteral("room")));

    t.journey().go(Page::pause);
    t.state->overlaySettings().autoHideIdleDelay = 9.0;
    page->card(false)->click(); // "Alltid synlig"
    EXPECT_FALSE(t.state->overlaySettings().autoHideWhenIdle());
    EXPECT_DOUBLE_EQ(t.state->overlaySettings().autoHideIdleDelay(), 4.0);
    EXPECT_TRUE(t.edited().contains(QStringLiteral("autoHide")));
    // The user's choice wins over the recommendation.
    t.frame->context().applyRecommendation();
    EXPECT_FALSE(t.state->overlaySettings().autoHideWhenIdle());
}

TEST(TourPlacementPage, FollowKeepsTheKeyboardWhereItStood)
{
    Tour t;
    auto page = t.open<TourPlacementPage>(Page::follow);
    t.state->placementSettings().followActiveTextField = true;
    t.state->placementSettings().followClickFallback = true;
    t.frame->demo().ticks = 40; // 4.0 s: the keyboard stands at field B
    page->card(false)->click(); // "Behold plasseringen"
    EXPECT_EQ(t.frame->demo().boardField, 1);
    EXPECT_FALSE(t.state->placementSettings().followActiveTextField());
    // The click switch cannot be used while following is off.
    page->setClickFallback(false);
    EXPECT_TRUE(t.state->placementSettings().followClickFallback());
    EXPECT_FALSE(t.edited().contains(QStringLiteral("clicks")));
}

TEST(TourSummaryPage, FactsReadTheSettings)
{
    Tour t;
    t.state->overlaySettings().overlayScale = 1.0;
    t.state->keyboardLookSettings().keyboardLook = KeyboardLook::raised3DTall;
    t.state->placementSettings().makeRoomInApp = false;
    auto page = t.open<TourSummaryPage>(Page::done);
    EXPECT_EQ(page->facts(),
        (QStringList {QStringLiteral("100 %"), QStringLiteral("3D Høy"), QStringLiteral("Over vinduet")}));
    t.state->overlaySettings().overlayScale = 1.15;
    EXPECT_EQ(page->facts().first(), QStringLiteral("115 %"));
}

} // namespace

// A change of lesson fades the new title and caption in, and brings the zones and keys in as
// they rise; reduced motion swaps at once.
TEST(TourLessonPage, ALessonChangeAnimatesUnlessMotionIsReduced)
{
    for (const bool reduced : {false, true}) {
        FrameTime time;
        Tour t;
        t.frame->context().reduceMotion = reduced;
        auto page = t.open<TourLessonPage>(Page::lessonHands);
        page->show();
        EXPECT_EQ(page->textShown(), 1) << "the first lesson shows at once";
        EXPECT_EQ(page->partsShown(), 0);

        t.journey().go(Page::lessonZones);
        page->refresh();
        if (reduced) {
            EXPECT_EQ(page->textShown(), 1);
            EXPECT_EQ(page->partsShown(), 1);
            continue;
        }
        EXPECT_LT(page->textShown(), 0.5);
        EXPECT_LT(page->partsShown(), 0.5);
        time.run(700);
        EXPECT_EQ(page->textShown(), 1);
        EXPECT_EQ(page->partsShown(), 1);

        t.journey().go(Page::lessonP);
        page->refresh();
        time.run(700);
        EXPECT_EQ(page->partsShown(), 0) << "the zones leave again";
    }
}

// Leaving the finger zones for a lesson without them, the grid and the keys sink and fade while
// they give their room back, and the old title fades out over the new one; coming back, they
// make their room again as they rise.
TEST(TourLessonPage, TheZonesLeaveAndComeBackWithoutAJump)
{
    FrameTime time;
    Tour t;
    t.frame->context().reduceMotion = false;
    auto page = t.open<TourLessonPage>(Page::lessonZones);
    page->resize(760, 900);
    page->show();
    time.run(50);
    ASSERT_EQ(page->partsRoom(), 1);
    const int fullHeight = page->pageHeightOfZones();

    t.journey().go(Page::lessonP);
    page->refresh();
    time.run(200);
    EXPECT_GT(page->partsRoom(), 0);
    EXPECT_LT(page->partsRoom(), 1);
    EXPECT_TRUE(page->zonesVisible()) << "still there while they leave";
    EXPECT_GT(page->pageHeightOfZones(), 0);
    EXPECT_LT(page->pageHeightOfZones(), fullHeight);
    ASSERT_TRUE(page->leavingTitle()->isVisible());
    EXPECT_EQ(page->leavingTitle()->text(), TourLessonPage::titles().at(1));
    EXPECT_GT(page->textShown(), 0);
    EXPECT_LT(page->textShown(), 1);
    time.run(700);
    EXPECT_EQ(page->partsRoom(), 0);
    EXPECT_FALSE(page->zonesVisible());
    EXPECT_FALSE(page->leavingTitle()->isVisible());
    EXPECT_FALSE(page->leavingCaption()->isVisible());

    t.journey().go(Page::lessonZones);
    page->refresh();
    time.run(150);
    EXPECT_TRUE(page->zonesVisible());
    EXPECT_LT(page->pageHeightOfZones(), fullHeight) << "they make their room as they come";
    time.run(700);
    EXPECT_EQ(page->pageHeightOfZones(), fullHeight);
}

// The footer's answer hint carries its symbol and keeps its phrase on one line at the tour's
// width; pressing on without an answer turns it to the insistent form with its own symbol.
TEST(TourFooter, TheAnswerHintHasItsSymbolAndKeepsItsPhraseWhole)
{
    FrameTime time;
    AppStateHarness h;
    FakePermissionRequests requests;
    auto state = h.launched();
    OnboardingView view(OnboardingView::Services {
        TourFrame::Services {*state, h.services(), &requests, [] { return true; }, [] { return true; }, {}, {}},
        {}, QStringLiteral("/usr/bin/fingora")});
    view.resize(940, 760);
    state->onboardingJourney.go(Page::gaze);
    view.show();
    time.run(50);
    auto *hint = view.findChild<QWidget *>(QStringLiteral("tourAnswerHint"));
    auto *symbol = view.findChild<QLabel *>(QStringLiteral("tourAnswerHintSymbol"));
    auto *text = view.findChild<QLabel *>(QStringLiteral("tourAnswerHintText"));
    ASSERT_TRUE(hint && symbol && text);
    ASSERT_TRUE(hint->isVisible());
    const QImage calm = symbol->pixmap().toImage();
    EXPECT_FALSE(calm.isNull());
    const auto oneLine = [text] { return text->heightForWidth(text->width()) < 2 * text->fontMetrics().height(); };
    EXPECT_TRUE(oneLine()) << text->width() << " px for \"" << text->text().toStdString() << "\"";

    state->onboardingJourney.next(); // unanswered: the hint insists
    time.run(50);
    EXPECT_EQ(text->text(), QStringLiteral("Velg ett svar, eller «Jeg er usikker»."));
    EXPECT_NE(symbol->pixmap().toImage(), calm);
    EXPECT_TRUE(oneLine());
}

TEST(TourOnAShortScreen, TheAnswerCardsShowWholeWithThePageUnscrolled)
{
    FrameTime time;
    AppStateHarness h;
    FakePermissionRequests requests;
    auto state = h.launched();
    OnboardingView view(
        OnboardingView::Services {TourFrame::Services {*state, h.services(), &requests,
                                      [] { return true; }, [] { return true; }, {}, {}},
            {}, QStringLiteral("/usr/bin/fingora")});
    view.show();
    // The window's page on a 1024 × 600 screen under a title bar, with a panel too, and at the
    // full size.
    for (const QSize size : {QSize(940, 543), QSize(940, 513), QSize(940, 760)}) {
        for (const Page page : {Page::gaze, Page::hands}) {
            SCOPED_TRACE(QStringLiteral("%1 x %2, page %3")
                             .arg(size.width())
                             .arg(size.height())
                             .arg(int(page))
                             .toStdString());
            view.resize(size);
            state->onboardingJourney.go(page);
            time.run(80);
            QWidget *viewport = view.scrollArea()->viewport();
            const QRect seen = viewport->rect();
            const QList<TourChoice *> cards
                = view.findChildren<TourChoice *>(QStringLiteral("tourAnswer"));
            ASSERT_FALSE(cards.isEmpty());
            for (const TourChoice *card : cards) {
                const QRect r(card->mapTo(viewport, QPoint(0, 0)), card->size());
                EXPECT_TRUE(seen.contains(r)) << "a card reaches from " << r.top() << " to "
                                              << r.bottom() << " of " << seen.height();
            }
            // The footer keeps to its buttons.
            auto *forward = view.findChild<QWidget *>(QStringLiteral("tourForward"));
            ASSERT_TRUE(forward);
            EXPECT_LE(view.height() - forward->mapTo(&view, QPoint(0, 0)).y() - forward->height(),
                size.height() < OnboardingView::compactBelow ? 8 : 24);
        }
    }
}

// While a permission is missing the permissions page's sketch plays through its frames and the
// caption under it changes with them; what stands below the caption (the link for a program
// missing from the list) holds still for a click, at the tour's full width and its narrowest.
TEST(TourPermissionsPage, TheLinkBelowTheSketchHoldsStillWhileItPlays)
{
    FrameTime time;
    AppStateHarness h;
    h.permissions.inputMonitoring = false;
    h.permissions.accessibility = false;
    FakePermissionRequests requests;
    auto state = h.launched();
    OnboardingView view(
        OnboardingView::Services {TourFrame::Services {*state, h.services(), &requests,
                                      [] { return true; }, [] { return false; }, {}, {}},
            {}, QStringLiteral("/usr/bin/fingora")});
    view.show();
    state->onboardingJourney.go(Page::permissions);
    TourDemoState &demo = view.frame().demo();
    for (const QSize size : {QSize(940, 760), QSize(640, 540)}) {
        for (const bool missingApp : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 x %2%3")
                             .arg(size.width())
                             .arg(size.height())
                             .arg(missingApp ? ", the program missing from the list" : "")
                             .toStdString());
            view.resize(size);
            demo.missingApp = missingApp;
            demo.ticks = 0;
            std::optional<int> first;
            for (int frame = 0; frame < (missingApp ? 4 : 3); ++frame) {
                while (demo.permissionFrame != frame)
                    view.frame().tick();
                time.run(50);
                auto *link = view.findChild<QWidget *>(QStringLiteral("permissionMissingApp"));
                auto *hint = view.findChild<QLabel *>(QStringLiteral("permissionHint"));
                ASSERT_TRUE(link && hint && link->isVisible());
                const int at = link->mapTo(&view, QPoint(0, 0)).y();
                if (!first)
                    first = at;
                EXPECT_EQ(at, *first)
                    << "frame " << frame << ", hint \"" << hint->text().toStdString() << "\"";
                EXPECT_GE(hint->height(), hint->heightForWidth(hint->width()))
                    << "the hint shows whole";
            }
        }
    }
}
