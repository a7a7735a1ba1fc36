#pragma once
// A one-shot burst of confetti over a widget: the pieces fly out from its centre (flattened,
// sinking 80 points, spinning, fading) once it first shows. It lies over everything in the
// parent given and lets every click through, and deletes itself once the pieces are gone.

#include "model/renderer/Color.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace fingora {

class ConfettiBurst : public QWidget {
    Q_OBJECT
public:
    // Bursts over `anchor`'s centre moved by `offset`, drawn in `layer` (an ancestor of it).
    ConfettiBurst(QWidget *anchor, QWidget *layer, QPointF offset = {}, QList<Color> colors = {},
        int count = 24);
    ~ConfettiBurst() override;

    bool fired() const { return m_fired; }
    // Seconds since the burst, or none before.
    std::optional<double> elapsed() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fire();
    void follow();
    bool tick(double now);

    QPointer<QWidget> m_anchor;
    QPointF m_offset;
    QList<Color> m_colors;
    int m_count;
    bool m_fired = false;
    double m_start = 0;
    double m_now = 0;
    int m_handle = 0;
};

} // namespace fingora
