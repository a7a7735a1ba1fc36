// Values the settings state derives: guidance and effective values, colours, snooze texts,
// speeds, counter looks, tool inference and the excluded-application lookup.

#include "AppStateHarness.h"

#include "model/counter/CounterSettings.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/input/InputSettings.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"
#include "model/practice/PracticeSettings.h"
#include "model/renderer/FingerColors.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/shortcuts/ShortcutSettings.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace fingora;
using namespace fingora::testing;

namespace {

class AppStateDerived : public ::testing::Test {
protected:
    AppStateHarness h;
    std::unique_ptr<AppState> state = h.make();
};

KeyEvent shifted(std::uint16_t keyCode, const char *chars)
{
    return KeyEvent::make(
        keyCode, QString::fromUtf8(chars), KeyModifiers {KeyModifiers::shift}, Date {});
}

} // namespace

TEST_F(AppStateDerived, GuidancePreviewFollowsTheHubScreenAndLevel)
{
    struct Case {
        bool hubOpen;
        HubExercise exercise;
        bool onMap;
        PracticeLevel level;
        bool anticipate;
        bool preview;
    };
    const Case cases[] = {
        {false, HubExercise::arcade, false, PracticeLevel::beginner, true, false},
        {true, HubExercise::ladder, true, PracticeLevel::beginner, true, false},
        {true, HubExercise::ladder, false, PracticeLevel::beginner, true, true},
        {true, HubExercise::ladder, false, PracticeLevel::advanced, true, false},
        {true, HubExercise::arcade, true, PracticeLevel::master, true, true},
        {true, HubExercise::sushi, true, PracticeLevel::master, true, true},
        {true, HubExercise::fixedText, true, PracticeLevel::master, true, true},
        {true, HubExercise::adaptive, true, PracticeLevel::intermediate, true, true},
        {true, HubExercise::adaptive, true, PracticeLevel::advanced, true, false},
        {true, HubExercise::timed, true, PracticeLevel::beginner, true, false},
        {true, HubExercise::arcade, true, PracticeLevel::beginner, false, false},
    };
    state->overlaySettings().feedbackDuration = 0.5;
    state->overlaySettings().highlightStrength = 1.0;
    for (const Case &c : cases) {
        state->hubOpen = c.hubOpen;
        state->hubExercise = c.exercise;
        state->ladderOnMap = c.onMap;
        state->practiceSettings().practiceLevel = c.level;
        state->handsAndCoachSettings().anticipateNextKey = c.anticipate;
        EXPECT_EQ(state->guidancePreviewActive(), c.preview) << &c - cases;
        EXPECT_DOUBLE_EQ(state->effectiveFeedbackDuration(), c.preview ? 0.28 : 0.5);
        EXPECT_DOUBLE_EQ(state->effectiveHighlightStrength(), c.preview ? 0.3 : 1.0);
    }
    state->overlaySettings().feedbackDuration = 0.2;
    EXPECT_DOUBLE_EQ(state->effectiveFeedbackDuration(), 0.2);
    EXPECT_TRUE(state->ladderGuidanceActive() == false);
    state->hubExercise = HubExercise::ladder;
    state->ladderOnMap = false;
    EXPECT_TRUE(state->ladderGuidanceActive());
}

