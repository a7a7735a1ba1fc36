#include "model/renderer/KeyboardLookSettings.h"

#include "model/keymodel/Finger.h"
#include "model/renderer/FingerColors.h"
#include "platform/ports/SettingsStore.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace fingora {

namespace {

// The older flag the colour mode came from, still written as a setting of its own.
const QString kLegacyColoredKeyboardKey = QStringLiteral("useColoredKeyboard");
// The back panel colour of an untouched custom design.
const QString kUntouchedPanelColor = QStringLiteral("#1F1F24");

// The stored legends without those that cannot be read (counted in `skipped`); none when the
// text is no JSON object.
std::optional<QMap<QString, KeyLegend>> legendsFromJson(const QByteArray &json, int *skipped)
{
    *skipped = 0;
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    QMap<QString, KeyLegend> legends;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (auto legend = KeyLegend::fromJson(it.value()))
            legends.insert(it.key(), *legend);
        else
            ++*skipped;
    }
    return legends;
}

// A legend JSON cannot carry (a non-finite size) is left out; the others are saved.
QByteArray legendsToJson(const QMap<QString, KeyLegend> &legends)
{
    QJsonObject o;
    for (auto it = legends.cbegin(); it != legends.cend(); ++it) {
        if (const auto json = it.value().toJson())
            o.insert(it.key(), *json);
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

KeyboardLookSettings::KeyboardLookSettings(SettingsGroups &owner)
    : SettingsGroup(owner)
{ }

KeyboardLookSettings::~KeyboardLookSettings() = default;

void KeyboardLookSettings::applyCustomTemplate(CustomKeyboardTemplate t)
{
    const CustomKeyboardTemplates::Palette palette = CustomKeyboardTemplates::palette(t);
    QMap<QString, QString> fingers;
    for (Finger f : Fingers::allCases)
        fingers.insert(QString::number(Fingers::rawValue(f)),
            palette.alpha.value_or(FingerColors::palette()[f].toHex()));
    customFingerColors = fingers;

    QMap<QString, QString> keys;
    if (palette.mod) {
        for (const QString &k : CustomKeyboardTemplates::modifierKeys())
            keys.insert(k, *palette.mod);
    }
    if (palette.enter)
        keys.insert(QStringLiteral("RETURN"), *palette.enter);
    customKeyColors = keys;

    customKeyLegends = palette.legends;
    if (auto panel = Color::fromHex(palette.panel))
        customBackPanelColor = *panel;
    if (auto frame = Color::fromHex(palette.frame))
        customFrameColor = *frame;
    customBorderEnabled = false;
}

void KeyboardLookSettings::applyCustomTemplate(int index)
{
    if (index >= 0 && index < int(CustomKeyboardTemplates::allCases.size()))
        applyCustomTemplate(CustomKeyboardTemplates::allCases[std::size_t(index)]);
}

void KeyboardLookSettings::readColorMode(SettingsIO &io)
{
    std::optional<qint64> stored;
    if (io.present(keyboardColorMode.key()))
        stored = io.integer(keyboardColorMode.key());
    std::optional<bool> legacy;
    if (io.present(kLegacyColoredKeyboardKey))
        legacy = io.boolean(kLegacyColoredKeyboardKey);
    if (const auto mode = KeyboardColorModes::restored(stored, legacy))
        keyboardColorMode = *mode;
}

void KeyboardLookSettings::writeColorMode(SettingsIO &io)
{
    io.store().setInteger(
        keyboardColorMode.key(), KeyboardColorModes::rawValue(keyboardColorMode()));
}

void KeyboardLookSettings::readThemeMode(SettingsIO &io)
{
    if (io.present(keyboardThemeMode.key())) {
        const qint64 mode = io.integer(keyboardThemeMode.key());
        keyboardThemeMode = keyboardThemeMode.limits()->holds(double(mode))
            ? mode
            : keyboardThemeMode.initialValue();
    } else if (io.present(keyboardTheme.key())) {
        keyboardThemeMode = io.integer(keyboardTheme.key()) == 1 ? 2 : 1;
    }
}

void KeyboardLookSettings::readFrameStyle(SettingsIO &io)
{
    const QStringList &keys = keyboardFrameStyle.keys();
    const QString &style = keys[0], &legacyMetal = keys[1], &lastFramed = keys[2];
    keyboardFrameStyle
        = KeyboardFrameStyles::restored(io.string(style), io.store().boolValue(legacyMetal));
    if (keyboardFrameStyle() != KeyboardFrameStyle::none)
        return;
    if (const auto last = KeyboardFrameStyles::restoredLastFramed(io.string(lastFramed)))
        lastFramedStyle = *last;
}

void KeyboardLookSettings::writeFrameStyle(SettingsIO &io)
{
    const QStringList &keys = keyboardFrameStyle.keys();
    const QString &style = keys[0], &legacyMetal = keys[1], &lastFramed = keys[2];
    io.store().setString(style, KeyboardFrameStyles::rawValue(keyboardFrameStyle()));
    io.store().setBool(legacyMetal, keyboardFrameStyle() == KeyboardFrameStyle::metal);
    io.store().setString(lastFramed, KeyboardFrameStyles::rawValue(lastFramedStyle));
}

void KeyboardLookSettings::readLegends(SettingsIO &io)
{
    const QString &key = customKeyLegends.key();
    const auto data = io.store().dataValue(key);
    int skipped = 0;
    const auto legends = data ? legendsFromJson(*data, &skipped) : std::nullopt;
    m_legendsKeptAsStored.reset();
    if (legends) {
        customKeyLegends = *legends;
        // A legend that cannot be read costs only itself, and stays stored until the legends
        // are changed.
        if (skipped > 0)
            m_legendsKeptAsStored = customKeyLegends();
        return;
    }
    customKeyLegends = QMap<QString, KeyLegend> {
        {QStringLiteral("RETURN"), KeyLegend {KeyLegend::Kind::brand, QString(), 1.0, {}}}};
    if (io.stored(key))
        m_legendsKeptAsStored = customKeyLegends();
    if (!customKeyColors().contains(QStringLiteral("RETURN"))) {
        auto colors = customKeyColors();
        colors.insert(QStringLiteral("RETURN"), QStringLiteral("#EE6A35"));
        customKeyColors = colors;
    }
}

void KeyboardLookSettings::writeLegends(SettingsIO &io)
{
    if (m_legendsKeptAsStored && *m_legendsKeptAsStored == customKeyLegends())
        return;
    io.store().setData(customKeyLegends.key(), legendsToJson(customKeyLegends()));
    m_legendsKeptAsStored.reset();
}

void KeyboardLookSettings::readDesign(SettingsIO &io)
{
    // An untouched custom design (no colours, the template's panel, no legends: what a reset
    // leaves) starts from the first ready-made template. Stored legends make it touched, even
    // unreadable ones: a design on the finger-colour template stores neither colours nor another
    // panel, and the legends put on it are the user's.
    const auto rawPanel = io.string(customBackPanelColor.key());
    const auto legendData = io.store().dataValue(customKeyLegends.key());
    int skippedLegends = 0;
    const auto legends = legendData ? legendsFromJson(*legendData, &skippedLegends) : std::nullopt;
    m_legendsKeptAsStored.reset();
    if (customKeyColors().isEmpty() && customFingerColors().isEmpty()
        && (!rawPanel || *rawPanel == kUntouchedPanelColor)
        && (!legendData || (legends && legends->isEmpty() && skippedLegends == 0)))
        applyCustomTemplate(0);
    else
        customKeyLegends.load(io);
}

} // namespace fingora
