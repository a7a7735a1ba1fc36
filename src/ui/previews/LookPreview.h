#pragma once
// Four home keys (A, S, D, F) drawn by the overlay keyboard's own key painter in one keyboard
// look, with the user's colours, theme, legend colour, highlight, custom design and glass
// settings: a true sample of the overlay, not a drawing of its own. The look tile frames one
// above its title and selects its look on a click.

#include "model/keymodel/FingerMapping.h"
#include "model/renderer/KeyboardLook.h"
#include "model/renderer/MacKeyView.h"

#include <QList>
#include <QRectF>

class QPainter;

namespace fingora {

class AppState;

struct KeyboardLookPreview {
    KeyboardLook look = KeyboardLook::flat;
    // Every field but the key, its finger, size and look, as the settings give them.
    MacKeyView base;
    FingerMapping fingers;

    // `backdrop`: what the keys are drawn over (none: the keyboard's panel in the theme), so
    // their legends stand out from the keys as they are seen there.
    static KeyboardLookPreview make(
        KeyboardLook look, const AppState &state, std::optional<Color> backdrop = std::nullopt);
    // The four keys, unlit, labelled as they stand (not by the layout).
    static const QList<KeyDef> &keys();
    // Room below the row for the key walls of the raised looks, at scale 1.
    static double depthAllowance(KeyboardLook look);
    // The smaller of w / 188 and h / (44 + depth), at least 0.1.
    static double scaleFor(KeyboardLook look, QSizeF size);

    QList<MacKeyView> keyViews(double scale) const;
    // Each key's frame for an area `r`, in key order.
    QList<QRectF> keyFrames(const QRectF &r) const;
    void paint(QPainter &p, const QRectF &r) const;
};

} // namespace fingora
