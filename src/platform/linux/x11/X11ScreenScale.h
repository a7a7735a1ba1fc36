#pragma once
// Between the X server's device pixels and the toolkit's logical pixels, as the toolkit lays
// its screens out: each screen keeps its top left corner and divides the distance from it by
// its own pixel ratio. Without toolkit screens (a program without a GUI) the two are the same.
// Follows screen changes on the main thread; conversions may run on any thread.

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <mutex>
#include <vector>

namespace fingora {

class X11ScreenScale final : public QObject {
    Q_OBJECT
public:
    struct Screen {
        QRectF logical;
        double ratio = 1.0;
        int refreshRate = 0;
    };

    explicit X11ScreenScale(QObject *parent = nullptr);

    QPointF toLogical(QPointF device) const;
    QRectF toLogical(const QRectF &device) const;
    QPointF toDevice(QPointF logical) const;
    QSizeF sizeToDevice(QSizeF logical, QPointF logicalAt) const;
    // The toolkit's screens, the primary one first; empty without toolkit screens.
    std::vector<Screen> screens() const;

private:
    void refresh();
    const Screen *screenAtDevice(QPointF device) const;
    const Screen *screenAtLogical(QPointF logical) const;

    mutable std::mutex m_mutex;
    std::vector<Screen> m_screens;
};

} // namespace fingora
