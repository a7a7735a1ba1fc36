// Loading golden stores and saving: the keys, their order and stored forms, the conversions,
// clamps and one-time migrations of older stores.

#include "AppStateHarness.h"

#include "model/app/DesktopApplicationIds.h"

#include "model/counter/CounterSettings.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/input/InputSettings.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"
#include "model/practice/PracticeSettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/settings/GeneralSettings.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "model/tour/TourSettings.h"
#include "platform/linux/xdg/JsonFileSettingsStore.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <limits>

using namespace fingora;
using namespace fingora::testing;

namespace {

const Date kNow = Date::fromSecondsSince1970(1767225600.0); // the virtual clock's start

std::vector<std::pair<QString, std::optional<QString>>> legendSummary(const AppState &s)
{
    std::vector<std::pair<QString, std::optional<QString>>> out;
    for (auto it = s.keyboardLookSettings().customKeyLegends().cbegin();
         it != s.keyboardLookSettings().customKeyLegends().cend(); ++it)
        out.emplace_back(it.key(), KeyLegend::rawValue(it.value().kind));
    return out;
}

} // namespace

TEST(AppStatePersistence, FreshStoreLoadsInitialValuesWithTheSeededOnes)
{
    AppStateHarness h(fixtureValues("fresh-store.json"));
    auto state = h.make();
    ASSERT_TRUE(h.store.log.empty()) << "construction writes nothing";
    state->loadSettings();
    const AppState &s = *state;

    EXPECT_FALSE(s.practiceSettings().hardMode());
    EXPECT_EQ(s.practiceSettings().contentLanguage(), "en");
    EXPECT_EQ(s.keyboardLookSettings().keyboardFrameStyle(), KeyboardFrameStyle::metal);
    EXPECT_EQ(s.handsAndCoachSettings().handActiveColorMode(), ActiveFingerColorMode::finger);
    EXPECT_EQ(s.overlaySettings().currentMode(), DisplayMode::handsOverlay);
    EXPECT_EQ(s.counterSettings().speedUnit(), 1);
    ASSERT_EQ(s.placementSettings().appPlacements().size(), 1);
    EXPECT_EQ(s.placementSettings().appPlacements()[0],
        (AppPlacementConfig {"claude", "Claude", PlacementAnchor::bottomCenter, 0, 96}));
    EXPECT_EQ(s.overlaySettings().excludedApps(), DesktopApplicationIds::fileManagersAndViewers());
    // The first ready-made design.
    EXPECT_EQ(s.keyboardLookSettings().customFingerColors().size(), 10);
    EXPECT_EQ(s.keyboardLookSettings().customFingerColors().value("0"), "#F1EEE9");
    EXPECT_EQ(s.keyboardLookSettings().customKeyColors().size(), 32);
    EXPECT_EQ(s.keyboardLookSettings().customKeyColors().value("RETURN"), "#EE6A35");
    EXPECT_EQ(s.keyboardLookSettings().customKeyColors().value("SHIFT_L"), "#B9AFA2");
    EXPECT_EQ(legendSummary(s), (decltype(legendSummary(s)) {{"RETURN", "brand"}}));
    EXPECT_EQ(s.keyboardLookSettings().customBackPanelColor().toHex(), "#A1988D");
    EXPECT_EQ(s.keyboardLookSettings().customFrameColor().toHex(), "#D7CFCC");
    EXPECT_FALSE(s.keyboardLookSettings().customBorderEnabled());
    // Initial values everywhere else.
    EXPECT_TRUE(s.overlaySettings().overlayVisible());
    EXPECT_DOUBLE_EQ(s.overlaySettings().overlayOpacity(), 0.85);
    EXPECT_DOUBLE_EQ(s.overlaySettings().overlayScale(), 0.85);
    EXPECT_EQ(s.keyboardLookSettings().keyboardLook(), KeyboardLook::raised3D);
    EXPECT_EQ(s.keyboardLookSettings().keyboardTheme(), KeyboardTheme::dark);
    EXPECT_EQ(s.keyboardLookSettings().keyboardThemeMode(), 1);
    EXPECT_EQ(s.keyboardLookSettings().keyHighlightMode(), KeyHighlightMode::finger);
    EXPECT_EQ(s.overlaySettings().adaptiveFadeMode(), 0);
    EXPECT_EQ(s.typingTest.durationSec(), 60);
    EXPECT_EQ(s.generalSettings().appLanguage(), AppLanguage::system);

    // Load writes only the seeded-browser clean-up with its flag, and no fade follows; the
    // settings it changed (the seeded design) ask for one save.
    EXPECT_EQ(h.store.writtenKeys(), (QStringList {"appPlacements", "didRemoveSeededBrowsers"}));
    h.clock.advance(5);
    EXPECT_DOUBLE_EQ(s.overlaySettings().overlayOpacity(), 0.85);
    EXPECT_EQ(h.store.writtenKeys().mid(2), withoutSnoozes(kSaveOrder));
}

