#pragma once
// Records what a widget is asked to repaint, one region per paint, in order; install it as the
// widget's event filter. And how a repaint compares with the change it is for.

#include <QEvent>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

#include <algorithm>

namespace fingora::testing {

class PaintLog : public QObject {
public:
    QList<QRegion> regions;

    // Everything asked since the regions were last cleared.
    QRegion asked() const
    {
        QRegion all;
        for (const QRegion &r : regions)
            all |= r;
        return all;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent *>(event)->region());
        return QObject::eventFilter(watched, event);
    }
};

// The pixels that changed between two pictures of a widget (same size, one pixel a point), how
// many of them a repaint left out (stale on screen), and the repaint's own area.
struct RepaintMeasure {
    qint64 changed = 0;
    qint64 missed = 0;
    qint64 repainted = 0;

    RepaintMeasure &operator+=(const RepaintMeasure &o)
    {
        changed += o.changed;
        missed += o.missed;
        repainted += o.repainted;
        return *this;
    }
};

inline RepaintMeasure measureRepaint(const QImage &before, const QImage &after, const QRegion &asked)
{
    RepaintMeasure m;
    for (const QRect &r : asked)
        m.repainted += qint64(r.width()) * r.height();
    const QImage a = before.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = after.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        const auto *x0 = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *x1 = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            if (x0[x] == x1[x])
                continue;
            ++m.changed;
            m.missed += !asked.contains(QPoint(x, y));
        }
    }
    return m;
}

} // namespace fingora::testing
