#pragma once
// The small pill that shows what the user has just typed, laid over the middle of the keyboard.
// Its opacity setting fades only the pill's fill and border, never the text or the caret.

#include "model/renderer/Color.h"
#include "model/renderer/KeyboardTheme.h"

#include <QString>

namespace fingora {

struct OverlayTypingBar {
    QString text;
    double scale = 1;
    double opacity = 1;
    bool showCursor = false;
    KeyboardTheme keyboardTheme = KeyboardTheme::dark;

    bool isLight() const { return keyboardTheme == KeyboardTheme::light; }
    bool showsPlaceholder() const { return text.isEmpty(); }
    // The typed text, or the localised placeholder while nothing was typed.
    QString displayText() const;
    // Italic at 45 % for the placeholder, full for typed text.
    Color textColor() const;
    double fontSize() const { return 13 * scale; }
    // The text never grows wider; a longer text shows its end.
    double maxTextWidth() const { return 360 * scale; }
    Color cursorColor() const { return isLight() ? Color::gray(0.0) : Color::gray(1.0); }
    // The caret keeps its own size whatever the scale.
    static constexpr double cursorWidth = 1.5;
    static constexpr double cursorHeight = 16;
    static constexpr double cursorOpacity = 0.7;
    static constexpr double cursorBlinkSeconds = 0.53;
    double horizontalPadding() const { return 8 * scale; }
    double verticalPadding() const { return 3 * scale; }
    double cornerRadius() const { return 6 * scale; }
    Color fillColor() const;
    Color borderColor() const;
    static constexpr double borderWidth = 1;

    bool operator==(const OverlayTypingBar &) const = default;
};

} // namespace fingora
