#include "model/settings/DemoLayout.h"

#include <algorithm>

namespace fingora::DemoLayout {

double lineWidth(int index)
{
    static const double widths[] = {34, 26, 40, 30, 22};
    return widths[((index % 5) + 5) % 5];
}

QList<QRectF> windowLines(const QRectF &frame, int lines)
{
    QList<QRectF> out;
    double y = frame.top() + windowTitleBarHeight + 4;
    for (int i = 0; i < lines; ++i) {
        out << QRectF(frame.left() + 5, y, lineWidth(i), 2.5);
        y += 2.5 + 3.5;
    }
    return out;
}

QSizeF keyboardSize(int rows, double width)
{
    const int n = std::max(rows, 1);
    return {width, n * 4 + (n - 1) * 1.5 + 6};
}

QList<QRectF> keyboardKeys(int rows, double width)
{
    const int n = std::max(rows, 1);
    const double inner = width - 6;
    QList<QRectF> keys;
    for (int r = 0; r < n; ++r) {
        const double y = 3 + r * (4 + 1.5);
        const bool last = r == n - 1;
        const int count = last ? 3 : 9;
        // Keys at most 5 pt wide; the space bar takes what its row leaves.
        const double keyWidth = std::min(5.0, (inner - (count - 1) * 1.5) / count);
        const double space = last ? inner - 2 * keyWidth - 2 * 1.5 : keyWidth;
        const double rowWidth = last ? inner : count * keyWidth + (count - 1) * 1.5;
        double x = 3 + (inner - rowWidth) / 2;
        for (int k = 0; k < count; ++k) {
            const double w = (last && k == 1) ? space : keyWidth;
            keys << QRectF(x, y, w, 4);
            x += w + 1.5;
        }
    }
    return keys;
}

TimelinePhase timelinePhase(int phase, bool fadesFirst, double minOpacity)
{
    switch (phase) {
    case 0:
        return {1.3, 1.0, QStringLiteral("demo.typing")};
    case 1:
        return fadesFirst ? TimelinePhase {1.1, minOpacity, QStringLiteral("demo.dimmed")}
                          : TimelinePhase {1.1, 1.0, QStringLiteral("demo.paused")};
    default:
        return {0.7, 0.0, QStringLiteral("demo.hidden")};
    }
}

} // namespace fingora::DemoLayout
