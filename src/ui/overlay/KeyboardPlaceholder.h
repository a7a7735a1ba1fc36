#pragma once
// Stands in the keyboard slot of the overlay until a keyboard view is hosted there: a plain dark
// plate of the keyboard's size at the overlay scale, naming the display mode it stands for.

#include "model/overlay/OverlayContentLayout.h"

#include <QWidget>

namespace fingora {

class KeyboardPlaceholder : public QWidget {
public:
    explicit KeyboardPlaceholder(QWidget *parent = nullptr);

    void setScale(double scale);
    void setView(OverlayContentLayout::KeyboardView view);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_scale = 1.0;
    OverlayContentLayout::KeyboardView m_view = OverlayContentLayout::KeyboardView::hands;
};

} // namespace fingora
