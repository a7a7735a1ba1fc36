#pragma once
// The dark bubble with a key's help text, shown above the key the pointer rests on. Its sizes
// are fixed points, independent of the keyboard's scale. The text keeps its natural size: short
// texts stay on one line, longer ones wrap between words, and only the first two lines are
// shown, each whole (a single word wider than the bubble ends in an ellipsis).

#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace fingora {

struct ShortcutTooltipBubble {
    QString text;

    // Texts wrap at this width.
    static constexpr double maxTextWidth = 220;
    static constexpr int maxLines = 2;
    static constexpr double paddingX = 9;
    static constexpr double paddingY = 6;

    // The lines the bubble shows, in order (at most two; the rest of a longer text is left out).
    QStringList lines() const;
    // The bubble's outline (without its shadow) with its top-centre at `anchor`.
    QRectF rect(QPointF topCentre) const;
    // Room the shadow needs around the outline.
    static constexpr double shadowMargin = 20;
    void paint(QPainter &painter, QPointF topCentre) const;
};

} // namespace fingora
