#pragma once
// The settings window's slider in the small size: a thin track, filled in the tint up to the
// knob, and a white knob that follows the pointer. It reads its value from a function at every
// redraw and reports every position the pointer gives it; with a step it reports only the
// stops (the grid k × step inside the range).

#include <QColor>
#include <QWidget>

#include <functional>

namespace fingora {

class KitSlider : public QWidget {
public:
    KitSlider(std::function<double()> value, std::function<void(double)> write, double lower,
        double upper, double step = 0, QWidget *parent = nullptr);

    void setTint(const QColor &tint);
    // The track beyond the knob; faint white by default, for a dark ground.
    void setTrackColor(const QColor &color);
    // The value the slider reports for a pointer at `x` (widget coordinates).
    double valueAt(double x) const;
    // Where the knob's centre stands for `value`.
    double positionOf(double value) const;

    QSize sizeHint() const override { return {120, 20}; }
    QSize minimumSizeHint() const override { return {40, 20}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    std::function<double()> m_value;
    std::function<void(double)> m_write;
    double m_lower;
    double m_upper;
    double m_step;
    QColor m_tint;
    QColor m_track;
};

} // namespace fingora
