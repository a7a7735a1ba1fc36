// The reset of all settings: every table's rows back to their reset values through their
// ordinary setters (so the usual reactions run), the practice progress cleared, and everything
// saved.

#include "model/app/AppState.h"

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

namespace fingora {

void AppState::resetAllSettings()
{
    // Table by table in this order, which the tips and ripples the reset raises follow; the
    // interface language goes first. A table's runtime values are cleared with it.
    generalSettings().languageRows.reset();
    overlaySettings().displayRows.reset();

    practice->resetProgress();
    practiceStats->reset();
    skillGrade.resetAll();
    practiceSettings().practiceChoiceRows.reset();

    shortcutSettings().shortcutRows.reset();
    appShortcutsUseTheme = true;

    keyboardLookSettings().lookRows.reset();
    keyboardLookSettings().formRows.reset();
    handsAndCoachSettings().handRows.reset();
    inputSettings().typingBarRows.reset();

    placementSettings().followingRows.reset();
    placementSettings().clickFallbackRows.reset();
    placementSettings().roomRows.reset();
    compactScale = 1.0;
    compactLevel = 0;

    counterSettings().meterRows.reset();
    counterSettings().counterSnoozeRows.reset();
    counterMenuOpen = false;
    m_testLengthRows.reset();
    counterSettings().unitRows.reset();

    overlaySettings().visibilityRows.reset();
    fieldClickBannerVisible = false;
    overlaySettings().snoozeRows.reset();
    overlaySettings().exclusionRows.reset();
    excludedAppBanner = std::nullopt;

    tourSettings().tourRows.reset();
    generalSettings().presenceRows.reset();

    saveSettings();
}

} // namespace fingora
