// The overlay controls' decisions: the speed meter's periods and baseline, the quick-controls
// row per state, the snooze menu's entries and hover rule, the front application it may offer
// and the banners at the top edge.

#include "model/overlay/OverlayChrome.h"
#include "model/counter/CounterSettings.h"
#include "model/input/InputSettings.h"
#include "model/input/SecureInputLock.h"
#include "model/overlay/OverlaySettings.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "unit/app/AppStateHarness.h"

#include <gtest/gtest.h>

using namespace fingora;
using namespace fingora::OverlayChrome;

namespace {

TEST(OverlayChromeMeter, PeriodValuesFollowTheUnit)
{
    struct Case {
        qint64 cpm;
        qint64 unit;
        QString shown;
    };
    const Case cases[] = {
        {312, 1, "62"},
        {313, 1, "63"},
        {312, 0, "312"},
        {2, 1, "0"}, // a rate that rounds to nothing is still a rate
        {0, 1, "\u2013"},
        {0, 0, "\u2013"},
        {4, 2, "1"}, // any unit other than 0 is words
    };
    for (const Case &c : cases)
        EXPECT_EQ(periodValueText(c.cpm, c.unit), c.shown) << c.cpm << " unit " << c.unit;
}

TEST(OverlayChromeMeter, PeriodsComeInFixedOrderWithTheirOwnRates)
{
    MeterInputs in;
    in.show1m = in.show10m = in.show1h = in.show7d = in.show30d = true;
    in.speedUnit = 1;
    const auto rate = [](MeterPeriod p) -> qint64 {
        switch (p) {
        case MeterPeriod::days30:
            return 312;
        case MeterPeriod::days7:
            return 313;
        case MeterPeriod::hour1:
            return 0;
        case MeterPeriod::minutes10:
            return 250;
        case MeterPeriod::minute1:
            return 5;
        }
        return -1;
    };
    const QList<MeterPeriodEntry> expected {
        {MeterPeriod::days30, "stats.period30d.short", "62"},
        {MeterPeriod::days7, "stats.period7d.short", "63"},
        {MeterPeriod::hour1, "stats.period1h.short", "\u2013"},
        {MeterPeriod::minutes10, "stats.period10m.short", "50"},
        {MeterPeriod::minute1, "stats.period1m.short", "1"},
    };
    EXPECT_EQ(meterPeriods(in, rate), expected);

    MeterInputs only10m;
    only10m.show10m = true;
    only10m.speedUnit = 0;
    ASSERT_EQ(meterPeriods(only10m, rate).size(), 1);
    EXPECT_EQ(meterPeriods(only10m, rate).front().value, "250");
    EXPECT_TRUE(meterPeriods(MeterInputs {}, rate).isEmpty());
}

TEST(OverlayChromeMeter, VisibleWhenPinnedOutsideShortcutsOnlyMode)
{
    MeterInputs in;
    EXPECT_FALSE(meterVisible(in));
    in.show10m = true;
    EXPECT_TRUE(meterVisible(in));
    in.show10m = false;
    in.cpmPinned = true;
    EXPECT_TRUE(meterVisible(in));
    in.shortcutsOnlyMode = true;
    EXPECT_FALSE(meterVisible(in));
}

TEST(OverlayChromeMeter, LiveNumberIsADashOnlyWhileIdleAtZero)
{
    EXPECT_EQ(liveNumberText(0, false), "\u2013");
    EXPECT_EQ(liveNumberText(0, true), "0");
    EXPECT_EQ(liveNumberText(1234, false), "1234"); // no grouping
}

TEST(OverlayChromeMeter, BaselineTable)
{
    using L = KeyboardLook;
    using F = KeyboardFrameStyle;
    struct Case {
        double s;
        DisplayMode mode;
        bool extend;
        L look;
        F frame;
        std::optional<double> cap;
        double expected;
    };
    const Case cases[] = {
        // 12 + 0 + (12 + 2) / 2 - 7.83 / 2
        {1, DisplayMode::colorsOnly, true, L::flat, F::metal, std::nullopt, 12 + 7 - 3.915},
        // the hands' strip below the keys
        {1, DisplayMode::handsOverlay, true, L::flat, F::metal, std::nullopt, 12 + 34 + 7 - 3.915},
        {1, DisplayMode::handsOverlay, false, L::flat, F::metal, std::nullopt, 12 + 6 + 7 - 3.915},
        // a raised keyboard in a matte frame sits lower
        {1, DisplayMode::colorsOnly, true, L::raised3D, F::matte, 8.0, 12 + 3.5 - 4},
        {1, DisplayMode::colorsOnly, true, L::raised3DTall, F::metal, 8.0, 12 + 7 - 4},
        // everything scales
        {0.5, DisplayMode::handsOverlay, true, L::flat, F::metal, std::nullopt,
            (12 + 34 + 7 - 3.915) * 0.5},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(meterBaselineAboveBottom(c.s, c.mode, c.extend, c.look, c.frame, c.cap),
            c.expected, 1e-9)
            << int(c.mode) << " " << c.extend << " " << int(c.look);
    }
}

TEST(OverlayChromeMeter, PeriodRatesComeFromTheRecordedBuckets)
{
    // 312 strokes in one minute of typing this minute, 313 today (the harness clock's now).
    const qint64 now = 1767225600;
    const QVariantMap minutes {{QString::number(now / 60), QVariantList {312.0, 60.0, 0.0}}};
    const QVariantMap days {{QString::number(now / 86400), QVariantList {313.0, 60.0, 0.0}}};
    fingora::testing::AppStateHarness h({{"minuteBuckets", minutes}, {"dayBuckets", days}});
    auto state = h.launched();
    EXPECT_EQ(meterPeriodRate(*state, MeterPeriod::minute1), 312);
    EXPECT_EQ(meterPeriodRate(*state, MeterPeriod::days7), 313);
    state->counterSettings().pinnedShow1m = true;
    state->counterSettings().pinnedShow30d = true;
    const auto entries = meterPeriods(MeterInputs::of(*state),
        [&](MeterPeriod p) { return meterPeriodRate(*state, p); });
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].value, "63");
    EXPECT_EQ(entries[1].value, "62");
}

