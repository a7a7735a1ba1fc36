#pragma once
// The tray icon: a small keycap seen slightly from above, with the bolt cut out of its top.
// Drawn on demand at whatever size the tray asks for. Its shapes differ only in opacity, so it
// comes in one ink per panel: dark ink for a light panel, light ink for a dark one.

#include <QIcon>
#include <QImage>
#include <QPainterPath>

namespace fingora {

class MenuBarIcon {
public:
    // The panel the icon sits on.
    enum class Variant { light, dark };

    // The side of the drawing, in points.
    static constexpr double side = 18.0;

    MenuBarIcon() = delete;

    // The tray icon; every size is drawn fresh from the shapes.
    static QIcon make(Variant variant);
    // The icon as a square picture `pixels` wide, on a transparent background.
    static QImage image(Variant variant, int pixels);
    // Paints the icon into the 18 x 18 point square at the origin of `painter`'s (y-down)
    // coordinates.
    static void draw(QPainter &painter, Variant variant);

private:
    // The bolt outline inside `rect`, in y-up coordinates.
    static QPainterPath bolt(const QRectF &rect);
};

} // namespace fingora
