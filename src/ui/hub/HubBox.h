#pragma once
// A row or column of a practice screen's elements with its padding and a drawn background
// (capsules, cards, tiles), which may also be a plain button: the whole background shape takes
// the clicks, and the pointer over it is reported for hover effects.

#include "model/renderer/Color.h"
#include "ui/hub/HubRefresh.h"

#include <QBoxLayout>
#include <QPainterPath>
#include <QWidget>

#include <functional>
#include <optional>

namespace fingora {

class HubBox : public QWidget, public HubRefreshable {
    Q_OBJECT
public:
    enum class Shape { none, capsule, rounded, circle };

    HubBox(Qt::Orientation orientation, double spacing, QWidget *parent = nullptr);

    QBoxLayout *box() const { return m_layout; }
    void add(QWidget *widget, int stretch = 0, Qt::Alignment alignment = {});
    void addSpacing(double points);
    void addStretch(int stretch = 1);
    void setPadding(double left, double top, double right, double bottom);
    void setPadding(double horizontal, double vertical)
    {
        setPadding(horizontal, vertical, horizontal, vertical);
    }

    void setShape(Shape shape, double radius = 0);
    // The background: a fill, then a stroke of the shape's edge drawn inside it.
    void setFill(std::function<Color()> fill);
    // The fill as it is drawn now (clear without one).
    Color fillColor() const { return m_fill ? m_fill() : Color(0, 0, 0, 0); }
    void setStroke(std::function<Color()> stroke, double width);
    // Anything else drawn behind the children, over the fill and under the stroke.
    void setPainter(std::function<void(QPainter &, const QRectF &, const QPainterPath &)> painter);
    QPainterPath shapePath() const;

    // Makes the box a plain button; an empty action makes it inert again.
    void setAction(std::function<void()> action);
    void setEnabledAction(bool enabled) { m_actionEnabled = enabled; }
    bool hovering() const { return m_hovering; }
    std::function<void(bool)> onHover;
    // Runs the action as a click would (tests, keyboard-free drivers).
    void click();

    void refresh() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QBoxLayout *m_layout;
    Shape m_shape = Shape::none;
    double m_radius = 0;
    std::function<Color()> m_fill;
    std::function<Color()> m_stroke;
    double m_strokeWidth = 0;
    std::function<void(QPainter &, const QRectF &, const QPainterPath &)> m_painter;
    std::function<void()> m_action;
    bool m_actionEnabled = true;
    bool m_pressed = false;
    bool m_hovering = false;
};

} // namespace fingora
