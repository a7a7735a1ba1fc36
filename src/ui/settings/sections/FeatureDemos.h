#pragma once
// The animated scenes of the placement and visibility features, each built from the demo kit
// and from the current values of the settings it shows: the keyboard shrinking when room is
// short, parking beside a window, stepping out of the caret's way, the window giving up room,
// fading with the typing rhythm, the auto-hide stages, and the see-through hole under the
// pointer. They only draw; the owner hands them new values when the settings change.

#include "model/overlay/PointerApertureStyle.h"
#include "ui/settings/DemoKit.h"

#include <QPointF>

#include <optional>

namespace fingora {

class CompactDemo : public DemoView {
public:
    explicit CompactDemo(double floor, QWidget *parent = nullptr);
    void setFloor(double floor);
    // The keyboard's scale at a pulse value.
    static double scaleAt(double floor, double pulse);

protected:
    void paintScene(QPainter &painter, const QRectF &rect) override;

private:
    double m_floor;
};

class ParkBesideDemo : public DemoView {
public:
    ParkBesideDemo(int side, bool fullScreenWindow, QWidget *parent = nullptr);
    void setSide(int side);
    // The window's and the keyboard's frames on a stage at a pulse value.
    static QRectF windowFrame(const QRectF &stage, int side, bool fullScreenWindow);
    static QRectF keyboardFrame(const QRectF &stage, int side, bool fullScreenWindow, double pulse);

protected:
    void paintScene(QPainter &painter, const QRectF &rect) override;

private:
    int m_side;
    bool m_fullScreenWindow;
};

class DodgeDemo : public DemoView {
public:
    explicit DodgeDemo(QWidget *parent = nullptr);

protected:
    void paintScene(QPainter &painter, const QRectF &rect) override;
};

class MakeRoomDemo : public DemoView {
public:
    explicit MakeRoomDemo(QWidget *parent = nullptr);

protected:
    void paintScene(QPainter &painter, const QRectF &rect) override;
};

class AdaptiveVisibilityDemo : public DemoView {
public:
    AdaptiveVisibilityDemo(bool fadeWhileTyping, double minOpacity, QWidget *parent = nullptr);
    void setValues(bool fadeWhileTyping, double minOpacity);
    // The keyboard's opacity and the caption key at a pulse value (1: typing).
    static double opacityAt(bool fadeWhileTyping, double minOpacity, double pulse);
    static QString captionKeyAt(double pulse);

protected:
    void paintScene(QPainter &painter, const QRectF &rect) override;

private:
    bool m_fadeWhileTyping;
    double m_minOpacity;
};

class AutoHideStagesDemo : public DemoView {
public:
    AutoHideStagesDemo(bool fadesFirst, double minOpacity, QWidget *parent = nullptr);

protected:
    void paintScene(QPainter &painter, const QRectF &rect) override { paintTimeline(painter, rect); }
};

class PointerApertureDemo : public DemoView {
public:
    PointerApertureDemo(const PointerApertureStyle &style, double controlsOpacity, QWidget *parent = nullptr);
    void setValues(const PointerApertureStyle &style, double controlsOpacity);
    // The hole's centre in the keyboard area's unit coordinates.
    QPointF holeCenter() const;
    std::optional<QPointF> hoveredPoint() const { return m_hovered; }
    // The keyboard area (widget coordinates at scale 1).
    QRectF keyboardArea() const;

    QSize sizeHint() const override;

protected:
    void paintScene(QPainter &painter, const QRectF &rect) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    PointerApertureStyle m_style;
    double m_controlsOpacity;
    std::optional<QPointF> m_hovered;
};

} // namespace fingora
