#pragma once
// A slim scroll bar drawn by hand for the program's dark and light surfaces: no arrows and no
// track, a rounded thumb that brightens while the pointer is over it or drags it. A press on the
// thumb drags it, a press beside it pages towards the press; the wheel scrolls as usual.

#include "ui/kit/Animator.h"

#include <QColor>
#include <QScrollBar>

class QAbstractScrollArea;

namespace fingora {

class ThinScrollBar : public QScrollBar {
public:
    static constexpr int thickness = 10;
    static constexpr int inset = 2;
    static constexpr int minimumThumb = 30;

    // `ink` is the thumb's colour at rest; under the pointer it grows more opaque.
    explicit ThinScrollBar(Qt::Orientation orientation, QColor ink = QColor(255, 255, 255, 56),
        QWidget *parent = nullptr);

    // Puts thin bars on both edges of `area`.
    static void install(QAbstractScrollArea &area, QColor ink = QColor(255, 255, 255, 56));

    // Where the thumb lies, in the bar's own coordinates.
    QRectF thumbRect() const;
    double hoverAmount() const { return m_hover.value(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    double along(QPointF point) const;
    double trackLength() const;
    double thumbLength() const;
    void lightUp(bool lit);

    QColor m_ink;
    Animator m_hover {0};
    bool m_dragging = false;
    double m_grab = 0;
};

} // namespace fingora
