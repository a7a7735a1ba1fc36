#include "model/overlay/OverlayChrome.h"

#include "model/app/AppState.h"
#include "model/counter/CounterSettings.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/input/AppPermission.h"
#include "model/input/InputSettings.h"
#include "model/input/SecureInputLock.h"
#include "model/keymodel/L10n.h"
#include "model/overlay/OverlaySettings.h"
#include "model/renderer/SystemColors.h"
#include "model/shortcuts/ShortcutSettings.h"

#include <cmath>

namespace fingora::OverlayChrome {

namespace {

QString chromeText(const char *key)
{
    return L10n::text(key);
}

constexpr Color chromeGreen {0.25, 0.78, 0.45};
constexpr Color chromeSlate {0.55, 0.60, 0.68};
const QString chromeDash = QStringLiteral("\u2013");

} // namespace

const QList<SnoozeOption> &snoozeOptions()
{
    static const QList<SnoozeOption> options {
        {QStringLiteral("menu.snooze.min1"), 1, QStringLiteral("clock")},
        {QStringLiteral("menu.snooze.min10"), 10, QStringLiteral("clock")},
        {QStringLiteral("menu.snooze.min30"), 30, QStringLiteral("clock")},
        {QStringLiteral("menu.snooze.hour1"), 60, QStringLiteral("clock")},
        {QStringLiteral("menu.snooze.tomorrow"), -1, QStringLiteral("moon.stars")},
    };
    return options;
}

QList<SnoozeMenuRow> snoozeMenuRows(const std::optional<QString> &excludeAppName, bool canExclude)
{
    using K = SnoozeMenuRow::Kind;
    QList<SnoozeMenuRow> rows {{K::header}};
    for (const SnoozeOption &o : snoozeOptions()) {
        if (o.minutes == -1)
            rows.append({K::divider});
        rows.append({K::option, o.minutes});
    }
    if (excludeAppName && canExclude) {
        rows.append({K::divider});
        rows.append({K::excludeApp});
    }
    return rows;
}

std::optional<RunningApplication> excludableFrontApp(const std::optional<RunningApplication> &front,
    const QString &ownIdentifier, std::int64_t ownPid,
    const std::function<bool(const QString &)> &isExcluded)
{
    if (!front || front->appId.isEmpty())
        return std::nullopt;
    if (ownPid != 0 && front->pid == ownPid)
        return std::nullopt;
    const QString id = front->appId.toLower();
    if (id == ownIdentifier.toLower())
        return std::nullopt;
    if (isExcluded && isExcluded(id))
        return std::nullopt;
    return front;
}

QString periodValueText(qint64 cpm, qint64 speedUnit)
{
    if (cpm == 0)
        return chromeDash;
    const qint64 value
        = speedUnit == 0 ? cpm : static_cast<qint64>(std::round(static_cast<double>(cpm) / 5.0));
    return QString::number(value);
}

QString liveNumberText(qint64 speed, bool typing)
{
    if (speed == 0 && !typing)
        return chromeDash;
    return QString::number(speed);
}

MeterInputs MeterInputs::of(const AppState &s)
{
    const CounterSettings &counter = s.counterSettings();
    MeterInputs in;
    in.cpmPinned = counter.cpmPinned();
    in.show30d = counter.pinnedShow30d();
    in.show7d = counter.pinnedShow7d();
    in.show1h = counter.pinnedShow1h();
    in.show10m = counter.pinnedShow10m();
    in.show1m = counter.pinnedShow1m();
    in.showAccuracy = counter.pinnedShowAccuracy();
    in.showCount = counter.pinnedShowCount();
    in.shortcutsOnlyMode = s.shortcutSettings().shortcutsOnlyMode();
    in.speedUnit = counter.speedUnit();
    return in;
}

bool meterVisible(const MeterInputs &in)
{
    const bool anyPeriod = in.show30d || in.show7d || in.show1h || in.show10m || in.show1m;
    return (in.cpmPinned || anyPeriod) && !in.shortcutsOnlyMode;
}

QList<MeterPeriodEntry> meterPeriods(
    const MeterInputs &in, const std::function<qint64(MeterPeriod)> &rate)
{
    struct Row {
        bool on;
        MeterPeriod period;
        const char *key;
    };
    const Row rows[] = {
        {in.show30d, MeterPeriod::days30, "stats.period30d.short"},
        {in.show7d, MeterPeriod::days7, "stats.period7d.short"},
        {in.show1h, MeterPeriod::hour1, "stats.period1h.short"},
        {in.show10m, MeterPeriod::minutes10, "stats.period10m.short"},
        {in.show1m, MeterPeriod::minute1, "stats.period1m.short"},
    };
    QList<MeterPeriodEntry> entries;
    for (const Row &r : rows) {
        if (r.on)
            entries.append({r.period, QString::fromLatin1(r.key),
                periodValueText(rate(r.period), in.speedUnit)});
    }
    return entries;
}

qint64 meterPeriodRate(const AppState &state, MeterPeriod period)
{
    const KeyStatistics &st = state.statistics;
    switch (period) {
    case MeterPeriod::days30:
        return st.periodCPMLastDays(30);
    case MeterPeriod::days7:
        return st.periodCPMLastDays(7);
    case MeterPeriod::hour1:
        return st.periodCPMLastSeconds(3600);
    case MeterPeriod::minutes10:
        return st.periodCPMLastSeconds(600);
    case MeterPeriod::minute1:
        return st.periodCPMLastSeconds(60);
    }
    return 0;
}

double handStrip(double s, DisplayMode mode, bool handExtendBelow)
{
    if (mode != DisplayMode::handsOverlay)
        return 0;
    return (handExtendBelow ? 34 : 6) * s;
}

double meterBaselineAboveBottom(double s, DisplayMode mode, bool handExtendBelow,
    KeyboardLook look, KeyboardFrameStyle frame, std::optional<double> numberCapHeight)
{
    const double cap = numberCapHeight.value_or(7.83 * s);
    const double frameInset
        = (KeyboardLooks::isRaised3D(look) && frame == KeyboardFrameStyle::matte) ? -5 * s : 2 * s;
    return 12 * s + handStrip(s, mode, handExtendBelow) + (12 * s + frameInset) * 0.5 - cap * 0.5;
}

QString fieldPillTitle(TypingBarMode mode)
{
    QString modeText;
    switch (mode) {
    case TypingBarMode::off:
        modeText = chromeText("common.off");
        break;
    case TypingBarMode::aboveKeyboard:
        modeText = chromeText("typingbar.above");
        break;
    case TypingBarMode::overlayOnKeyboard:
        modeText = chromeText("typingbar.onKeys");
        break;
    }
    return L10n::shared().format(QStringLiteral("pill.field"), {modeText});
}

QList<QuickControlItem> quickControlItems(const AppState &s)
{
    using K = QuickControlItem::Kind;
    auto link = [](const char *anchor, const char *section) {
        return std::optional<SettingsDeepLink>(
            SettingsDeepLink {QString::fromLatin1(anchor), QString::fromLatin1(section)});
    };
    const Color blue = SystemColors::accent;
    QList<QuickControlItem> items;
    if (s.shortcutSettings().shortcutsOnlyMode()) {
        items.append({K::shortcutsOnly, chromeText("shortcuts.mode.only"), true,
            link("anchor:kunsnarveier", "shortcuts"), SystemColors::orange, false,
            QStringLiteral("exclamationmark.triangle.fill")});
    } else {
        items.append({K::autoHide, chromeText("pill.autohide"),
            s.overlaySettings().autoHideWhenIdle() || s.overlaySettings().hideKeyboardOnHover(),
            link("autohide", "autohide"), chromeGreen, true, {}});
    }
    items.append({K::appearance, QStringLiteral("Utseende"), true,
        link("anchor:tastaturutseende", "visibility"), chromeSlate, true,
        QStringLiteral("paintpalette.fill")});
    if (s.overlaySettings().currentMode() == DisplayMode::handsOverlay) {
        items.append(
            {K::hands, QStringLiteral("Hender"), s.handsAndCoachSettings().showHandsOverlay(),
                link("anchor:perfingerfarger", "visibility"), blue, true,
                QStringLiteral("hand.raised.fill")});
    }
    items.append({K::field, fieldPillTitle(s.inputSettings().typingBarMode()),
        s.inputSettings().typingBarMode() != TypingBarMode::off,
        link("anchor:skrivefelt", "keyboard"), blue, true, {}});
    const PlacementMode placement = s.placementMode();
    items.append({K::placement, chromeText("pill.placement"), placement != PlacementMode::fixed,
        link("anchor:folgfelt", "placement"),
        placement == PlacementMode::followClick ? chromeGreen : blue, true, QStringLiteral("scope")});
    items.append({K::speed, {}, false, link("anchor:tempo", "statistics"), {}, true, {}});
    items.append({K::practice, chromeText("pill.practice"), s.hubOpen(), std::nullopt, chromeGreen, false,
        QStringLiteral("graduationcap.fill")});
    return items;
}

void openSettings(AppState &state, const SettingsDeepLink &link)
{
    state.pendingSettingsScroll = link;
    state.showSettingsPanel = true;
}

TopBanners topBanners(const AppState &s)
{
    TopBanners b;
    b.escapeHint = s.showEscapeHint();
    b.excludedApp = s.excludedAppBanner().has_value();
    b.fieldClick = s.fieldClickBannerVisible() && !b.excludedApp;
    b.permission = !s.inputMonitoringGranted() || !s.accessibilityGranted();
    return b;
}

QString permissionBannerText(const AppState &s)
{
    const QString gap = AppPermissions::gapKey(s.keyInputGap());
    if (gap.isEmpty())
        return chromeText("perm.missingBanner");
    return L10n::shared().format(
        QStringLiteral("perm.keyInputBanner"), {L10n::shared().string(gap)});
}

QString secureInputTitle(const SecureInputLock &lock)
{
    // The locked screen is what the user sees, whatever application was in front.
    if (lock.screenLocked)
        return chromeText("secureInput.screenLocked");
    if (lock.appName && !lock.appName->isEmpty())
        return L10n::shared().format(QStringLiteral("secureInput.titleApp"), {*lock.appName});
    return chromeText("secureInput.title");
}

} // namespace fingora::OverlayChrome
