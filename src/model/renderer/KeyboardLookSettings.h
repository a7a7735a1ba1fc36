#pragma once
// The keyboard's look, where it belongs to no other feature: colour mode and theme, key
// labels, the look and its frame, back panel and glass, the key highlight, the custom design
// with its legends, and the keyboard form and Touch ID key the user may set over the detected
// ones.

#include "model/app/SettingsGroup.h"
#include "model/editor/CustomKeyboardTemplate.h"
#include "model/keymodel/KeyLegend.h"
#include "model/renderer/BackPanelStyle.h"
#include "model/renderer/GlassEngine.h"
#include "model/renderer/HotkeyHintStyle.h"
#include "model/renderer/KeyHighlightMode.h"
#include "model/renderer/KeyLabelColorMode.h"
#include "model/renderer/KeyboardColorMode.h"
#include "model/renderer/KeyboardFrameStyle.h"
#include "model/renderer/KeyboardLook.h"
#include "model/renderer/KeyboardTheme.h"

#include <QMap>
#include <QString>

#include <optional>

namespace fingora {

extern template class Published<Color>;
extern template class Published<KeyboardColorMode>;
extern template class Published<KeyboardTheme>;
extern template class Published<KeyLabelColorMode>;
extern template class Published<KeyboardLook>;
extern template class Published<KeyboardFrameStyle>;
extern template class Published<BackPanelStyle>;
extern template class Published<GlassEngine>;
extern template class Published<KeyHighlightMode>;
extern template class Published<HotkeyHintStyle>;
extern template class Published<QMap<QString, QString>>;
extern template class Published<QMap<QString, KeyLegend>>;

class KeyboardLookSettings : protected SettingsGroup {
    // The state walks the tables.
    friend class AppState;

public:
    explicit KeyboardLookSettings(SettingsGroups &owner);
    ~KeyboardLookSettings();

    // Writes a ready-made design into the custom design (asks for no save).
    void applyCustomTemplate(CustomKeyboardTemplate t);
    void applyCustomTemplate(int index);

protected:
    SettingsTable formRows {*this};
    SettingsTable lookRows {*this, [this](SettingsIO &io) { readDesign(io); }};

public:
    // 0 the detected form, 1 ANSI, 2 ISO, 3 JIS.
    Setting<qint64> keyboardFormOverride {
        formRows, "keyboardFormOverride", 0, storedAs::alwaysCodeIn(0, 3)};
    // 0 as detected, 1 drawn, 2 not drawn.
    Setting<qint64> touchIDOverride {formRows, "touchIDOverride", 0, storedAs::alwaysCodeIn(0, 2)};

