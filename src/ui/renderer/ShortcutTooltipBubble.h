#pragma once
// The dark bubble with a key's help text, shown above the key the pointer rests on. Its sizes
// are fixed points, independent of the keyboard's scale.

#include <QPainter>
#include <QRectF>
#include <QString>

namespace fingora {

struct ShortcutTooltipBubble {
    QString text;

    // The bubble's outline (without its shadow) with its top-centre at `anchor`.
    QRectF rect(QPointF topCentre) const;
    // Room the shadow needs around the outline.
    static constexpr double shadowMargin = 20;
    void paint(QPainter &painter, QPointF topCentre) const;
};

} // namespace fingora
