#include "ui/previews/LookPreview.h"

#include "model/app/AppState.h"
#include "model/renderer/DisplayModeInput.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/renderer/SystemColors.h"
#include "ui/renderer/KeyViewPainters.h"

#include <QPainter>

#include <algorithm>

namespace fingora {

KeyboardLookPreview KeyboardLookPreview::make(
    KeyboardLook look, const AppState &state, std::optional<Color> backdrop)
{
    KeyboardLookPreview preview;
    preview.look = look;
    preview.fingers = state.fingerMapping;
    MacKeyView &v = preview.base;
    v.isHighlighted = false;
    v.colorMode = state.keyboardLookSettings().keyboardColorMode();
    v.keyboardTheme = state.keyboardLookSettings().keyboardTheme();
    v.keyLabelColor = state.effectiveKeyLabelColor();
    v.keyLabelColorMode = state.keyboardLookSettings().keyLabelColorMode();
    v.highlightStrength = 1;
    v.baseOpacity = 1;
    v.keyHighlightMode = state.keyboardLookSettings().keyHighlightMode();
    v.keyHighlightColor = state.keyboardLookSettings().keyHighlightColor();
    v.customScheme = DisplayModeInput::customScheme(state);
    v.hotkeyHintStyle = HotkeyHintStyle::glow;
    v.hotkeyHintColor = SystemColors::accent;
    v.keyboardLook = look;
    v.glass = state.glassConfig();
    v.backdrop = backdrop;
    return preview;
}

const QList<KeyDef> &KeyboardLookPreview::keys()
{
    static const QList<KeyDef> list = [] {
        QList<KeyDef> out;
        for (const char *name : {"A", "S", "D", "F"}) {
            KeyDef key;
            key.label = QString::fromLatin1(name);
            key.normalizedKey = key.label;
            key.isHome = true;
            out << key;
        }
        return out;
    }();
    return list;
}

double KeyboardLookPreview::depthAllowance(KeyboardLook look)
{
    switch (look) {
    case KeyboardLook::raised3D:
        return 4.5;
    case KeyboardLook::raised3DTall:
        return 7.5;
    default:
        return 0;
    }
}

double KeyboardLookPreview::scaleFor(KeyboardLook look, QSizeF size)
{
    return std::max(
        std::min(size.width() / 188, size.height() / (44 + depthAllowance(look))), 0.1);
}

QList<MacKeyView> KeyboardLookPreview::keyViews(double scale) const
{
    QList<MacKeyView> views;
    for (const KeyDef &key : keys()) {
        MacKeyView v = base;
        v.keyDef = key;
        v.finger = fingers.finger(key.lookupName());
        v.keyUnit = 44 * scale;
        v.scale = scale;
        v.keyboardLook = look;
        views << v;
    }
    return views;
}

QList<QRectF> KeyboardLookPreview::keyFrames(const QRectF &r) const
{
    const double s = scaleFor(look, r.size());
    const double key = 44 * s;
    const double gap = 4 * s;
    const double rowWidth = 4 * key + 3 * gap;
    const double height = key + depthAllowance(look) * s;
    const double left = r.center().x() - rowWidth / 2;
    const double top = r.center().y() - height / 2;
    QList<QRectF> frames;
    for (int i = 0; i < 4; ++i)
        frames << QRectF(left + i * (key + gap), top, key, key);
    return frames;
}

void KeyboardLookPreview::paint(QPainter &p, const QRectF &r) const
{
    const double s = scaleFor(look, r.size());
    const QList<MacKeyView> views = keyViews(s);
    const QList<QRectF> frames = keyFrames(r);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < views.size(); ++i)
        KeyViewPainters::paint(p, views[i], frames[i]);
    p.restore();
}

} // namespace fingora
