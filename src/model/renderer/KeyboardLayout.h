#pragma once
// Where everything of a keyboard view sits, in points from the top-left of the view: the rows
// and each key, the ISO Enter over the two "RETURN" spacers, the typing bar's area, the chassis
// and the pop-up Backspace. Every row is 14.5 key units, 692 × scale points, wide.

#include "model/renderer/KeyDef.h"
#include "model/renderer/KeyboardRowTables.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace fingora {

struct MacKeyboardView;

enum class KeyboardRowKind { function, number, top, home, bottom, space, popUpBackspace };

struct PlacedKey {
    KeyboardRowKind row = KeyboardRowKind::top;
    // Position in its row's table.
    int index = 0;
    // The key as its view receives it (relabelled, fn-adjusted).
    KeyDef key;
    // The key's slot: its width spans the gaps it covers, its height is one key unit (half of
    // one on the function row).
    QRectF frame;

    bool operator==(const PlacedKey &) const = default;
};

struct KeyboardLayout {
    // The whole view, chassis and outer padding included.
    QSizeF size;
    // The chassis, behind the padded rows.
    QRectF chassis;
    // The stack of rows, without the room left below it for the side walls of raised keys.
    QRectF rows;
    // The rows plus that room; on the raised looks the keys are clipped to it.
    QRectF keyArea;
    double keyAreaCornerRadius = 0;
    QList<PlacedKey> keys;
    // The L-shaped ISO Enter (two rows high, one unit wide) on the ISO and JIS forms.
    std::optional<QRectF> enterKey;
    // The top and home rows, over which the typing bar is centred.
    QRectF typingBarArea;
    // The pop-up Backspace, when the number row is hidden.
    std::optional<PlacedKey> popUpBackspace;

    static KeyboardLayout of(const MacKeyboardView &view);

    // A key of w units is w key units plus the gaps it spans wide.
    static double keyWidth(double units, double scale);
    // The function-row keys span the gaps only above one unit.
    static double functionKeyWidth(double units, double scale);
    // The sum of the key widths plus the gaps between the keys.
    static double rowWidth(const KeyRow &row, double scale, bool functionRow = false);

    // The first placed key with this canonical name, if any.
    const PlacedKey *find(const QString &normalizedKey) const;

    bool operator==(const KeyboardLayout &) const = default;
};

} // namespace fingora