struct RowCase {
    const char *name;
    std::function<void(AppState &)> set;
    QList<QuickControlItem::Kind> kinds;
    QList<bool> on;
};

TEST(OverlayChromeRow, ItemsPerState)
{
    using K = QuickControlItem::Kind;
    const RowCase cases[] = {
        {"defaults in the hands mode", [](AppState &) {},
            {K::autoHide, K::appearance, K::hands, K::field, K::placement, K::speed, K::practice},
            {false, true, true, false, true, false, false}},
        {"another mode drops the hands",
            [](AppState &s) { s.overlaySettings().currentMode = DisplayMode::colorsOnly; },
            {K::autoHide, K::appearance, K::field, K::placement, K::speed, K::practice},
            {false, true, false, true, false, false}},
        {"shortcuts-only replaces auto-hide",
            [](AppState &s) {
                s.shortcutSettings().shortcutsOnlyMode = true;
                s.overlaySettings().currentMode = DisplayMode::colorsOnly;
            },
            {K::shortcutsOnly, K::appearance, K::field, K::placement, K::speed, K::practice},
            {true, true, false, true, false, false}},
        {"hide on hover alone turns auto-hide on",
            [](AppState &s) {
                s.overlaySettings().hideKeyboardOnHover = true;
                s.overlaySettings().currentMode = DisplayMode::colorsOnly;
            },
            {K::autoHide, K::appearance, K::field, K::placement, K::speed, K::practice},
            {true, true, false, true, false, false}},
        {"typing bar, fixed placement, hub open",
            [](AppState &s) {
                s.overlaySettings().currentMode = DisplayMode::colorsOnly;
                s.inputSettings().typingBarMode = TypingBarMode::overlayOnKeyboard;
                s.setPlacementMode(PlacementMode::fixed);
                s.hubOpen = true;
            },
            {K::autoHide, K::appearance, K::field, K::placement, K::speed, K::practice},
            {false, true, true, false, false, true}},
    };
    for (const RowCase &c : cases) {
        fingora::testing::AppStateHarness h;
        auto state = h.launched();
        c.set(*state);
        const auto items = quickControlItems(*state);
        QList<K> kinds;
        QList<bool> on;
        for (const auto &i : items) {
            kinds << i.kind;
            on << i.isOn;
        }
        EXPECT_EQ(kinds, c.kinds) << c.name;
        EXPECT_EQ(on, c.on) << c.name;
    }
}