    // With nothing stored, the older "useColoredKeyboard" flag gives colored or minimal.
    Setting<KeyboardColorMode> keyboardColorMode {lookRows, "keyboardColorMode",
        KeyboardColorModes::initial,
        storedAs::custom(
            this, &KeyboardLookSettings::readColorMode, &KeyboardLookSettings::writeColorMode)};
    // Derived from the theme mode whenever that is assigned; the reset leaves it to that.
    Setting<KeyboardTheme> keyboardTheme {lookRows, "keyboardTheme", KeyboardThemes::initial,
        storedAs::byCode(&KeyboardThemes::rawValue, &KeyboardThemes::restored), keptByReset};
    // 0 follows the desktop, 1 dark, 2 light. With nothing stored, the stored theme gives it.
    Setting<qint64> keyboardThemeMode {lookRows, "keyboardThemeMode", 1,
        storedAs::within<qint64>(
            0, 2, storedAs::custom(this, &KeyboardLookSettings::readThemeMode))};
    Setting<KeyLabelColorMode> keyLabelColorMode {lookRows, "keyLabelColorMode",
        KeyLabelColorModes::initial,
        storedAs::byCode(&KeyLabelColorModes::rawValue, &KeyLabelColorModes::restored)};
    Setting<Color> keyLabelColorCustom {
        lookRows, "keyLabelColorCustom", Color(0.16, 0.16, 0.16, 1)};
    Setting<KeyboardLook> keyboardLook {lookRows, "keyboardLook", KeyboardLooks::initial,
        storedAs::byCode(&KeyboardLooks::rawValue, &KeyboardLooks::restored)};
    // Stored as its text, with the older metal flag and the last framed style beside it.
    Setting<KeyboardFrameStyle> keyboardFrameStyle {lookRows,
        {QStringLiteral("keyboardFrameStyle"), QStringLiteral("keyboardMetalFrame"),
            QStringLiteral("keyboardFramedStyle")},
        KeyboardFrameStyles::initial,
        storedAs::custom(
            this, &KeyboardLookSettings::readFrameStyle, &KeyboardLookSettings::writeFrameStyle),
        keptByReset};
    // The last style other than none; stored with the frame style.
    KeyboardFrameStyle lastFramedStyle = keyboardFrameStyle.initialValue();
    Setting<BackPanelStyle> keyboardBackPanel {lookRows, "keyboardBackPanel",
        BackPanelStyles::initial,
        storedAs::byCode(&BackPanelStyles::rawValue, &BackPanelStyles::restored), keptByReset};
    Setting<GlassEngine> glassEngine {lookRows, "glassEngine", GlassEngine::clearPane,
        storedAs::byCode(&GlassEngines::rawValue, &GlassEngines::restored)};
    Setting<double> glassSlabTint {lookRows, "glassSlabTint", 0.03, storedAs::clamped(0.0, 0.4)};
    Setting<double> glassKeyFrost {lookRows, "glassKeyFrost", 0.09, storedAs::clamped(0.0, 0.4)};
    Setting<double> glassRim {lookRows, "glassRim", 0.1, storedAs::clamped(0.0, 1.0)};
    Setting<double> glassLegibility {
        lookRows, "glassLegibility", 0.05, storedAs::clamped(0.0, 1.0)};
    Setting<double> glassColorTint {lookRows, "glassColorTint", 0.8, storedAs::clamped(0.0, 1.0)};
    Setting<KeyHighlightMode> keyHighlightMode {lookRows, "keyHighlightMode",
        KeyHighlightModes::initial,
        storedAs::byCode(&KeyHighlightModes::rawValue, &KeyHighlightModes::restored)};
    Setting<Color> keyHighlightColor {lookRows, "keyHighlightColor", Color(0.3, 0.7, 0.95, 1)};
    // The custom design. An untouched one is seeded from the first ready-made template at load
    // (the table's rule, which also loads the legends).
    Setting<QMap<QString, QString>> customFingerColors {lookRows, "customFingerColors", {}};
    Setting<QMap<QString, QString>> customKeyColors {lookRows, "customKeyColors", {}};
    Setting<QMap<QString, KeyLegend>> customKeyLegends {lookRows, "customKeyLegends", {},
        storedAs::byTableRule<QMap<QString, KeyLegend>>(storedAs::custom(
            this, &KeyboardLookSettings::readLegends, &KeyboardLookSettings::writeLegends))};
    Setting<Color> customBorderColor {lookRows, "customBorderColor", Color(1, 1, 1, 0.25)};
    Setting<bool> customBorderEnabled {lookRows, "customBorderEnabled", true};
    Setting<HotkeyHintStyle> hotkeyHintStyle {lookRows, "hotkeyHintStyle",
        HotkeyHintStyles::initial,
        storedAs::byCode(&HotkeyHintStyles::rawValue, &HotkeyHintStyles::restored)};
    Setting<Color> hotkeyHintColor {lookRows, "hotkeyHintColor", Color(0.3, 0.7, 0.95, 1)};
    Setting<Color> customBackPanelColor {
        lookRows, "customBackPanelColor", Color(0.12, 0.12, 0.14, 1)};
    Setting<Color> customFrameColor {lookRows, "customFrameColor", Color(0.8, 0.8, 0.8, 1)};
    Setting<double> rgbSpeed {lookRows, "rgbSpeed", 1.0, storedAs::clamped(0.25, 3.0), keptByReset};

private:
    void readColorMode(SettingsIO &io);
    void writeColorMode(SettingsIO &io);
    void readThemeMode(SettingsIO &io);
    void readFrameStyle(SettingsIO &io);
    void writeFrameStyle(SettingsIO &io);
    void readLegends(SettingsIO &io);
    void writeLegends(SettingsIO &io);
    // An untouched custom design starts from the first ready-made template; any other loads
    // its legends.
    void readDesign(SettingsIO &io);

    // The custom legends as loaded, when the stored set could not be read whole: the stored
    // text is kept until the legends are changed.
    std::optional<QMap<QString, KeyLegend>> m_legendsKeptAsStored;
};

} // namespace fingora