TEST(AppStatePersistence, OlderStoreIsMigratedOnceAndEachMigrationIsWrittenWithItsFlag)
{
    AppStateHarness h(fixtureValues("older-version.json"));
    auto state = h.launched();
    const AppState &s = *state;

    EXPECT_EQ(s.keyboardLookSettings().keyboardColorMode(),
        KeyboardColorMode::minimal); // from "useColoredKeyboard"
    EXPECT_EQ(s.keyboardLookSettings().keyboardThemeMode(), 2); // from "keyboardTheme" light
    EXPECT_EQ(s.keyboardLookSettings().keyboardTheme(), KeyboardTheme::light);
    EXPECT_EQ(s.keyboardLookSettings().keyboardFrameStyle(),
        KeyboardFrameStyle::matte); // from "keyboardMetalFrame"
    EXPECT_EQ(s.handsAndCoachSettings().handActiveColorMode(), ActiveFingerColorMode::custom);
    EXPECT_EQ(s.overlaySettings().currentMode(), DisplayMode::handsOverlay);
    EXPECT_FALSE(s.shortcutSettings().appShortcutsEnabled());
    EXPECT_EQ(s.keyboardLookSettings().keyboardLook(), KeyboardLook::glass);
    EXPECT_EQ(s.keyboardLookSettings().glassEngine(), GlassEngine::clearPane);
    EXPECT_EQ(s.overlaySettings().overlayPosition, QPointF(320.0, 240.5));
    EXPECT_TRUE(s.tourSettings().hasCompletedOnboarding());
    // The later hand letter option wins.
    EXPECT_TRUE(s.handsAndCoachSettings().showPressedKeyOnTop());
    EXPECT_FALSE(s.handsAndCoachSettings().showLetterOnFingertip());
    // Colours present, no legends: the Return key gets the mark and, lacking one, its colour.
    EXPECT_EQ(legendSummary(s), (decltype(legendSummary(s)) {{"RETURN", "brand"}}));
    EXPECT_EQ(s.keyboardLookSettings().customKeyColors(),
        (QMap<QString, QString> {{"A", "#112233"}, {"RETURN", "#EE6A35"}}));

    // Adaptive fade: inverted once; the value and its flag went to the store together.
    EXPECT_EQ(s.overlaySettings().adaptiveFadeMode(), 1);
    EXPECT_EQ(h.store.integerValue("adaptiveFadeMode"), 1);
    EXPECT_EQ(h.store.boolValue("adaptiveFadeModeV2"), true);
    // Seeded browsers (in any letter case) removed; the cleaned list went with its flag.
    ASSERT_EQ(s.placementSettings().appPlacements().size(), 1);
    EXPECT_EQ(s.placementSettings().appPlacements()[0].appId, "org.gnome.TextEditor");
    EXPECT_EQ(AppPlacementConfig::listFromJson(*h.store.dataValue("appPlacements")),
        s.placementSettings().appPlacements());
    EXPECT_EQ(h.store.boolValue("didRemoveSeededBrowsers"), true);
    const QStringList written = h.store.writtenKeys();
    for (const auto &[value, flag] : {std::pair {"adaptiveFadeMode", "adaptiveFadeModeV2"},
             std::pair {"appPlacements", "didRemoveSeededBrowsers"}}) {
        const qsizetype at = written.indexOf(value);
        ASSERT_GE(at, 0) << value;
        ASSERT_LT(at + 1, written.size());
        EXPECT_EQ(written.at(at + 1), flag);
    }

    // Start-up fade: fully opaque, then the saved opacity after 2 s; a save meanwhile keeps it.
    EXPECT_DOUBLE_EQ(s.overlaySettings().overlayOpacity(), 1.0);
    EXPECT_DOUBLE_EQ(s.overlaySettings().targetOpacity, 0.6);
    h.clock.advance(1.0);
    state->saveSettings();
    EXPECT_EQ(h.store.doubleValue("overlayOpacity"), 0.6);
    h.clock.advance(1.0);
    EXPECT_DOUBLE_EQ(s.overlaySettings().overlayOpacity(), 0.6);
    EXPECT_TRUE(s.overlaySettings().hasCompletedStartupAnimation);

    // A second launch over what was saved migrates nothing again.
    state->saveSettings();
    AppStateHarness second(h.store.snapshot());
    auto again = second.launched();
    EXPECT_EQ(again->overlaySettings().adaptiveFadeMode(), 1);
    EXPECT_EQ(again->placementSettings().appPlacements(), s.placementSettings().appPlacements());
}

