#pragma once
// The drawn hands' settings (colours, the active finger, the letter shown on a finger) and the
// home-row coach's.

#include "model/app/SettingsGroup.h"
#include "model/renderer/ActiveFingerColorMode.h"
#include "model/renderer/PerFingerStyle.h"

namespace fingora {

extern template class Published<Color>;
extern template class Published<ActiveFingerColorMode>;
extern template class Published<PerFingerStyle>;

class HandsAndCoachSettings : protected SettingsGroup {
    // The state walks the tables.
    friend class AppState;

public:
    explicit HandsAndCoachSettings(SettingsGroups &owner);
    ~HandsAndCoachSettings();

protected:
    SettingsTable handRows {*this, [this](SettingsIO &io) { readLetterOptions(io); }};

public:
    Setting<bool> handPerFingerColors {handRows, "handPerFingerColors", true};
    Setting<bool> handActiveMatchFinger {handRows, "handActiveMatchFinger", true};
    // With nothing stored it follows `handActiveMatchFinger`, read just before.
    Setting<ActiveFingerColorMode> handActiveColorMode {handRows, "handActiveColorMode",
        ActiveFingerColorMode::finger,
        storedAs::custom(this, &HandsAndCoachSettings::readActiveColorMode,
            &HandsAndCoachSettings::writeActiveColorMode)};
    Setting<bool> handFloatFade {handRows, "handFloatFade", true};
    Setting<double> handFillOpacity {
        handRows, "handFillOpacity", 0.4, storedAs::clamped(0.05, 1.0)};
    Setting<double> handStrokeOpacity {
        handRows, "handStrokeOpacity", 0.6, storedAs::clamped(0.1, 1.0)};
    Setting<Color> handFillColor {handRows, "handFillColor", Color(0, 0, 0, 1)};
    Setting<Color> handStrokeColor {handRows, "handStrokeColor", Color(1, 1, 1, 1)};
    Setting<Color> handActiveColor {handRows, "handActiveColor", Color(0.2, 0.78, 0.31, 1)};
    Setting<PerFingerStyle> handPerFingerStyle {handRows, "handPerFingerStyle",
        PerFingerStyle::circle, storedAs::byCode(&PerFingerStyles::rawValue, [](long long code) {
            return code == 1 ? PerFingerStyle::circle : PerFingerStyle::fill;
        })};
    Setting<bool> showHandsOverlay {handRows, "showHandsOverlay", true};
    Setting<bool> handExtendBelow {handRows, "handExtendBelow", true};
    // The three letter options exclude each other (all three may be off); the table's rule
    // loads them.
    Setting<bool> handSeeThroughLetters {
        handRows, "handSeeThroughLetters", false, storedAs::byTableRule<bool>()};
    Setting<bool> showPressedKeyOnTop {
        handRows, "showPressedKeyOnTop", true, storedAs::byTableRule<bool>()};
    Setting<bool> showLetterOnFingertip {
        handRows, "showLetterOnFingertip", false, storedAs::byTableRule<bool>()};
    Setting<bool> anticipateNextKey {handRows, "anticipateNextKey", true};
    Setting<bool> homeRowCoachEnabled {handRows, "homeRowCoachEnabled", true};

private:
    void readActiveColorMode(SettingsIO &io);
    void writeActiveColorMode(SettingsIO &io);
    // Of several letter options stored on (an older store), the one loaded last wins.
    void readLetterOptions(SettingsIO &io);
};

} // namespace fingora