TEST_F(AppStateDerived, RowsFramesAndGaps)
{
    state->overlaySettings().showFunctionRow = true;
    state->overlaySettings().showNumberRow = true;
    state->compactLevel = 1;
    EXPECT_FALSE(state->effectiveShowFunctionRow());
    EXPECT_TRUE(state->effectiveShowNumberRow());
    state->compactLevel = 2;
    EXPECT_FALSE(state->effectiveShowNumberRow());
    state->hubOpen = true;
    EXPECT_TRUE(state->effectiveShowFunctionRow());
    EXPECT_TRUE(state->effectiveShowNumberRow());
    state->shortcutSettings().shortcutsOnlyMode = true;
    EXPECT_TRUE(state->effectiveShowSpaceRow());

    state->keyboardLookSettings().keyboardFrameStyle = KeyboardFrameStyle::none;
    state->overlaySettings().currentMode = DisplayMode::handsOverlay;
    EXPECT_TRUE(state->usesFramelessKeyboard());
    state->overlaySettings().currentMode = DisplayMode::fingersOnly;
    EXPECT_FALSE(state->usesFramelessKeyboard());
    state->overlaySettings().currentMode = DisplayMode::colorsOnly;
    state->keyboardLookSettings().keyboardColorMode = KeyboardColorMode::rgb;
    EXPECT_FALSE(state->usesFramelessKeyboard());
    EXPECT_FALSE(state->showsKeyboardChassisOptions());

    state->placementSettings().fieldFollowGap = 12;
    state->cjkInputActive = true;
    EXPECT_DOUBLE_EQ(state->effectiveFieldFollowGap(), 72);

    state->keyboardLookSettings().keyLabelColorMode = KeyLabelColorMode::matchKey;
    state->keyboardLookSettings().keyboardTheme = KeyboardTheme::light;
    EXPECT_EQ(state->effectiveKeyLabelColor(), Color::gray(0.32));
    EXPECT_EQ(state->glassConfig().labelShadow, 0.2);
    EXPECT_EQ(state->glassConfig().engine, GlassEngine::clearPane);
}

TEST_F(AppStateDerived, OppositeShiftForTheShiftedKeysFinger)
{
    struct Case {
        KeyEvent event;
        bool feedback;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {shifted(0, "A"), true, QStringLiteral("SHIFT_R")}, // left little finger
        {shifted(38, "J"), true, QStringLiteral("SHIFT_L")}, // right index finger
        {shifted(36, "\r"), true, std::nullopt}, // "RETURN": not one character
        {shifted(0, "A"), false, std::nullopt}, // nothing lit
        {KeyEvent::make(0, "a", {}, Date {}), true, std::nullopt},
    };
    for (const Case &c : cases) {
        state->live.lastKeyEvent = c.event;
        state->live.showFeedback = c.feedback;
        EXPECT_EQ(state->correctShiftHighlight(), c.expected) << &c - cases;
    }
    state->overlaySettings().useOppositeShift = false;
    state->live.lastKeyEvent = shifted(0, "A");
    state->live.showFeedback = true;
    EXPECT_FALSE(state->correctShiftHighlight());
}

TEST_F(AppStateDerived, CustomFingerAndHandColours)
{
    state->keyboardLookSettings().customFingerColors
        = QMap<QString, QString> {{"0", "#FF0000"}, {"3", "nonsense"}};
    state->keyboardLookSettings().customKeyColors
        = QMap<QString, QString> {{"Q", "#00FF00"}, {"W", "#12"}};
    EXPECT_EQ(state->customColor(Finger::leftPinky), Color(1, 0, 0));
    EXPECT_EQ(state->customColor(Finger::leftIndex), FingerColors::palette()[Finger::leftIndex]);
    EXPECT_EQ(state->customColor(QStringLiteral("Q"), Finger::leftPinky), Color(0, 1, 0));
    EXPECT_EQ(state->customColor(QStringLiteral("W"), Finger::leftPinky), Color(1, 0, 0));
    EXPECT_EQ(state->customColor(std::nullopt, std::nullopt), Color::gray(0.4));

    state->keyboardLookSettings().keyboardColorMode = KeyboardColorMode::monotone;
    state->keyboardLookSettings().keyboardTheme = KeyboardTheme::light;
    EXPECT_EQ(state->handPerFingerColor(Finger::leftIndex), Color::gray(0.13));
    EXPECT_EQ(state->handPerFingerColor(Finger::rightIndex), Color::gray(0.24));
    EXPECT_EQ(
        state->activeFingerColor(Finger::leftIndex), FingerColors::palette()[Finger::leftIndex]);

    state->keyboardLookSettings().keyboardColorMode = KeyboardColorMode::rgb;
    EXPECT_NEAR(state->handPerFingerColor(Finger::leftPinky)->hue(), 0.0, 1e-9);
    EXPECT_NEAR(state->handPerFingerColor(Finger::rightPinky)->hue(), 0.9, 1e-6);
    EXPECT_NEAR(state->activeFingerColor(Finger::rightPinky).saturation(), 0.85, 1e-6);

    state->keyboardLookSettings().keyboardColorMode = KeyboardColorMode::custom;
    EXPECT_EQ(state->handPerFingerColor(Finger::leftPinky), Color(1, 0, 0));
    EXPECT_EQ(state->activeFingerColor(Finger::leftPinky), Color(1, 0, 0));

    state->keyboardLookSettings().keyboardColorMode = KeyboardColorMode::cutePink;
    EXPECT_EQ(state->handPerFingerColor(Finger::leftRing),
        FingerColors::cutePinkPalette()[Finger::leftRing]);
    EXPECT_EQ(state->activeFingerColor(Finger::leftRing),
        FingerColors::cutePinkActivePalette()[Finger::leftRing]);
}

