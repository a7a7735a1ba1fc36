#pragma once
// Hosts the drawn hands over the keyboard. A new rig value repaints only when it differs from
// the last one, and only where it differs; each hand's picture is kept for when its pose comes
// back, so typing draws a hand only the first time a key shows it. In the colour-cycle mode the
// hues turn once per 8 / speed seconds on the frame clock, unless motion is reduced or the
// overlay is hidden. Takes no pointer input, so the keyboard below keeps its hover help and
// clicks pass on.

#include "model/core/Subscription.h"
#include "model/hands/HandRigView.h"

#include <QImage>
#include <QRegion>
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
    // The canvas as shown now (null before the first paint), and how many hand pictures were
    // drawn so far.
    const QImage &picture() const { return m_canvas; }
    int handsDrawn() const;
    // What the last new rig asked to repaint (in this widget's points).
    const QRegion &lastChangedRegion() const { return m_lastChanged; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool wantsCycle() const;
    void updateCycle();
    // Builds the whole canvas for the rig set last.
    void drawCanvas(double dpr);
    // Builds the canvas again where the rig set last differs from the one shown, and repaints
    // the pixels that changed.
    void redrawChanged();
    // Drops the canvas: the next paint builds it whole.
    void dropCanvas();

    HandRigView m_rig;
    bool m_hasRig = false;
    QImage m_canvas;
    bool m_redrawPending = false;
    QRegion m_lastChanged;
    // The hands' pictures, and what the canvas shows.
    struct Drawn;
    std::unique_ptr<Drawn> m_drawn;
    double m_hueTurns = 0;
    double m_cycleStart = 0;
    QString m_identity;
    int m_tick = 0;
    SubscriptionBag m_profile;
};

} // namespace fingora
