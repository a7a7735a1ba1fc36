#include "ui/hub/TextLines.h"

#include <QTextLayout>

#include <algorithm>

namespace fingora::TextLines {

double breakLines(QTextLayout &layout, double width, double lineSpacing)
{
    layout.beginLayout();
    double y = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, y));
        y += line.height() + lineSpacing;
    }
    layout.endLayout();
    return std::max(0.0, y - lineSpacing);
}

} // namespace fingora::TextLines