// The default list names programs by the ids the front-application tracking reports: a GTK
// application id as the program sets it, else the lower-cased window class.
TEST(AppStatePersistence, DefaultExclusionsAreTheDesktopsFileManagersAndViewers)
{
    AppStateHarness h(fixtureValues("fresh-store.json"));
    auto state = h.launched();
    const struct {
        const char *reportedId;
        const char *name;
    } cases[] = {
        {"org.gnome.Nautilus", "Files"},
        {"org.gnome.Evince", "Document Viewer"},
        {"org.gnome.eog", "Image Viewer"},
        {"org.kde.dolphin", "Dolphin"},
        {"org.kde.okular", "Okular"},
        {"org.kde.gwenview", "Gwenview"},
        {"dolphin", "Dolphin"}, // an older Plasma, by its window class
        {"gwenview", "Gwenview"},
        {"org.xfce.Thunar", "Thunar"},
        {"ristretto", "Ristretto"},
        {"org.Nemo", "Nemo"},
        {"org.mate.Caja", "Caja"},
        {"org.mate.Atril", "Atril"},
        {"org.mate.eom.ApplicationService", "Eye of MATE"},
        {"pcmanfm-qt", "PCManFM-Qt"},
        {"lximage-qt", "LXImage-Qt"},
    };
    for (const auto &c : cases) {
        const auto app = state->excludedApp(QString::fromUtf8(c.reportedId));
        ASSERT_TRUE(app) << c.reportedId;
        EXPECT_EQ(app->appName, QString::fromUtf8(c.name));
    }
    for (const char *notExcluded : {"org.gnome.TextEditor", "firefox-esr", "com.apple.finder"})
        EXPECT_FALSE(state->excludedApp(QString::fromUtf8(notExcluded))) << notExcluded;
    // Stored as they are compared: in lower case.
    for (const ExcludedApp &app : state->overlaySettings().excludedApps())
        EXPECT_EQ(app.appId, app.appId.toLower());

    // A list the user has is kept as it is, macOS ids of an imported store included.
    const QList<ExcludedApp> own {{"com.apple.finder", "Finder"}, {"org.kde.kate", "Kate"}};
    AppStateHarness stored;
    stored.store.setData("excludedApps", ExcludedApp::listToJson(own));
    EXPECT_EQ(stored.launched()->overlaySettings().excludedApps(), own);
}

TEST(AppStatePersistence, UndecodableValuesFallBackToDefaults)
{
    AppStateHarness h(fixtureValues("undecodable-values.json"));
    auto state = h.launched();
    const AppState &s = *state;

    ASSERT_EQ(s.placementSettings().appPlacements().size(), 1);
    EXPECT_EQ(s.placementSettings().appPlacements()[0].appId, "claude");
    // An entry without a name costs only itself.
    EXPECT_EQ(
        s.overlaySettings().excludedApps(), (QList<ExcludedApp> {{"org.gnome.nautilus", "Files"}}));
    // So does a legend of an unknown kind, here the only one.
    EXPECT_TRUE(s.keyboardLookSettings().customKeyLegends().isEmpty());
    EXPECT_FALSE(s.keyboardLookSettings().customKeyColors().contains("RETURN"));
    // And a colour that is no text.
    EXPECT_EQ(
        s.keyboardLookSettings().customFingerColors(), (QMap<QString, QString> {{"0", "#FF0000"}}));
    // Values of the wrong kind where an integer object or a string is required are ignored.
    EXPECT_EQ(s.inputSettings().typingBarMode(), TypingBarMode::off);
    EXPECT_EQ(s.overlaySettings().currentMode(), DisplayMode::handsOverlay);
    EXPECT_EQ(s.practiceSettings().contentLanguage(), "en");
    // Colours that do not parse leave the colour alone.
    EXPECT_EQ(s.handsAndCoachSettings().handFillColor(), Color(0, 0, 0, 1));
    EXPECT_EQ(s.keyboardLookSettings().keyHighlightColor(), Color(0.3, 0.7, 0.95, 1));
    EXPECT_EQ(s.keyboardLookSettings().keyboardFrameStyle(), KeyboardFrameStyle::metal);
    // Nothing of this is logged as a migration: both flags were already there.
    EXPECT_TRUE(h.store.log.empty());
}

TEST(AppStatePersistence, UnreadableSettingsFileGivesDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.json");
    ASSERT_TRUE(QFile::copy(fixturePath("unreadable-document.json"), path));
    JsonFileSettingsStore file(path);
    AppStateHarness h;
    auto state = h.launched(file);
    EXPECT_TRUE(state->overlaySettings().overlayVisible());
    EXPECT_EQ(
        state->overlaySettings().excludedApps(), DesktopApplicationIds::fileManagersAndViewers());
    EXPECT_EQ(state->keyboardLookSettings().customKeyColors().value("RETURN"),
        "#EE6A35"); // the seeded design
    EXPECT_EQ(state->placementSettings().appPlacements().size(), 1);
}

