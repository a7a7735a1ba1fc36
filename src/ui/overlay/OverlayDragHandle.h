#pragma once
// The grip over the keyboard's top edge by which the overlay is moved while clicks fall through
// the keyboard: a dark capsule with three lines. It moves nothing itself: its presses, drags
// and releases go to the panel of the overlay window it sits in, whose drag logic moves the
// panel and remembers the place. Anywhere else it only changes the cursor.

#include <QWidget>

namespace fingora {

class OverlayPanel;

class OverlayDragHandle : public QWidget {
public:
    static constexpr QSize gripSize {36, 22};

    explicit OverlayDragHandle(QWidget *parent = nullptr);

    QSize sizeHint() const override { return gripSize; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The panel of the overlay window holding the grip; none elsewhere.
    OverlayPanel *panel() const;
};

} // namespace fingora
