#include "model/renderer/OverlayTypingBar.h"

#include "model/keymodel/L10n.h"
#include "model/renderer/SystemColors.h"

namespace fingora {

QString OverlayTypingBar::displayText() const
{
    if (showsPlaceholder())
        return L10n::shared().string(QStringLiteral("typingbar.placeholder"));
    return text;
}

Color OverlayTypingBar::textColor() const
{
    const Color base = isLight() ? Color::gray(0.18) : Color::gray(1.0);
    return showsPlaceholder() ? withOpacity(base, 0.45) : base;
}

Color OverlayTypingBar::fillColor() const
{
    return isLight() ? Color::gray(0.97, opacity * 0.85) : Color::gray(0.0, opacity * 0.85);
}

Color OverlayTypingBar::borderColor() const
{
    return isLight() ? Color::gray(0.0, opacity * 0.25) : Color::gray(1.0, opacity * 0.25);
}

} // namespace fingora