TEST(AppStatePersistence, SettingsFileWrittenByAnOlderVersionLoadsThroughTheFileStore)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.json");
    ASSERT_TRUE(QFile::copy(fixturePath("older-version.json"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    {
        JsonFileSettingsStore file(path);
        AppStateHarness h;
        auto state = h.launched(file);
        EXPECT_EQ(state->keyboardLookSettings().keyboardColorMode(), KeyboardColorMode::minimal);
        EXPECT_EQ(state->overlaySettings().adaptiveFadeMode(), 1);
        state->saveSettings();
    }
    JsonFileSettingsStore reread(path);
    EXPECT_EQ(reread.integerValue("adaptiveFadeMode"), 1);
    EXPECT_EQ(reread.boolValue("adaptiveFadeModeV2"), true);
    EXPECT_EQ(reread.integerValue("keyboardColorMode"), 1);
}

TEST(AppStatePersistence, OutOfRangeValuesAreClampedOrFallBack)
{
    AppStateHarness h(fixtureValues("out-of-range-values.json"));
    auto state = h.launched();
    const AppState &s = *state;

    EXPECT_DOUBLE_EQ(s.overlaySettings().pointerHoleDiameter(), 240);
    EXPECT_DOUBLE_EQ(s.overlaySettings().pointerHoleFeather(), 0);
    EXPECT_DOUBLE_EQ(s.overlaySettings().pointerHoleTransparency(), 1); // not finite
    EXPECT_DOUBLE_EQ(s.overlaySettings().pointerControlsOpacity(), 0.1);
    EXPECT_DOUBLE_EQ(s.overlaySettings().adaptiveMinOpacity(), 0.6);
    EXPECT_EQ(s.overlaySettings().adaptiveFadeMode(), 1); // clamped, flag present: not inverted
    EXPECT_DOUBLE_EQ(s.overlaySettings().adaptiveFadeDelay(), 3.0);
    EXPECT_EQ(s.placementSettings().parkSide(), 0);
    EXPECT_DOUBLE_EQ(s.placementSettings().compactMinScale(), 0.5);
    EXPECT_DOUBLE_EQ(s.placementSettings().dodgeMargin(), 90);
    EXPECT_DOUBLE_EQ(s.overlaySettings().autoHideIdleDelay(), 10); // the slider's longest
    EXPECT_EQ(s.keyboardLookSettings().keyHighlightMode(), KeyHighlightMode::finger);
    EXPECT_EQ(s.keyboardLookSettings().glassEngine(), GlassEngine::vibrancy);
    EXPECT_EQ(s.keyboardLookSettings().keyboardColorMode(), KeyboardColorMode::colored);
    EXPECT_EQ(s.counterSettings().counterTheme(), CounterLook::dark);
    EXPECT_EQ(s.inputSettings().typingBarMode(), TypingBarMode::off);
    EXPECT_EQ(s.overlaySettings().currentMode(), DisplayMode::handsOverlay);
    EXPECT_EQ(s.practiceSettings().practiceLevel(), PracticeLevel::beginner);
    EXPECT_EQ(s.keyboardLookSettings().keyboardBackPanel(), BackPanelStyle::automatic);
    EXPECT_EQ(s.keyboardLookSettings().keyLabelColorMode(), KeyLabelColorMode::followTheme);
    EXPECT_EQ(s.handsAndCoachSettings().handPerFingerStyle(), PerFingerStyle::fill);
    EXPECT_EQ(s.overlaySettings().keyFeedbackMode(), KeyFeedbackMode::keyAndFinger);
    // A snooze that ended is gone, and the next save removes its key; a running one stays.
    EXPECT_FALSE(s.overlaySettings().snoozedUntil());
    ASSERT_TRUE(s.counterSettings().counterSnoozedUntil());
    EXPECT_DOUBLE_EQ(s.counterSettings().counterSnoozedUntil()->timeIntervalSince(kNow), 3600);
    h.store.clearLog();
    state->saveSettings();
    EXPECT_FALSE(h.store.exists("snoozedUntil"));
    EXPECT_EQ(h.store.removedKeys(), QStringList {"snoozedUntil"});
    EXPECT_EQ(
        h.store.doubleValue("counterSnoozedUntil"), (kNow + 3600).timeIntervalSinceReferenceDate());
}

TEST(AppStatePersistence, SaveWritesExactlyTheKeysInOrder)
{
    AppStateHarness h;
    auto state = h.launched();
    h.store.clearLog();

    state->saveSettings();
    EXPECT_EQ(h.store.writtenKeys(), withoutSnoozes(kSaveOrder));
    EXPECT_EQ(h.store.removedKeys(), kSnoozeKeys);

    state->overlaySettings().snoozedUntil = kNow + 600;
    state->counterSettings().counterSnoozedUntil = kNow + 60;
    h.store.clearLog();
    state->saveSettings();
    EXPECT_EQ(h.store.writtenKeys(), kSaveOrder);
    EXPECT_EQ(kSaveOrder.size(), 125);
    EXPECT_TRUE(h.store.removedKeys().isEmpty());
    // None of the keys the setters or the migrations own.
    for (const char *own : {"practiceLevel", "practiceHardMode", "contentLanguage",
             "adaptiveFadeModeV2", "didRemoveSeededBrowsers"})
        EXPECT_FALSE(h.store.writtenKeys().contains(own)) << own;
}

TEST(AppStatePersistence, StoredFormsOfEnumerationsColoursAndLists)
{
    AppStateHarness h;
    auto state = h.launched();
    state->keyboardLookSettings().glassEngine = GlassEngine::clearPane;
    state->keyboardLookSettings().keyHighlightMode = KeyHighlightMode::off;
    state->overlaySettings().currentMode = DisplayMode::statisticsHeatmap;
    state->keyboardLookSettings().customBorderColor = Color(1, 1, 1, 0.25);
    state->handsAndCoachSettings().handActiveColor = Color(0.2, 0.78, 0.31, 1);
    state->keyboardLookSettings().keyboardFrameStyle = KeyboardFrameStyle::none;
    state->overlaySettings().overlayPosition = QPointF(12.5, 7);
    state->overlaySettings().excludedApps = QList<ExcludedApp> {{"org.gnome.nautilus", "Files"}};
    state->saveSettings();

    EXPECT_EQ(h.store.integerValue("glassEngine"), 5);
    EXPECT_EQ(h.store.integerValue("keyHighlightMode"), 3);
    EXPECT_EQ(h.store.integerValue("displayMode"), 4);
    EXPECT_EQ(h.store.stringValue("customBorderColor"), "#FFFFFF40");
    EXPECT_EQ(h.store.stringValue("handActiveColor"), "#33C74F");
    EXPECT_EQ(h.store.stringValue("keyboardFrameStyle"), "none");
    EXPECT_EQ(h.store.boolValue("keyboardMetalFrame"), false);
    EXPECT_EQ(h.store.stringValue("keyboardFramedStyle"), "metal");
    EXPECT_EQ(h.store.doubleValue("overlayPositionX"), 12.5);
    EXPECT_EQ(ExcludedApp::listFromJson(*h.store.dataValue("excludedApps")),
        (QList<ExcludedApp> {{"org.gnome.nautilus", "Files"}}));
    EXPECT_EQ(h.store.stringDictionaryValue("customKeyColors"),
        state->keyboardLookSettings().customKeyColors());
}

TEST(AppStatePersistence, SavedSettingsReloadToTheSameState)
{
    AppStateHarness h;
    h.store.setBool("adaptiveFadeModeV2", true);
    h.store.setBool("didRemoveSeededBrowsers", true);
    auto state = h.launched();
    AppState &s = *state;
    // A state far from the initial values.
    s.tourSettings().hasCompletedOnboarding = true;
    s.tourSettings().onboardingStep = 9;
    s.overlaySettings().currentMode = DisplayMode::statisticsHeatmap;
    s.overlaySettings().overlayVisible = false;
    s.overlaySettings().feedbackDuration = 0.5;
    s.overlaySettings().overlayOpacity = 0.42;
    s.overlaySettings().overlayScale = 1.1;
    s.overlaySettings().overlayPosition = QPointF(-40, 900.25);
    s.overlaySettings().keyFeedbackMode = KeyFeedbackMode::keyOnly;
    s.overlaySettings().showNumberRow = true;
    s.shortcutSettings().reserveRightCommandForDictation = false;
    s.placementSettings().fieldFollowGap = 12;
    s.counterSettings().pinnedShow10m = true;
    s.counterSettings().counterTab = 2;
    s.counterSettings().counterThemeMode = 2;
    s.counterSettings().counterTheme = CounterLook::coloredLight;
    s.typingTest.durationSec = 30;
    s.counterSettings().speedUnit = 0;
    s.placementSettings().followClickFallback = false;
    s.keyboardLookSettings().keyboardFormOverride = 3;
    s.overlaySettings().pointerHoleDiameter = 120;
    s.overlaySettings().adaptiveMinOpacity = 0.3;
    s.overlaySettings().adaptiveFadeMode = 1;
    s.placementSettings().parkSide = 2;
    s.placementSettings().appPlacements
        = QList<AppPlacementConfig> {{"org.kde.kate", "Kate", PlacementAnchor::topLeft, 3.5, -8}};
    s.overlaySettings().excludedApps = QList<ExcludedApp> {{"org.gnome.nautilus", "Files"}};
    s.generalSettings().showInDock = false;
    s.overlaySettings().snoozedUntil = kNow + 7200;
    s.inputSettings().typingBarMode = TypingBarMode::overlayOnKeyboard;
    s.handsAndCoachSettings().handFillColor = Color::fromHex("#12345680").value();
    s.handsAndCoachSettings().handActiveColorMode = ActiveFingerColorMode::off;
    s.handsAndCoachSettings().handPerFingerStyle = PerFingerStyle::fill;
    s.handsAndCoachSettings().handSeeThroughLetters = true;
    s.keyboardLookSettings().keyboardColorMode = KeyboardColorMode::cutePink;
    s.keyboardLookSettings().keyboardThemeMode = 2;
    s.keyboardLookSettings().keyLabelColorMode = KeyLabelColorMode::custom;
    s.keyboardLookSettings().keyboardLook = KeyboardLook::raised3DTall;
    s.keyboardLookSettings().keyboardFrameStyle = KeyboardFrameStyle::matte;
    s.keyboardLookSettings().keyboardFrameStyle = KeyboardFrameStyle::none;
    s.keyboardLookSettings().keyboardBackPanel = BackPanelStyle::metal;
    s.keyboardLookSettings().glassEngine = GlassEngine::native;
    s.keyboardLookSettings().glassRim = 0.33;
    s.keyboardLookSettings().keyHighlightMode = KeyHighlightMode::glow;
    s.keyboardLookSettings().customKeyLegends = QMap<QString, KeyLegend> {
        {"A", KeyLegend {KeyLegend::Kind::text, "α", 0.8, QStringLiteral("#FF0000")}}};
    s.keyboardLookSettings().customBorderEnabled = true;
    s.keyboardLookSettings().hotkeyHintStyle = HotkeyHintStyle::color;
    s.keyboardLookSettings().rgbSpeed = 2.5;
    h.clock.advance(1);
    s.saveSettings();
    const QMap<QString, QVariant> first = h.store.snapshot();

    RecordingSettingsStore reloadedStore(first);
    auto reloaded = h.launched(reloadedStore);
    EXPECT_EQ(reloaded->keyboardLookSettings().lastFramedStyle, KeyboardFrameStyle::matte);
    EXPECT_EQ(reloaded->keyboardLookSettings().keyboardTheme(), KeyboardTheme::light);
    reloaded->saveSettings();
    const QMap<QString, QVariant> second = reloadedStore.snapshot();
    for (const QString &key : kSaveOrder)
        EXPECT_EQ(first.value(key), second.value(key)) << key.toStdString();
}

TEST(AppStatePersistence, APlacementListReadInPartIsKeptAsStoredUntilTheListChanges)
{
    const QByteArray stored = R"([{"appId":"a","appName":"A","anchor":"topLeft","offsetX":1,)"
                              R"("offsetY":2},{"appId":"b","anchor":"center"}])";
    const QByteArray unreadable = "{not json";
    for (const QByteArray &text : {stored, unreadable}) {
        AppStateHarness h;
        h.store.setData("appPlacements", text);
        h.store.setBool("didRemoveSeededBrowsers", false);
        auto state = h.launched();
        if (text == stored) {
            ASSERT_EQ(state->placementSettings().appPlacements().size(), 1)
                << "the good record is kept";
            EXPECT_EQ(state->placementSettings().appPlacements()[0].appId, "a");
        } else {
            ASSERT_EQ(state->placementSettings().appPlacements().size(), 1)
                << "the defaults stand in";
            EXPECT_EQ(state->placementSettings().appPlacements()[0].appId, "claude");
        }
        // Neither the clean-up at load nor a save writes over what was stored...
        state->saveSettings();
        EXPECT_EQ(h.store.dataValue("appPlacements"), text);
        // ...until the user changes the list.
        QList<AppPlacementConfig> edited = state->placementSettings().appPlacements();
        edited[0].offsetY = 40;
        state->placementSettings().appPlacements = edited;
        state->saveSettings();
        EXPECT_EQ(AppPlacementConfig::listFromJson(*h.store.dataValue("appPlacements")), edited);
    }
}

TEST(AppStatePersistence, OneBadEntryCostsOnlyItselfAndIsNotWrittenOver)
{
    AppStateHarness h;
    const QByteArray excluded = R"([{"appId":"org.gimp.gimp","appName":"GIMP"},)"
                                R"({"appId":"bad"},{"appId":"org.kde.krita","appName":"Krita"}])";
    const QByteArray legends = R"({"A":{"kind":"text","value":"a","scale":1},)"
                               R"("B":{"kind":"what","value":"b","scale":1},)"
                               R"("C":{"kind":"symbol","value":"star","scale":0.5}})";
    h.store.setData("excludedApps", excluded);
    h.store.setData("customKeyLegends", legends);
    h.store.setDictionary("customKeyColors", {{"A", "#112233"}, {"B", 5}});
    auto state = h.launched();

    EXPECT_EQ(state->overlaySettings().excludedApps(),
        (QList<ExcludedApp> {{"org.gimp.gimp", "GIMP"}, {"org.kde.krita", "Krita"}}));
    EXPECT_EQ(legendSummary(*state),
        (std::vector<std::pair<QString, std::optional<QString>>> {
            {"A", QString("text")}, {"C", QString("symbol")}}));
    EXPECT_EQ(state->keyboardLookSettings().customKeyColors(),
        (QMap<QString, QString> {{"A", "#112233"}}));

    // A save leaves the stored sets as they are...
    state->saveSettings();
    EXPECT_EQ(h.store.dataValue("excludedApps"), excluded);
    EXPECT_EQ(h.store.dataValue("customKeyLegends"), legends);
    // ...until the user changes them.
    auto apps = state->overlaySettings().excludedApps();
    apps.removeFirst();
    state->overlaySettings().excludedApps = apps;
    auto edited = state->keyboardLookSettings().customKeyLegends();
    edited.remove("A");
    state->keyboardLookSettings().customKeyLegends = edited;
    state->saveSettings();
    EXPECT_EQ(ExcludedApp::listFromJson(*h.store.dataValue("excludedApps")), apps);
    auto again = h.launched();
    EXPECT_EQ(again->overlaySettings().excludedApps(), apps);
    EXPECT_EQ(again->keyboardLookSettings().customKeyLegends(), edited);
}

TEST(AppStatePersistence, StoredLegendsMakeADesignWithoutColoursTheUsers)
{
    // A design without colours and with the template's panel (the finger-colour template) starts
    // from the first template only when no legends are stored either.
    using Summary = std::vector<std::pair<QString, std::optional<QString>>>;
    const QByteArray four = R"({"A":{"kind":"text","value":"a","scale":1},)"
                            R"("B":{"kind":"symbol","value":"star","scale":1},)"
                            R"("C":{"kind":"text","value":"c","scale":0.5},)"
                            R"("RETURN":{"kind":"brand","value":"","scale":1}})";
    struct Case {
        const char *what;
        std::optional<QByteArray> legends;
        Summary expected;
        bool templateColours;
    };
    const Case cases[] = {
        {"four legends", four, {{"A", "text"}, {"B", "symbol"}, {"C", "text"}, {"RETURN", "brand"}},
            false},
        {"none, as a reset leaves", QByteArray("{}"), {{"RETURN", "brand"}}, true},
        {"nothing stored", std::nullopt, {{"RETURN", "brand"}}, true},
    };
    for (const Case &c : cases) {
        AppStateHarness h;
        h.store.setString("customBackPanelColor", "#1F1F24");
        if (c.legends)
            h.store.setData("customKeyLegends", *c.legends);
        auto state = h.launched();
        EXPECT_EQ(legendSummary(*state), c.expected) << c.what;
        EXPECT_EQ(!state->keyboardLookSettings().customKeyColors().isEmpty(), c.templateColours)
            << c.what;
        // And they stay through a save and the next start.
        state->saveSettings();
        EXPECT_EQ(legendSummary(*h.launched()), c.expected) << c.what;
    }
}

TEST(AppStatePersistence, DamagedNumbersLoadAsAbsentOrClampedNeverAsTheBadValue)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char *key;
        QVariant stored;
        std::function<double(const AppState &)> read;
        double expected;
    };
    const auto opacity = [](const AppState &s) { return s.overlaySettings().targetOpacity; };
    const auto scale = [](const AppState &s) { return s.overlaySettings().overlayScale(); };
    const auto feedback = [](const AppState &s) { return s.overlaySettings().feedbackDuration(); };
    const auto barOpacity = [](const AppState &s) { return s.inputSettings().typingBarOpacity(); };
    const auto minOpacity
        = [](const AppState &s) { return s.overlaySettings().adaptiveMinOpacity(); };
    const auto x = [](const AppState &s) { return s.overlaySettings().overlayPosition.x(); };
    const auto test = [](const AppState &s) { return double(s.typingTest.durationSec()); };
    const auto step = [](const AppState &s) { return double(s.tourSettings().onboardingStep()); };
    const auto form
        = [](const AppState &s) { return double(s.keyboardLookSettings().keyboardFormOverride()); };
    const auto tab = [](const AppState &s) { return double(s.counterSettings().counterTab()); };
    const auto theme
        = [](const AppState &s) { return double(s.keyboardLookSettings().keyboardThemeMode()); };
    const auto unit = [](const AppState &s) { return double(s.counterSettings().speedUnit()); };
    const Case cases[] = {
        {"overlayOpacity", nan, opacity, 0.85},
        {"overlayOpacity", -inf, opacity, 0.85},
        {"overlayOpacity", QStringLiteral("nan"), opacity, 0.85},
        {"overlayOpacity", QStringLiteral("dim"), opacity, 0.85}, // no number in it
        {"overlayOpacity", QVariantList {0.5}, opacity, 0.85},
        {"overlayOpacity", QStringLiteral("0.5"), opacity, 0.5}, // the store's conversion
        {"overlayScale", inf, scale, 0.85},
        {"overlayScale", QByteArray("1.2"), scale, 0.85},
        // Held to the size slider's range.
        {"overlayScale", 20.0, scale, 2.0},
        {"overlayScale", 1e308, scale, 2.0},
        {"overlayScale", -2.0, scale, 0.5},
        {"overlayScale", 0.0, scale, 0.5},
        {"overlayOpacity", 0.0, opacity, 0.3},
        {"feedbackDuration", 3600.0, feedback, 2.0},
        {"feedbackDuration", nan, feedback, 1.2},
        {"typingBarOpacity", QStringLiteral("inf"), barOpacity, 0.7},
        {"adaptiveMinOpacity", nan, minOpacity, 0.18},
        {"adaptiveMinOpacity", -inf, minOpacity, 0.18},
        {"adaptiveMinOpacity", 0.0, minOpacity, 0.05}, // clamped
        {"overlayPositionX", nan, x, 100},
        {"onboardingStep", nan, step, 0},
        {"testDurationSec", 45LL, test, 60},
        {"testDurationSec", 0LL, test, 60},
        {"testDurationSec", -30LL, test, 60},
        {"testDurationSec", 1e12, test, 60},
        {"testDurationSec", nan, test, 60},
        {"testDurationSec", 180LL, test, 180},
        {"testDurationSec", 15.0, test, 15},
        // Codes no control offers give the initial value; any speed unit but 0 is words.
        {"keyboardFormOverride", 4294967297LL, form, 0},
        {"counterTab", 7LL, tab, 0},
        {"keyboardThemeMode", -1LL, theme, 1},
        {"speedUnit", 5LL, unit, 1},
        {"speedUnit", 0LL, unit, 0},
    };
    for (const Case &c : cases) {
        AppStateHarness h;
        h.store.setObject(QString::fromLatin1(c.key), c.stored);
        auto state = h.launched();
        EXPECT_DOUBLE_EQ(c.read(*state), c.expected) << c.key << " " << c.stored.toString().toStdString();
    }
}

