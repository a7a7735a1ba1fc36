#pragma once
// The small pictures drawn beside the keyboard settings: each is a value that paints itself into
// the rectangle it is given, so a card, a slider end, a picker tile or the gallery can host it
// (PreviewWidget). None reads a setting: whoever builds one passes what it shows, the layout's
// key labels included, and rebuilds it when that changes.

#include "model/app/AppEnums.h"
#include "model/keymodel/DemoKeyLabels.h"
#include "model/keymodel/KeyboardForm.h"
#include "model/renderer/Color.h"
#include "model/renderer/CustomColorScheme.h"
#include "model/renderer/HotkeyHintStyle.h"
#include "model/renderer/KeyHighlightMode.h"
#include "model/renderer/KeyboardColorMode.h"
#include "model/renderer/KeyboardFrameStyle.h"
#include "model/renderer/KeyboardTheme.h"

#include <QRectF>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QColor;
class QFont;
class QPainter;

namespace fingora {

// The label the layout gives a key, or the key's own name.
QString demoLabel(const DemoKeyLabels::Labels &labels, const QString &key);
// "A", "S", "D", "F" as the layout labels them.
QStringList homeKeyLabels(const DemoKeyLabels::Labels &labels);

// Draws `draw` (in the painter's coordinates) into an offscreen layer over `band` and
// composites it once at the painter's opacity: overlapping shapes are then no more opaque than
// one, and `draw` may erase or mask within its own layer.
void paintThroughLayer(QPainter &p, const QRectF &band, const std::function<void(QPainter &)> &draw);
// Draws through a layer whose right quarter fades out, so a short key row reads as the start
// of a longer keyboard.
void paintFadingRight(QPainter &p, const QRectF &band, const std::function<void(QPainter &)> &draw);
// Centred text over a blurred copy of itself in `shadow`.
void paintShadowedText(QPainter &p, const QRectF &r, const QString &text, const QFont &font,
    const QColor &color, const QColor &shadow, double blur);

// One lit F key with its glow at a highlight strength (the ends of the strength slider).
struct HighlightKeySwatch {
    double strength = 1;
    Color tint = Color(0.4, 0.8, 0.4);
    QString label = QStringLiteral("F");
    void paint(QPainter &p, const QRectF &r) const;
};

// Three rows of six keys at a scale (the ends of the keyboard-size slider); keeps its own size
// whatever it is offered, centred.
struct MiniKeyboardSwatch {
    double scale = 1;
    QSizeF size() const { return {72 * scale, 36 * scale}; }
    void paint(QPainter &p, const QRectF &r) const;
};

// Four rows that tell ANSI, ISO and JIS apart by the Enter key and the space row; no form is
// the automatic card: the detected form with a sparkles badge.
struct KeyboardFormPreview {
    std::optional<KeyboardForm> form;
    KeyboardForm detected = KeyboardForm::ansi;
    Color cap = Color::gray(0.46);
    Color accent = Color(0.34, 0.66, 1.0);
    double s = 2;
    double u = 5;
    // The key block's size for the drawn form.
    QSizeF blockSize() const;
    void paint(QPainter &p, const QRectF &r) const;
};

// The right end of the function row: two keys and the fingerprint sensor or a third key.
struct TouchIDPreview {
    std::optional<bool> present;
    bool detected = false;
    Color cap = Color::gray(0.42);
    Color accent = Color(0.34, 0.66, 1.0);
    void paint(QPainter &p, const QRectF &r) const;
};

// Three keys in a frame ring of a frame style (58 × 24).
struct KeyboardFramePreview {
    KeyboardFrameStyle style = KeyboardFrameStyle::metal;
    bool isLight = false;
    void paint(QPainter &p, const QRectF &r) const;
};

// Three keys on a plate that fills the picture (framed) or hugs them (58 × 24).
struct KeyboardFramePresencePreview {
    bool framed = true;
    bool isLight = false;
    bool glass = false;
    void paint(QPainter &p, const QRectF &r) const;
};

// Four home keys in a theme's neutral colours on its panel.
struct KeyboardThemePreview {
    KeyboardTheme theme = KeyboardTheme::dark;
    QStringList labels = {"A", "S", "D", "F"};
    void paint(QPainter &p, const QRectF &r) const;
};

// Four home keys showing a legend colour choice.
struct KeyLabelColorPreview {
    std::optional<Color> custom;
    KeyboardTheme theme = KeyboardTheme::dark;
    bool matchTint = false;
    QStringList labels = {"A", "S", "D", "F"};
    void paint(QPainter &p, const QRectF &r) const;
};

// Four home keys in the colours a colour mode gives their fingers.
struct KeyboardModePreview {
    KeyboardColorMode mode = KeyboardColorMode::colored;
    std::optional<CustomColorScheme> customScheme;
    QStringList labels = {"A", "S", "D", "F"};
    void paint(QPainter &p, const QRectF &r) const;
};

// Where the typing bar sits: nowhere, above the keyboard or over it.
struct TypingBarPreview {
    TypingBarMode mode = TypingBarMode::off;
    void paint(QPainter &p, const QRectF &r) const;
};

// One enlarged F key lit the way a highlight mode lights it.
struct KeyHighlightPreview {
    KeyHighlightMode mode = KeyHighlightMode::glow;
    Color custom = Color(0.4, 0.8, 0.4);
    double keyW = 26;
    double keyH = 20;
    // The four left home finger colours, shown as stripes in finger mode.
    std::array<Color, 4> asdf;
    QString label = QStringLiteral("F");
    void paint(QPainter &p, const QRectF &r) const;
};

// Two letter rows with the number row above or the space row below, present or not.
struct RowTogglePreview {
    enum class Row { number, space };
    Row row = Row::number;
    bool shown = true;
    QStringList numLabels = {"1", "2", "3", "4"};
    void paint(QPainter &p, const QRectF &r) const;
};

// The function-key row present or absent above the number row.
struct FunctionRowPreview {
    bool showFunctionRow = true;
    QStringList fnLabels = {"esc", "F1", "F2", "F3"};
    QStringList numLabels = {"1", "2", "3", "4"};
    void paint(QPainter &p, const QRectF &r) const;
};

// The bottom row with F lit together with the left (same side) or right (opposite) Shift.
struct OppositeShiftPreview {
    bool opposite = false;
    DemoKeyLabels::Labels labels;
    void paint(QPainter &p, const QRectF &r) const;
};

// S, N and Z with their plain letters or their shortcut hints in a hint look.
struct HotkeyHintPreview {
    bool withHint = true;
    HotkeyHintStyle style = HotkeyHintStyle::normal;
    Color color = Color(0.4, 0.8, 0.4);
    QStringList labels = {"S", "N", "Z"};
    void paint(QPainter &p, const QRectF &r) const;
    // The font a hint line is written in: 7 pt, smaller as far as needed for the whole line to
    // fit `width` (a long name such as "Rückgängig" is shrunk, never cut).
    static QFont lineFont(const QString &line, double width);
    // The room a hint line has on its 28 pt cap.
    static constexpr double lineWidth = 26;
};

// The shortcut section's keyboard card (76 × 38): all keys in column colours with two hands,
// or dark with four shortcut keys lit and a command glyph.
struct ShortcutsModePreview {
    bool shortcutsOnly = false;
    Color accent = Color(0.3, 0.7, 0.95);
    Color keyColor(int row, int col) const;
    void paint(QPainter &p, const QRectF &r) const;
};

// The same card with two keys lit and the hands over it clear or dimmed.
struct DimHandsPreview {
    bool dimmed = false;
    Color accent = Color(0.3, 0.7, 0.95);
    Color keyColor(int row, int col) const;
    void paint(QPainter &p, const QRectF &r) const;
};

} // namespace fingora
