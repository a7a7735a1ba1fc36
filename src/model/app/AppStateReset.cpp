// The reset of all settings: every table's rows back to their reset values through their
// ordinary setters (so the usual reactions run), the practice progress cleared, and everything
// saved.

#include "model/app/AppState.h"

namespace fingora {

void AppState::resetAllSettings()
{
    // Table by table in this order, which the tips and ripples the reset raises follow; the
    // interface language goes first. A table's runtime values are cleared with it.
    languageRows.reset();
    displayRows.reset();

    practice->resetProgress();
    practiceStats->reset();
    skillGrade.resetAll();
    practiceChoiceRows.reset();

    shortcutRows.reset();
    appShortcutsUseTheme = true;

    lookRows.reset();
    formRows.reset();
    handRows.reset();
    typingBarRows.reset();

    followingRows.reset();
    clickFallbackRows.reset();
    roomRows.reset();
    compactScale = 1.0;
    compactLevel = 0;

    meterRows.reset();
    counterSnoozeRows.reset();
    counterMenuOpen = false;
    m_testLengthRows.reset();
    unitRows.reset();

    visibilityRows.reset();
    fieldClickBannerVisible = false;
    snoozeRows.reset();
    exclusionRows.reset();
    excludedAppBanner = std::nullopt;

    tourRows.reset();
    presenceRows.reset();

    saveSettings();
}

} // namespace fingora
