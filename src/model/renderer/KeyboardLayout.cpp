#include "model/renderer/KeyboardLayout.h"

#include "model/renderer/MacKeyboardView.h"

namespace fingora {

namespace {

// Padding inside the chassis and around it.
constexpr double innerPadding = 14;
constexpr double outerPadding = 12;
// The pop-up Backspace sits this far left of the top-trailing corner.
constexpr double popUpInsetX = 26;

double bottomRoom(KeyboardLook look, double s)
{
    switch (look) {
    case KeyboardLook::raised3D:
        return 4.5 * s;
    case KeyboardLook::raised3DTall:
        return 7.5 * s;
    case KeyboardLook::flat:
    case KeyboardLook::glass:
        break;
    }
    return 0;
}

} // namespace

double KeyboardLayout::keyWidth(double units, double scale)
{
    if (units <= 0)
        return 0;
    return units * 44 * scale + (units - 1) * 4 * scale;
}

double KeyboardLayout::functionKeyWidth(double units, double scale)
{
    double w = units * 44 * scale;
    if (units > 1)
        w += 4 * scale * (units - 1);
    return w;
}

double KeyboardLayout::rowWidth(const KeyRow &row, double scale, bool functionRow)
{
    double w = 0;
    for (const KeyDef &key : row)
        w += functionRow ? functionKeyWidth(key.width, scale) : keyWidth(key.width, scale);
    if (!row.isEmpty())
        w += (row.size() - 1) * 4 * scale;
    return w;
}

const PlacedKey *KeyboardLayout::find(const QString &normalizedKey) const
{
    for (const PlacedKey &k : keys) {
        if (k.key.normalizedKey == normalizedKey)
            return &k;
    }
    return nullptr;
}

KeyboardLayout KeyboardLayout::of(const MacKeyboardView &view)
{
    const double s = view.scale;
    const double unit = view.keyUnit();
    const double gap = view.keySpacing();
    const double origin = (outerPadding + innerPadding) * s;
    const double contentWidth
        = KeyboardRowTables::rowUnits * unit + (KeyboardRowTables::rowUnits - 1) * gap;

    KeyboardLayout layout;
    double y = origin;
    bool first = true;

    // Rows are centred in the stack; every row is as wide as the stack.
    const auto placeRow = [&](KeyboardRowKind kind, const KeyRow &row, double height,
                              bool functionRow) {
        if (!first)
            y += gap;
        first = false;
        double x = origin + (contentWidth - rowWidth(row, s, functionRow)) / 2;
        for (int i = 0; i < row.size(); ++i) {
            const KeyDef &key = row.at(i);
            const double w = functionRow ? functionKeyWidth(key.width, s) : keyWidth(key.width, s);
            layout.keys.append(PlacedKey {kind, i, key, QRectF(x, y, w, height)});
            x += w + gap;
        }
        y += height;
    };

    const auto rows = view.formRows();
    if (view.showFunctionRow)
        placeRow(KeyboardRowKind::function, view.fnRow(view.functionRow()), unit / 2, true);
    if (view.showNumberRow)
        placeRow(KeyboardRowKind::number, view.relabel(rows.number), unit, false);
    const double topY = first ? y : y + gap;
    placeRow(KeyboardRowKind::top, view.relabel(rows.top), unit, false);
    placeRow(KeyboardRowKind::home, view.relabel(rows.home), unit, false);
    const QRectF pair(origin, topY, contentWidth, y - topY);
    layout.typingBarArea = pair;
    if (view.form != KeyboardForm::ansi)
        layout.enterKey = QRectF(pair.right() - unit, pair.top(), unit, 2 * unit + gap);
    placeRow(KeyboardRowKind::bottom, view.relabel(rows.bottom), unit, false);
    if (view.showSpaceRow)
        placeRow(KeyboardRowKind::space, rows.space, unit, false);

    layout.rows = QRectF(origin, origin, contentWidth, y - origin);
    const double room = bottomRoom(view.keyboardLook, s);
    layout.keyArea = QRectF(origin, origin, contentWidth, y - origin + room);
    layout.keyAreaCornerRadius = KeyboardLooks::isRaised3D(view.keyboardLook) ? 7 * s : 0;
    layout.chassis = layout.keyArea.adjusted(
        -innerPadding * s, -innerPadding * s, innerPadding * s, innerPadding * s);
    layout.size = QSizeF(
        layout.chassis.right() + outerPadding * s, layout.chassis.bottom() + outerPadding * s);

    if (view.hasPopUpBackspace()) {
        const KeyRow row = view.popUpBackspaceRow();
        if (!row.isEmpty()) {
            const double w = rowWidth(row, s, true);
            const QRectF frame(layout.size.width() - w - popUpInsetX * s, view.compactBackspaceY(),
                functionKeyWidth(row.first().width, s), unit / 2);
            layout.popUpBackspace
                = PlacedKey {KeyboardRowKind::popUpBackspace, 0, row.first(), frame};
        }
    }
    return layout;
}

} // namespace fingora
