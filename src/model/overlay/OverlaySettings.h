#pragma once
// The overlay's settings: what it shows and how (display mode, opacity with its start-up fade,
// scale, position, key feedback, the keyboard's rows), when it gets out of the way (pointer
// hole, auto-hide, adaptive fade), the applications it hides in, and its snooze.

#include "model/app/AppEnums.h"
#include "model/app/ExcludedApp.h"
#include "model/app/SettingsGroup.h"
#include "runtime/Scheduler.h"

#include <QList>
#include <QPointF>

#include <optional>

namespace fingora {

extern template class Published<DisplayMode>;
extern template class Published<KeyFeedbackMode>;
extern template class Published<QList<ExcludedApp>>;
extern template class Published<std::optional<Date>>;

class OverlaySettings : protected SettingsGroup {
    // The state walks the tables.
    friend class AppState;

public:
    explicit OverlaySettings(SettingsGroups &owner);
    ~OverlaySettings();

    // Seconds the start-up fade waits at full opacity, then takes to reach the saved opacity.
    static constexpr double startupFadeDelay = 2.0;
    static constexpr double startupFadeDuration = 0.8;
    // The faintest opacity the user can give the overlay (the adaptive fade has its own).
    static constexpr double lowestOpacity = 0.3;

protected:
    SettingsTable displayRows {*this};
    SettingsTable visibilityRows {*this};
    SettingsTable exclusionRows {*this};
    SettingsTable snoozeRows {*this};

public:
    // Only the heatmap survives a restart; every other mode comes back as the hands.
    Setting<DisplayMode> currentMode {displayRows, "displayMode", DisplayMode::handsOverlay,
        storedAs::custom(
            this, &OverlaySettings::readDisplayMode, &OverlaySettings::writeDisplayMode)};
    Setting<bool> overlayVisible {displayRows, "overlayVisible", true, keptByReset};
    Setting<double> feedbackDuration {
        displayRows, "feedbackDuration", 1.2, storedAs::clamped(0.3, 2.0)};
    // Loaded as fully opaque, then faded to the stored opacity (`targetOpacity`) after the
    // start-up delay.
    Setting<double> overlayOpacity {displayRows, "overlayOpacity", 0.85,
        storedAs::within(lowestOpacity, 1.0,
            storedAs::custom(this, &OverlaySettings::readOpacity, &OverlaySettings::writeOpacity)),
        Reset<double>().andThen([this] { targetOpacity = overlayOpacity(); })};
    double targetOpacity = overlayOpacity.initialValue(); // the opacity the start-up fade ends at
    bool hasCompletedStartupAnimation = false;
    Setting<double> highlightStrength {
        displayRows, "highlightStrength", 1.0, storedAs::clamped(0.3, 1.0)};
    Setting<double> overlayScale {displayRows, "overlayScale", 0.85, storedAs::clamped(0.5, 2.0)};
    QPointF overlayPosition {100, 100}; // last overlay origin

private:
    PlainSetting<QPointF> m_overlayPositionRow {displayRows,
        {QStringLiteral("overlayPositionX"), QStringLiteral("overlayPositionY")}, overlayPosition,
        storedAs::custom(this, &OverlaySettings::readPosition, &OverlaySettings::writePosition)};

public:
    Setting<bool> useOppositeShift {displayRows, "useOppositeShift", true};
    Setting<KeyFeedbackMode> keyFeedbackMode {displayRows, "keyFeedbackMode",
        KeyFeedbackMode::keyAndFinger,
        storedAs::byCode(&rawValue<KeyFeedbackMode>, [](long long code) {
            return enumFromRaw<KeyFeedbackMode>(code).value_or(KeyFeedbackMode::keyAndFinger);
        })};
    Setting<bool> showFunctionRow {displayRows, "showFunctionRow", false};
    Setting<bool> showNumberRow {displayRows, "showNumberRow", false};
    Setting<bool> showSpaceRow {displayRows, "showSpaceRow", false};
    Setting<bool> useColoredKeyboard {displayRows, "useColoredKeyboard", true};
    Setting<bool> showHotkeyHints {displayRows, "showHotkeyHints", true};

    Setting<bool> hideKeyboardOnHover {
        visibilityRows, "hideKeyboardOnHover", false, storedAs::always<bool>()};
    Setting<double> pointerHoleDiameter {
        visibilityRows, "pointerHoleDiameter", 88.0, storedAs::clampedOrInitial(40, 240)};
    Setting<double> pointerHoleFeather {
        visibilityRows, "pointerHoleFeather", 52.0, storedAs::clampedOrInitial(0, 100)};
    Setting<double> pointerHoleTransparency {
        visibilityRows, "pointerHoleTransparency", 1.0, storedAs::clampedOrInitial(0, 1)};
    Setting<double> pointerControlsOpacity {
        visibilityRows, "pointerControlsOpacity", 0.5, storedAs::clampedOrInitial(0.1, 1)};
    Setting<bool> autoHideWhenIdle {visibilityRows, "autoHideWhenIdle", false};
    Setting<double> autoHideIdleDelay {
        visibilityRows, "autoHideIdleDelay", 4.0, storedAs::clamped(1.0, 10.0)};
    Setting<bool> autoHideOnClickOutside {visibilityRows, "autoHideOnClickOutside", true};
    Setting<bool> showOnFieldClick {visibilityRows, "showOnFieldClick", false};
    Setting<bool> adaptiveVisibility {visibilityRows, "adaptiveVisibility", false};
    Setting<double> adaptiveMinOpacity {
        visibilityRows, "adaptiveMinOpacity", 0.18, storedAs::clamped(0.05, 0.6)};
    // 0...1; the two variants swapped codes once, and an older store is migrated at load.
    Setting<qint64> adaptiveFadeMode {visibilityRows, "adaptiveFadeMode", 0,
        storedAs::within<qint64>(0, 1, storedAs::custom(this, &OverlaySettings::readFadeMode))};
    Setting<double> adaptiveFadeDelay {
        visibilityRows, "adaptiveFadeDelay", 1.0, storedAs::clamped(0.2, 3.0)};

    // A new state has none; nothing decodable stored, or the reset, gives the default list.
    Setting<QList<ExcludedApp>> excludedApps {exclusionRows, "excludedApps", {},
        storedAs::custom(this, &OverlaySettings::readExcluded, &OverlaySettings::writeExcluded),
        Reset<QList<ExcludedApp>>::to(&OverlaySettings::defaultExcludedApps)};

    Setting<std::optional<Date>> snoozedUntil {snoozeRows, "snoozedUntil", std::nullopt};

private:
    static QList<ExcludedApp> defaultExcludedApps();
    void readDisplayMode(SettingsIO &io);
    void writeDisplayMode(SettingsIO &io);
    void readOpacity(SettingsIO &io);
    void writeOpacity(SettingsIO &io);
    void readPosition(SettingsIO &io);
    void writePosition(SettingsIO &io);
    void readFadeMode(SettingsIO &io);
    void readExcluded(SettingsIO &io);
    void writeExcluded(SettingsIO &io);

    WorkItem m_startupFadeWork;
    // The excluded applications as loaded, when the stored list could not be read whole: the
    // stored text is kept until the list is changed.
    std::optional<QList<ExcludedApp>> m_excludedKeptAsStored;
};

} // namespace fingora