TEST(OverlayChromeRow, TintsLinksAndTitles)
{
    using K = QuickControlItem::Kind;
    fingora::testing::AppStateHarness h;
    auto state = h.launched();
    state->setPlacementMode(PlacementMode::followClick);
    state->inputSettings().typingBarMode = TypingBarMode::aboveKeyboard;
    auto find = [&](K kind) {
        for (const auto &i : quickControlItems(*state)) {
            if (i.kind == kind)
                return i;
        }
        return QuickControlItem {kind};
    };
    EXPECT_EQ(find(K::placement).tint, Color(0.25, 0.78, 0.45));
    EXPECT_EQ(find(K::field).title, "Typing bar: Above the keys");
    EXPECT_EQ(find(K::appearance).settingsLink,
        (SettingsDeepLink {"anchor:tastaturutseende", "visibility"}));
    EXPECT_FALSE(find(K::practice).settingsLink.has_value());
    EXPECT_FALSE(find(K::practice).hasPicker);
    state->setPlacementMode(PlacementMode::follow);
    EXPECT_NE(find(K::placement).tint, Color(0.25, 0.78, 0.45));
    EXPECT_TRUE(find(K::placement).isOn);

    openSettings(*state, *find(K::appearance).settingsLink);
    EXPECT_EQ(state->pendingSettingsScroll(),
        (SettingsDeepLink {"anchor:tastaturutseende", "visibility"}));
    EXPECT_TRUE(state->showSettingsPanel());
}

TEST(OverlayChromeSnooze, EntriesWithAndWithoutAnApplication)
{
    using K = SnoozeMenuRow::Kind;
    const QList<SnoozeMenuRow> five {{K::header}, {K::option, 1}, {K::option, 10},
        {K::option, 30}, {K::option, 60}, {K::divider}, {K::option, -1}};
    EXPECT_EQ(snoozeMenuRows(std::nullopt, true), five);
    EXPECT_EQ(snoozeMenuRows(QString("Editor"), false), five);
    auto withApp = five;
    withApp << SnoozeMenuRow {K::divider} << SnoozeMenuRow {K::excludeApp};
    EXPECT_EQ(snoozeMenuRows(QString("Editor"), true), withApp);
    EXPECT_EQ(snoozeOptions().back().symbol, "moon.stars");
}

TEST(OverlayChromeSnooze, HoverKeepsExactlyOneRowWhateverTheReportOrder)
{
    struct Step {
        bool enter;
        int minutes;
    };
    struct Case {
        const char *name;
        QList<Step> steps;
        std::optional<int> hovered;
    };
    const Case cases[] = {
        {"exit then enter", {{true, 1}, {false, 1}, {true, 10}}, 10},
        {"enter then late exit", {{true, 1}, {true, 10}, {false, 1}}, 10},
        {"leave the menu", {{true, 1}, {true, 10}, {false, 1}, {false, 10}}, std::nullopt},
        {"stale exit of a row never entered", {{true, 30}, {false, 60}}, 30},
    };
    for (const Case &c : cases) {
        SnoozeMenuHover hover;
        for (const Step &s : c.steps)
            s.enter ? hover.entered(s.minutes) : hover.exited(s.minutes);
        EXPECT_EQ(hover.hovered, c.hovered) << c.name;
    }
}

TEST(OverlayChromeSnooze, ExcludableFrontApplication)
{
    const QString own = "com.fingora.app";
    const auto excluded = [](const QString &id) { return id == "org.gnome.terminal"; };
    const RunningApplication editor {42, "org.Gnome.Editor", "Editor"};
    EXPECT_EQ(excludableFrontApp(editor, own, 99, excluded), editor);
    EXPECT_FALSE(excludableFrontApp(std::nullopt, own, 99, excluded));
    EXPECT_FALSE(excludableFrontApp(RunningApplication {1, "", "No id"}, own, 99, excluded));
    EXPECT_FALSE(
        excludableFrontApp(RunningApplication {2, "COM.Fingora.App", "Us"}, own, 99, excluded));
    EXPECT_FALSE(excludableFrontApp(
        RunningApplication {3, "org.gnome.Terminal", "Terminal"}, own, 99, excluded));
    // This program's own process, whatever its windows call themselves.
    EXPECT_FALSE(
        excludableFrontApp(RunningApplication {99, "fingora", "Fingora"}, own, 99, excluded));
    EXPECT_EQ(excludableFrontApp(editor, own, 0, excluded), editor) << "no process known";
}

