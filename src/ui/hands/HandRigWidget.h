#pragma once
// Hosts the drawn hands over the keyboard. A new rig value repaints only when it differs from
// the last one; in the colour-cycle mode the hues turn once per 8 / speed seconds on the frame
// clock, unless motion is reduced or the overlay is hidden. Takes no pointer input, so the
// keyboard below keeps its hover help and clicks pass on.

#include "model/core/Subscription.h"
#include "model/hands/HandRigView.h"

#include <QImage>
#include <QWidget>

#include <memory>

namespace fingora {

class FrameClock;

class HandRigWidget : public QWidget {
public:
    explicit HandRigWidget(QWidget *parent = nullptr);
    ~HandRigWidget() override;

    void setRig(const HandRigView &rig);
    const HandRigView &rig() const { return m_rig; }
    // The hue turn drawn now (0 when the colours do not cycle).
    double hueTurns() const { return m_hueTurns; }
    bool isCycling() const { return m_tick != 0; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool wantsCycle() const;
    QImage draw(double dpr);
    void updateCycle();
    // Draws the rig set last and repaints where it differs from the one shown.
    void redrawChanged();

    HandRigView m_rig;
    bool m_hasRig = false;
    QImage m_cache;
    bool m_redrawPending = false;
    // The last few rigs' pictures: a hand goes back to rest after every press.
    struct Drawn;
    std::shared_ptr<Drawn> m_drawn;
    double m_hueTurns = 0;
    double m_cycleStart = 0;
    QString m_identity;
    int m_tick = 0;
    SubscriptionBag m_profile;
};

} // namespace fingora
