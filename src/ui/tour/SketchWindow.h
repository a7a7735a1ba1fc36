#pragma once
// The desktop's settings window as the tour's permission page and the permission primer draw it:
// a rounded window with a title bar over a body of a sidebar and a pane. Each caller brings its
// own sizes, colours and bar, and draws the sidebar's and pane's contents itself.

#include <QColor>
#include <QRectF>

#include <functional>

class QPainter;

namespace fingora::SketchWindow {

struct Style {
    double radius = 10;
    QColor fill;
    QColor outline;
    double barHeight = 24;
    double bodyHeight = 0;
    double sidebarWidth = 0;
};

struct Layout {
    QRectF bar;
    QRectF body;
    QRectF side;
    // The body right of the sidebar.
    QRectF pane;
};

// Lays the window out in `bounds` (inset half a point, so that its outline is sharp), fills it,
// calls `inside` with its parts under the window's rounded clip, and draws its outline.
void paint(QPainter &p, const QRectF &bounds, const Style &style,
    const std::function<void(const Layout &)> &inside);

} // namespace fingora::SketchWindow