TEST(OverlayChromeBanners, ThePermissionBannerSaysWhatKeepsKeysFromBeingRead)
{
    fingora::testing::AppStateHarness h;
    h.permissions.accessibility = false;
    struct Case {
        KeyInputGap gap;
        const char *reasonKey; // none: the banner of a missing permission
    };
    const Case cases[] = {
        {KeyInputGap::none, nullptr},
        {KeyInputGap::noXInput, "keyInput.gap.noXInput"},
        {KeyInputGap::noKeyDevice, "keyInput.gap.noKeyDevice"},
        {KeyInputGap::noLoginManager, "keyInput.gap.noLoginManager"},
        {KeyInputGap::noLoginSession, "keyInput.gap.noLoginSession"},
        {KeyInputGap::noSeat, "keyInput.gap.noSeat"},
        {KeyInputGap::keyStreamRefused, "keyInput.gap.keyStreamRefused"},
    };
    for (const Case &c : cases) {
        h.permissions.inputMonitoring = c.gap == KeyInputGap::none;
        h.permissions.missingKeyInput = c.gap;
        auto state = h.launched();
        state->refreshPermissions();
        ASSERT_TRUE(topBanners(*state).permission);
        const QString text = permissionBannerText(*state);
        if (!c.reasonKey) {
            EXPECT_EQ(text, L10n::text("perm.missingBanner"));
            continue;
        }
        SCOPED_TRACE(c.reasonKey);
        EXPECT_TRUE(text.contains(L10n::text(c.reasonKey))) << text.toStdString();
        EXPECT_NE(text, L10n::text("perm.missingBanner"));
        EXPECT_FALSE(text.contains(u'%')) << text.toStdString();
    }
}

TEST(OverlayChromeBanners, WhichBannersAreUp)
{
    fingora::testing::AppStateHarness h;
    auto state = h.launched();
    state->inputMonitoringGranted = true;
    state->accessibilityGranted = true;
    EXPECT_EQ(topBanners(*state), TopBanners {});

    state->accessibilityGranted = false;
    EXPECT_TRUE(topBanners(*state).permission);
    state->accessibilityGranted = true;
    state->inputMonitoringGranted = false;
    EXPECT_TRUE(topBanners(*state).permission);
    state->inputMonitoringGranted = true;

    state->fieldClickBannerVisible = true;
    EXPECT_TRUE(topBanners(*state).fieldClick);
    state->excludedAppBanner = ExcludedApp {"org.gnome.editor", "Editor"};
    const TopBanners both = topBanners(*state);
    EXPECT_TRUE(both.excludedApp);
    EXPECT_FALSE(both.fieldClick); // the excluded-app banner wins
}

TEST(OverlayChromeBadge, TitleNamesTheApplicationWhenKnown)
{
    fingora::testing::AppStateHarness h;
    using S = SecureInputLock::Source;
    EXPECT_EQ(secureInputTitle({S::system, std::nullopt}), secureInputTitle({S::field, ""}));
    EXPECT_EQ(secureInputTitle({S::field, "Keyring"}), secureInputTitle({S::system, "Keyring"}));
    EXPECT_TRUE(secureInputTitle({S::field, "Keyring"}).contains("Keyring"));
    EXPECT_FALSE(secureInputTitle({S::field, std::nullopt}).contains("%"));
}

TEST(OverlayChromeBadge, ALockedScreenIsSaidNotTheApplicationThatWasInFront)
{
    fingora::testing::AppStateHarness h;
    using S = SecureInputLock::Source;
    const QString title = secureInputTitle({S::system, QStringLiteral("Pwfield"), true});
    EXPECT_EQ(title, L10n::text("secureInput.screenLocked"));
    EXPECT_NE(title, QStringLiteral("secureInput.screenLocked")) << "a text, not its key";
}

} // namespace
