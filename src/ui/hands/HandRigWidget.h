#pragma once
// Hosts the drawn hands over the keyboard. A new rig value repaints only when it differs from
// the last one, and only where it differs; each hand's picture is kept for when its pose comes
// back, and while the hands stand still the poses of the keys that type text are drawn ahead,
// so typing seldom waits for a hand to be drawn. In the colour-cycle mode the hues turn once
// per 8 / speed seconds on the frame clock, unless motion is reduced or the overlay is hidden;
// a step tints only the fingers again, in the window's next frame. Takes no pointer input, so
// the keyboard below keeps its hover help and clicks pass on.

#include "model/hands/HandRigView.h"
#include "runtime/Subscription.h"
#include "ui/renderer/KeyboardInlay.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <memory>

class QTimer;

namespace fingora {

class FrameClock;
namespace HandRigPainter {
struct HandLook;
struct HandPicture;
} // namespace HandRigPainter

class HandRigWidget : public QWidget, public KeyboardInlay {
public:
    explicit HandRigWidget(QWidget *parent = nullptr);
    ~HandRigWidget() override;

    void setRig(const HandRigView &rig);
    const HandRigView &rig() const { return m_rig; }
    // The opacity the whole canvas is shown at (the overlay's, like the keys beneath).
    void setOpacity(double opacity);
    double opacity() const { return m_opacity; }
    // The hue turn drawn now (0 when the colours do not cycle).
    double hueTurns() const { return m_hueTurns; }
    bool isCycling() const;
    // The colour cycle turns in steps: this many per turn.
    static constexpr int hueSteps = 60;
    // The canvas as shown now (null before the first paint), and how many hand pictures were
    // drawn so far.
    const QImage &picture() const { return m_canvas; }
    int handsDrawn() const;
    // Poses are drawn ahead, off this thread, once the hands have stood still a moment: the
    // keys that type text, so that a first press finds its hand drawn. How many so far, and
    // whether some are still to come.
    int handsDrawnAhead() const;
    bool isDrawingAhead() const;
    // What the last new rig asked to repaint (in this widget's points).
    const QRegion &lastChangedRegion() const { return m_lastChanged; }

    QWidget *inlayWidget() override { return this; }
    void paintInlay(QPainter &painter, const QRegion &region) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool wantsCycle() const;
    void updateCycle();
    void stepCycle();
    // Turns the colours of the canvas shown to the step now, where they lie; false when the
    // canvas must be built whole.
    bool turnShownHues();
    // Builds the whole canvas for the rig set last.
    void drawCanvas(double dpr);
    // Builds the canvas again where the rig set last differs from the one shown, and repaints
    // the pixels that changed.
    void redrawChanged();
    // Runs redrawChanged in the next frame of the animations under way, else on a timer.
    void scheduleRedraw();
    // Drops the canvas: the next paint builds it whole.
    void dropCanvas();
    // Starts the poses drawn ahead over for a new look, and puts them off while the hands move.
    void planAhead();
    // Finds the next pose not drawn yet and draws it off this thread.
    void drawAhead();
    void tookAhead(const HandRigPainter::HandLook &look, const HandRigPainter::HandPicture &picture);

    HandRigView m_rig;
    bool m_hasRig = false;
    double m_opacity = 1;
    QImage m_canvas;
    bool m_redrawPending = false;
    QRegion m_lastChanged;
    // The hands' pictures, and what the canvas shows.
    struct Drawn;
    std::unique_ptr<Drawn> m_drawn;
    double m_hueTurns = 0;
    double m_cycleStart = 0;
    QString m_identity;
    // Steps the colour cycle while it runs, when no frame of the window took the step first.
    QTimer *m_cycle;
    bool m_cycling = false;
    QPointer<QWidget> m_framesOf;
    QTimer *m_ahead;
    // The next of the keys whose poses are drawn ahead, and whether one is being drawn.
    qsizetype m_aheadNext = 0;
    bool m_aheadBusy = false;
    SubscriptionBag m_profile;
};

} // namespace fingora
