#pragma once
// A small tree of drawn elements for the speed counter's views (the card, the pill, the share
// card, the previews and the hint): texts, symbols, dots and bars in rows and columns with
// spacing, flexible spacers, first-baseline or centred rows, padding, fixed widths and rounded
// backgrounds, and buttons. A view builds the tree from the state at each refresh, measures it,
// places it and paints it; the buttons' frames are its hit areas.

#include "model/renderer/Color.h"

#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace fingora {

class SceneNode;
using SceneRef = std::shared_ptr<SceneNode>;

class SceneNode {
public:
    virtual ~SceneNode() = default;

    // The size for a proposed width (none: as wide as the content asks). Children are measured
    // here, so `place` can follow.
    virtual QSizeF measure(std::optional<double> width) = 0;
    // Distance from the top to the first text baseline; the bottom edge where there is no text.
    virtual double firstBaseline() const { return m_size.height(); }
    virtual void place(const QRectF &rect) { m_frame = rect; }
    virtual void paint(QPainter &painter) const = 0;
    // Visits this node, then its children.
    virtual void visit(const std::function<void(const SceneNode &)> &fn) const { fn(*this); }
    // A flexible spacer takes what is left in a row.
    virtual std::optional<double> spacerMinimum() const { return std::nullopt; }

    QSizeF size() const { return m_size; }
    QRectF frame() const { return m_frame; }

    // A button's action, tooltip and the key by which the view knows the pointer is over it.
    std::function<void()> action;
    QString tooltip;
    QString hoverKey;
    // What tests and the gallery look for ("speed", "tab.test", a symbol's name, ...).
    QString tag;
    // A text's words.
    QString textContent;

protected:
    QSizeF m_size;
    QRectF m_frame;
};

namespace Scene {

enum class RowAlignment { center, firstBaseline };

// Text in one colour, or in a gradient of colours from the leading to the trailing edge.
// `minimumScale` below 1 lets a row squeeze the text down to that scale when space is short.
SceneRef text(const QString &text, const QFont &font, const QList<Color> &fill,
    double opacity = 1, double minimumScale = 1);
inline SceneRef text(const QString &s, const QFont &font, const Color &color, double opacity = 1)
{
    return text(s, font, QList<Color> {color}, opacity);
}
// Text broken into lines no wider than `maxWidth`, leading-aligned.
SceneRef wrappedText(const QString &text, const QFont &font, const Color &color, double maxWidth);
// A symbol `pointSize` high, centred in `box` (a square of the point size when empty).
SceneRef symbol(const QString &name, double pointSize, const Color &color, QSizeF box = {});
SceneRef circle(double diameter, const Color &color);
SceneRef roundedBar(QSizeF size, double radius, const Color &color);
// A bar `height` high across the width it is offered.
SceneRef hairline(double height, const Color &color);
SceneRef spacer(double minimum = 0);
SceneRef row(double spacing, RowAlignment alignment, std::vector<SceneRef> children);
// Leading-aligned.
SceneRef column(double spacing, std::vector<SceneRef> children);
SceneRef padded(SceneRef child, QMarginsF margins);
inline SceneRef padded(SceneRef child, double h, double v)
{
    return padded(std::move(child), QMarginsF(h, v, h, v));
}
// Exactly `width` wide; the child leading-aligned or centred.
SceneRef fixedWidth(SceneRef child, double width, bool centred = false);
// At least `width` wide, the child aligned to the trailing edge.
SceneRef minWidthTrailing(SceneRef child, double width);

struct Shape {
    // A radius of half the height or more draws a capsule.
    double radius = 0;
    // The fill from top to bottom (equal: flat); none: no fill.
    std::optional<Color> top;
    std::optional<Color> bottom;
    std::optional<Color> stroke;
    double strokeWidth = 1;
    // A drop shadow of the shape: its colour, blur radius and offset (y down).
    std::optional<Color> shadow;
    double shadowRadius = 0;
    QPointF shadowOffset;
};
// The child over a rounded shape filling its frame, the shape's outline drawn over both.
SceneRef background(SceneRef child, Shape shape);
// The child as a plain button: the whole frame takes the click.
SceneRef button(SceneRef child, std::function<void()> action, const QString &tooltip = {},
    const QString &hoverKey = {});
SceneRef tagged(SceneRef node, const QString &tag);

// Measures `root` (for `width`, or as it asks), places it at the origin and returns its size.
QSizeF layout(SceneNode &root, std::optional<double> width = std::nullopt);
// The deepest button whose frame holds `point`, or none.
const SceneNode *buttonAt(const SceneNode &root, QPointF point);
// The first node with `tag` (depth first), or none.
const SceneNode *find(const SceneNode &root, const QString &tag);

} // namespace Scene

} // namespace fingora
