#pragma once
// The ready-made custom keyboard designs the user can start from, each as the palette the
// settings state copies into its custom design.

#include "model/keymodel/KeyLegend.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace fingora {

enum class CustomKeyboardTemplate { fingora, midnight, fingers, blank };

namespace CustomKeyboardTemplates {

inline constexpr std::array<CustomKeyboardTemplate, 4> allCases
    = {CustomKeyboardTemplate::fingora, CustomKeyboardTemplate::midnight,
        CustomKeyboardTemplate::fingers, CustomKeyboardTemplate::blank};

struct Palette {
    std::optional<QString> alpha; // every finger, so every key without a key colour
    std::optional<QString> mod; // each of the modifier keys
    std::optional<QString> enter; // the Return key
    QString panel;
    QString frame;
    QMap<QString, KeyLegend> legends;
};

// "fingora", "midnight", "fingers", "blank".
QString rawValue(CustomKeyboardTemplate t);
std::optional<CustomKeyboardTemplate> fromRaw(const QString &raw);
// The product name for fingora, the others in the interface language.
QString title(CustomKeyboardTemplate t);
// Made afresh on every call.
Palette palette(CustomKeyboardTemplate t);
// The keys a template colours as modifiers, for every keyboard form at once.
const QStringList &modifierKeys();

} // namespace CustomKeyboardTemplates

} // namespace fingora