TEST_F(AppStateDerived, SnoozeStateAndRemainingText)
{
    const Date now = h.clock.now();
    const QString minutes = L10n::shared().string("snooze.remaining.minutes");
    const auto inMinutes
        = [&](int n) { return QString(minutes).replace(QStringLiteral("%d"), QString::number(n)); };
    struct Case {
        double secondsLeft;
        QString text;
    };
    const Case cases[] = {
        {-1, QString()},
        {20, inMinutes(1)},
        {89, inMinutes(1)},
        {90, inMinutes(2)},
        {4 * 3600 + 59 * 60, inMinutes(299)},
    };
    for (const Case &c : cases) {
        state->overlaySettings().snoozedUntil = now + c.secondsLeft;
        EXPECT_EQ(state->isSnoozed(), c.secondsLeft > 0) << c.secondsLeft;
        EXPECT_EQ(state->snoozeRemainingText(), c.text) << c.secondsLeft;
    }
    state->counterSettings().counterSnoozedUntil = now + 5 * 3600;
    const QString until = state->counterSnoozeRemainingText();
    EXPECT_TRUE(state->counterIsSnoozed());
    EXPECT_FALSE(until.contains(QLatin1String("%@")));
    EXPECT_TRUE(until.contains(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d"))))
        << until.toStdString();
    state->overlaySettings().snoozedUntil = std::nullopt;
    EXPECT_FALSE(state->isSnoozed());
    EXPECT_TRUE(state->snoozeRemainingText().isEmpty());
}

TEST_F(AppStateDerived, SpeedsInTheChosenUnit)
{
    state->counterSettings().speedUnit = 1;
    for (auto [cpm, shown] : {std::pair {0, 0}, {2, 0}, {3, 1}, {12, 2}, {13, 3}, {300, 60}})
        EXPECT_EQ(state->displayValue(cpm), shown) << cpm;
    state->counterSettings().speedUnit = 0;
    EXPECT_EQ(state->displayValue(13), 13);
}

TEST_F(AppStateDerived, CounterLooks)
{
    struct Case {
        qint64 mode;
        KeyboardColorMode colors;
        KeyboardTheme theme;
        CounterLook look;
    };
    state->counterSettings().counterTheme = CounterLook::cutePink;
    const Case cases[] = {
        {0, KeyboardColorMode::colored, KeyboardTheme::light, CounterLook::dark},
        {2, KeyboardColorMode::colored, KeyboardTheme::light, CounterLook::cutePink},
        {1, KeyboardColorMode::colored, KeyboardTheme::light, CounterLook::coloredLight},
        {1, KeyboardColorMode::colored, KeyboardTheme::dark, CounterLook::colored},
        {1, KeyboardColorMode::rgb, KeyboardTheme::light, CounterLook::rgb},
        {1, KeyboardColorMode::cutePink, KeyboardTheme::dark, CounterLook::cutePink},
        {1, KeyboardColorMode::monotone, KeyboardTheme::light, CounterLook::light},
        {1, KeyboardColorMode::custom, KeyboardTheme::dark, CounterLook::dark},
        {7, KeyboardColorMode::rgb, KeyboardTheme::dark, CounterLook::dark},
    };
    for (const Case &c : cases) {
        state->counterSettings().counterThemeMode = c.mode;
        state->keyboardLookSettings().keyboardColorMode = c.colors;
        state->keyboardLookSettings().keyboardTheme = c.theme;
        EXPECT_EQ(state->resolvedCounterLook(), c.look) << &c - cases;
    }
}

TEST_F(AppStateDerived, ToolInferenceAndSelection)
{
    AppShortcutProfile profile;
    profile.toolFocusModes = {ToolFocusMode {"brush", "Brush", "paintbrush", ""},
        ToolFocusMode {"eraser", "Eraser", "eraser", ""}};
    profile.toolShortcuts = {{"B", "brush"}, {"E", "eraser"}};

    state->noteKeyForToolInference("B", {});
    EXPECT_FALSE(state->inferredToolKey()); // no profile
    state->activeAppProfile = profile;
    int published = 0;
    auto sub = state->inferredToolKey.subscribe([&](const auto &) { ++published; });
    state->noteKeyForToolInference("B", ActiveModifiers {ActiveModifiers::shift});
    EXPECT_FALSE(state->inferredToolKey());
    state->noteKeyForToolInference("B", {});
    state->noteKeyForToolInference("B", {});
    EXPECT_EQ(state->inferredToolKey(), "brush");
    EXPECT_EQ(published, 1);
    state->noteKeyForToolInference("X", {});
    EXPECT_EQ(state->inferredToolKey(), "brush");

    state->selectToolFocus(QStringLiteral("smudge"));
    EXPECT_FALSE(state->selectedToolFocusKey());
    state->selectToolFocus(QStringLiteral("eraser"));
    EXPECT_EQ(state->selectedToolFocusKey(), "eraser");
    state->selectToolFocus(std::nullopt);
    EXPECT_FALSE(state->selectedToolFocusKey());

    state->selectToolFocus(QStringLiteral("eraser"));
    state->clearActiveAppProfile();
    EXPECT_FALSE(state->activeAppProfile());
    EXPECT_FALSE(state->inferredToolKey());
    EXPECT_FALSE(state->selectedToolFocusKey());
    int cleared = 0;
    auto sub2 = state->activeAppProfile.subscribe([&](const auto &) { ++cleared; });
    state->clearActiveAppProfile();
    EXPECT_EQ(cleared, 0);
}

TEST_F(AppStateDerived, ExcludedApplicationLookupIgnoresCaseOnBothSides)
{
    state->overlaySettings().excludedApps
        = QList<ExcludedApp> {{"com.apple.finder", "Finder"}, {"Org.KDE.Dolphin", "Dolphin"}};
    EXPECT_EQ(state->excludedApp(QStringLiteral("COM.Apple.Finder"))->appName, "Finder");
    EXPECT_EQ(state->excludedApp(QStringLiteral("org.kde.dolphin"))->appName, "Dolphin");
    EXPECT_FALSE(state->excludedApp(QStringLiteral("org.kde.dolphin2")));
    EXPECT_FALSE(state->excludedApp(std::nullopt));

    // KDE's short ids and its reverse-DNS ones name the same program, both ways round; other
    // prefixes and partial names do not.
    state->overlaySettings().excludedApps
        = QList<ExcludedApp> {{"okular", "Okular"}, {"org.kde.dolphin", "Dolphin"}};
    EXPECT_EQ(state->excludedApp(QStringLiteral("org.kde.okular"))->appName, "Okular");
    EXPECT_EQ(state->excludedApp(QStringLiteral("Dolphin"))->appName, "Dolphin");
    for (const char *other : {"org.gnome.okular", "kde.okular", "org.kde.", "phin", "org.kde.org.kde.dolphin"})
        EXPECT_FALSE(state->excludedApp(QString::fromLatin1(other))) << other;

    // A stored list is read with its ids lower-cased.
    const auto read = ExcludedApp::listFromJson(R"([{"appId":"Org.KDE.Dolphin","appName":"Dolphin"}])");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value(0).appId, QStringLiteral("org.kde.dolphin"));
}

TEST_F(AppStateDerived, TypingBarEditsOnlyWhileShown)
{
    const KeyEvent a = KeyEvent::make(0, "a", {}, Date {});
    state->appendToTypingBar(a);
    EXPECT_TRUE(state->live.typedText().isEmpty());
    state->inputSettings().typingBarMode = TypingBarMode::aboveKeyboard;
    state->appendToTypingBar(a);
    state->appendToTypingBar(KeyEvent::make(0, "b", {}, Date {}));
    EXPECT_EQ(state->live.typedText(), "ab");
    state->inputSettings().typingBarMode = TypingBarMode::off;
    state->appendToTypingBar(KeyEvent::make(36, "\r", {}, Date {}));
    EXPECT_EQ(state->live.typedText(), "ab"); // frozen, not cleared
    h.clipboard.contents = QStringLiteral("pasted");
    state->inputSettings().typingBarMode = TypingBarMode::overlayOnKeyboard;
    state->appendToTypingBar(KeyEvent::make(9, "v", KeyModifiers {KeyModifiers::control}, Date {}));
    EXPECT_EQ(state->live.typedText(), "abpasted");
}

TEST_F(AppStateDerived, TipContentFollowsTheCurrentSettings)
{
    using Tip = AppState::HoverTipKind;
    const auto L = [](const char *k) { return L10n::shared().string(QString::fromLatin1(k)); };
    const auto F = [&](const char *format, const char *arg) {
        return L(format).replace(QStringLiteral("%@"), L(arg));
    };
    state->hoverTipsArmed = true;
    EXPECT_FALSE(state->hoverTipContent());

    struct Case {
        std::function<void()> setup;
        Tip kind;
        QString title;
        QString text;
    };
    const Case cases[] = {
        {[&] { state->keyboardLookSettings().keyboardThemeMode = 0; }, Tip::theme, L("common.auto"),
            L("theme.tip.auto")},
        {[&] { state->keyboardLookSettings().keyboardThemeMode = 2; }, Tip::theme, L("theme.light"),
            L("theme.tip.light")},
        {[&] { state->keyboardLookSettings().keyHighlightMode = KeyHighlightMode::off; },
            Tip::highlight, "Av", KeyHighlightModes::tip(KeyHighlightMode::off)},
        {[&] { state->handsAndCoachSettings().showHandsOverlay = false; }, Tip::hands,
            L("pill.noHands"), L("hands.tip.none")},
        {[&] {
             state->handsAndCoachSettings().showHandsOverlay = true;
             state->handsAndCoachSettings().handPerFingerStyle = PerFingerStyle::fill;
         },
            Tip::hands, F("pill.hands", "perFinger.fill"), L("hands.tip.fill")},
        {[&] {
             state->handsAndCoachSettings().handActiveColorMode = ActiveFingerColorMode::custom;
         },
            Tip::handPress, F("pill.pressColor", "common.customColor"), L("presscolor.tip.custom")},
        {[&] { state->inputSettings().typingBarMode = TypingBarMode::overlayOnKeyboard; },
            Tip::typingBar, F("pill.field", "typingbar.onKeys"), L("field.tip.onKeys")},
        {[&] { state->overlaySettings().autoHideWhenIdle = true; }, Tip::autoHide,
            L("pill.autohide"), L("autohide.tip.on")},
        {[&] { state->keyboardLookSettings().keyboardLook = KeyboardLook::raised3DTall; },
            Tip::look, "3D Høy",
            "Som 3D, men med ekstra høye taster. Velg ramme og bakpanel separat."},
        {[&] { state->keyboardLookSettings().keyboardColorMode = KeyboardColorMode::monotone; },
            Tip::colorMode, KeyboardColorModes::displayName(KeyboardColorMode::monotone),
            KeyboardColorModes::tip(KeyboardColorMode::monotone)},
    };
    for (const Case &c : cases) {
        c.setup();
        ASSERT_EQ(state->hoverTipKind(), c.kind) << &c - cases;
        const auto content = state->hoverTipContent();
        ASSERT_TRUE(content);
        EXPECT_EQ(content->title, c.title) << &c - cases;
        EXPECT_EQ(content->text, c.text) << &c - cases;
        EXPECT_FALSE(content->title.contains(QLatin1String("%@")));
    }
}