TEST(AppStatePersistence, EveryChangeOfASavedSettingReachesTheStoreAfterTheDebounce)
{
    // Written by plain setters that ask for no save themselves.
    struct Case {
        const char *key;
        std::function<void(AppState &)> change;
        QVariant expected;
    };
    const Case cases[] = {
        {"showNumberRow", [](AppState &s) { s.overlaySettings().showNumberRow = true; }, true},
        {"typingBarOpacity", [](AppState &s) { s.inputSettings().typingBarOpacity = 0.4; }, 0.4},
        {"counterTheme", [](AppState &s) { s.counterSettings().counterTheme = CounterLook::light; },
            qlonglong(CounterLooks::rawValue(CounterLook::light))},
        {"testDurationSec", [](AppState &s) { s.typingTest.durationSec = 180; }, 180LL},
        {"handFillColor",
            [](AppState &s) { s.handsAndCoachSettings().handFillColor = Color(1, 0, 0, 1); },
            QStringLiteral("#FF0000")},
        {"overlayVisible", [](AppState &s) { s.overlaySettings().overlayVisible = false; }, false},
    };
    for (const Case &c : cases) {
        AppStateHarness h;
        auto state = h.launched();
        h.clock.advance(1); // whatever the launch asked for is written
        h.store.clearLog();
        c.change(*state);
        h.clock.advance(AppState::saveDebounceSeconds - 0.01);
        EXPECT_TRUE(h.store.log.empty()) << c.key << ": not before the debounce";
        h.clock.advance(0.02);
        EXPECT_EQ(h.store.object(QString::fromLatin1(c.key)), c.expected) << c.key;

        // The same value again is no change.
        h.store.clearLog();
        c.change(*state);
        h.clock.advance(1);
        EXPECT_TRUE(h.store.log.empty()) << c.key;
    }
}
