#pragma once
// A keyboard value turned into what gets drawn: the chassis, every key's view value in its
// place, the ISO Enter, the typing bar and the pop-up Backspace. A key press builds a new scene;
// comparing it with the previous one gives the areas to repaint, so keys whose value did not
// change are not redrawn.

#include "model/renderer/EnterKeyView.h"
#include "model/renderer/FunctionKeyView.h"
#include "model/renderer/GlassChassisBackdrop.h"
#include "model/renderer/KeyboardBackdrop.h"
#include "model/renderer/KeyboardLayout.h"
#include "model/renderer/MacKeyView.h"
#include "model/renderer/MacKeyboardView.h"
#include "model/renderer/MetalChassisBackdrop.h"
#include "model/renderer/OverlayTypingBar.h"
#include "model/renderer/RGBBackdrop.h"

#include <QList>
#include <QRectF>

#include <optional>
#include <variant>
#include <vector>

namespace fingora {

struct KeyboardScene {
    using KeyValue = std::variant<MacKeyView, FunctionKeyView>;
    struct Key {
        PlacedKey placed;
        KeyValue value;
        bool operator==(const Key &) const = default;

        bool isLit() const;
        // The key's help text for its hover bubble, if any; none in labels-only display.
        std::optional<QString> helpText() const;
    };
    using Chassis
        = std::variant<GlassChassisBackdrop, RGBBackdrop, MetalChassisBackdrop, KeyboardBackdrop>;

    double scale = 1;
    KeyboardLayout layout;
    Chassis chassis = KeyboardBackdrop {};
    // Function row and the rows below it, each row in table order.
    QList<Key> keys;
    std::optional<EnterKeyView> enter;
    std::optional<Key> popUpBackspace;
    // 1 while Backspace is lit, else 0; fades in over 0.06 s and out over 0.16 s.
    double popUpBackspaceOpacity = 0;
    OverlayTypingBar typingBar;
    // 1 in the over-the-keys mode, else 0, times the keyboard's typing-bar fade.
    double typingBarOpacity = 0;
    // On the raised looks the keys are clipped to the rounded key area.
    bool clipsKeys = false;

    static KeyboardScene build(const MacKeyboardView &view);
    // The scene of `view` built from `previous`, the scene of `previousView`, when the two views
    // differ at most in which keys are lit, which key shows its legend alone and the typed text:
    // the layout, the chassis and the keys that stay as they were are kept, and `changed` gets
    // the keys whose value changed. None when the views differ in anything else.
    static std::optional<KeyboardScene> relit(const KeyboardScene &previous,
        const MacKeyboardView &previousView, const MacKeyboardView &view,
        std::vector<qsizetype> &changed);

    // The area a key may paint into: its slot grown by `overhang`, the farthest its blooms,
    // walls and growth reach (the painter knows how far that is).
    static QRectF paintBounds(const Key &key, double overhang);
    QRectF enterPaintBounds(double overhang) const;
    // Everything to repaint to go from `previous` to this scene; empty when nothing changed.
    QList<QRectF> changedAreas(const KeyboardScene &previous, double overhang) const;
    // Of those, what lies over the keys: the pop-up Backspace and the typing bar.
    QList<QRectF> changedOverlayAreas(const KeyboardScene &previous, double overhang) const;

    bool operator==(const KeyboardScene &) const = default;
};

} // namespace fingora
