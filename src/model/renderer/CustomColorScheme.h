#pragma once
// The user's custom keyboard design as the renderer draws it: finger and per-key colours, the
// border, back panel and frame colours, and the custom legends. Built by the settings state from
// its custom settings on every read.

#include "model/keymodel/Finger.h"
#include "model/keymodel/KeyLegend.h"
#include "model/renderer/Color.h"
#include "model/renderer/KeyDef.h"

#include <QHash>
#include <QString>

#include <optional>

namespace fingora {

struct CustomColorScheme {
    // Finger raw value as decimal text ("0" left pinky ... "9" right pinky) -> hex colour.
    QHash<QString, QString> fingerColors;
    // Upper-case key name -> hex colour.
    QHash<QString, QString> keyColors;
    Color borderColor;
    bool borderEnabled = false;
    // The chassis panel, also the metal plate tint.
    Color backPanelColor;
    Color frameColor;
    // Upper-case key name -> legend.
    QHash<QString, KeyLegend> keyLegends;

    // The legend designed for this key, or none.
    std::optional<KeyLegend> legend(const KeyDef &key) const;
    // The key's own colour, else (with a finger) the finger's designed colour, else the standard
    // finger colour; a key without a finger and without its own colour is white 0.4. Entries that
    // are no hex colour count as absent.
    Color backgroundColor(const KeyDef &key, std::optional<Finger> finger) const;
    // The key's own colour alone, when it has one that reads.
    std::optional<Color> keyColor(const KeyDef &key) const;

    bool operator==(const CustomColorScheme &) const = default;
};

} // namespace fingora
