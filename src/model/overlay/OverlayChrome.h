#pragma once
// What the overlay's own controls show, decided from the settings state: the snooze menu's
// entries and its hover rule, which front application the menu may offer to hide the keyboard
// in, the pinned speed meter's texts and baseline, the quick-controls row's pills, the banners
// at the keyboard's top edge and the secure-input badge's title. The widgets only draw these.

#include "model/app/AppEnums.h"
#include "model/overlay/SettingsDeepLink.h"
#include "model/renderer/Color.h"
#include "model/renderer/KeyboardFrameStyle.h"
#include "model/renderer/KeyboardLook.h"
#include "platform/ports/RunningApplication.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace fingora {

class AppState;
struct SecureInputLock;

namespace OverlayChrome {

// --- Snooze menu ---

struct SnoozeOption {
    QString labelKey;
    int minutes; // -1: until tomorrow
    QString symbol;
    bool operator==(const SnoozeOption &) const = default;
};
const QList<SnoozeOption> &snoozeOptions();

struct SnoozeMenuRow {
    enum class Kind { header, option, divider, excludeApp };
    Kind kind;
    int minutes = 0; // options only
    bool operator==(const SnoozeMenuRow &) const = default;
};
// Header, the options with a divider before the last, then a divider and the exclude row when
// an application can be excluded and someone takes the request.
QList<SnoozeMenuRow> snoozeMenuRows(const std::optional<QString> &excludeAppName, bool canExclude);

// The row under the pointer. Enter and exit reports of neighbouring rows can arrive in either
// order; an exit clears the highlight only if it is still its own row's.
struct SnoozeMenuHover {
    std::optional<int> hovered;
    void entered(int minutes) { hovered = minutes; }
    void exited(int minutes)
    {
        if (hovered == minutes)
            hovered.reset();
    }
};

// The front application the menu may offer to hide the keyboard in: none without one, without an
// identifier, for this program itself (by its identifier or its process: on X11 our windows
// carry only a window class), or when it is already excluded.
std::optional<RunningApplication> excludableFrontApp(const std::optional<RunningApplication> &front,
    const QString &ownIdentifier, std::int64_t ownPid,
    const std::function<bool(const QString &lowercasedId)> &isExcluded);

// --- Pinned speed meter ---

enum class MeterPeriod { days30, days7, hour1, minutes10, minute1 };

struct MeterPeriodEntry {
    MeterPeriod period;
    QString labelKey;
    QString value;
    bool operator==(const MeterPeriodEntry &) const = default;
};

// The period value: "–" for no rate, else the rate in characters per minute or, for any other
// unit, divided by 5 and rounded.
QString periodValueText(qint64 cpm, qint64 speedUnit);
// The live number: "–" while idle at 0, else the speed in plain digits.
QString liveNumberText(qint64 speed, bool typing);

struct MeterInputs {
    bool cpmPinned = false;
    bool show30d = false, show7d = false, show1h = false, show10m = false, show1m = false;
    bool showAccuracy = false, showCount = false;
    bool shortcutsOnlyMode = false;
    qint64 speedUnit = 1;
    static MeterInputs of(const AppState &state);
};
bool meterVisible(const MeterInputs &in);
// The periods that are on, in their fixed order, each with its rate looked up by `rate` (in
// characters per minute).
QList<MeterPeriodEntry> meterPeriods(
    const MeterInputs &in, const std::function<qint64(MeterPeriod)> &rate);
// The rate of a period from the all-day record of `state`.
qint64 meterPeriodRate(const AppState &state, MeterPeriod period);

// How far above the keyboard area's bottom the meter's baseline sits; `s` is the overlay scale.
double meterBaselineAboveBottom(double s, DisplayMode mode, bool handExtendBelow,
    KeyboardLook look, KeyboardFrameStyle frame, std::optional<double> numberCapHeight);
// The extra strip the hands add below the keyboard (meter and reveal pill).
double handStrip(double s, DisplayMode mode, bool handExtendBelow);

// --- Quick-controls row ---

struct QuickControlItem {
    enum class Kind { shortcutsOnly, autoHide, appearance, hands, field, placement, speed, practice };
    Kind kind;
    QString title;
    bool isOn = false;
    std::optional<SettingsDeepLink> settingsLink;
    Color tint;
    bool hasPicker = false;
    // The symbol drawn before the title (none: the title alone, or the field picture).
    QString symbol;
    bool operator==(const QuickControlItem &) const = default;
};
QList<QuickControlItem> quickControlItems(const AppState &state);
// "Typing bar: <mode>".
QString fieldPillTitle(TypingBarMode mode);
// Where a gear or picker sends the user: the link, then the panel opens.
void openSettings(AppState &state, const SettingsDeepLink &link);

// --- Banners and the badge ---

struct TopBanners {
    bool escapeHint = false;
    bool excludedApp = false;
    bool fieldClick = false;
    bool permission = false;
    bool operator==(const TopBanners &) const = default;
};
TopBanners topBanners(const AppState &state);
// The permission banner's text: what keeps keys from being read, when something does.
QString permissionBannerText(const AppState &state);

QString secureInputTitle(const SecureInputLock &lock);

} // namespace OverlayChrome

} // namespace fingora
