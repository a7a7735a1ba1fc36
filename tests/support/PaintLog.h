#pragma once
// Records what a widget is asked to repaint, one region per paint, in order; install it as the
// widget's event filter.

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

namespace fingora::testing {

class PaintLog : public QObject {
public:
    QList<QRegion> regions;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent *>(event)->region());
        return QObject::eventFilter(watched, event);
    }
};

} // namespace fingora::testing
