#pragma once
// One picture of the gaze question: the still of its answer (0 eyes on the keys, 1 glancing,
// 2 eyes on the screen), cropped to fill a 214-point band. When the answer's clip ships
// ("Onboarding/gaze-loop-N.mp4") it plays over the still, silent and looping; otherwise the
// glancing picture swings between the three stills (0 for 1.1 s, 1 for 0.32 s, 2 for 1.1 s, 1
// for 0.32 s) with 0.26 s cross-fades while it is on screen. Under reduced motion nothing moves.

#include "ui/kit/Animator.h"

#include <QImage>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace fingora {

class TourLoopingVideo;

namespace TourGazePhotos {
// The three stills of "Onboarding/gaze-N.png" among the resources, read once; a missing or
// unreadable file gives an empty image in its place.
const QList<QImage> &frames();
// The three clips "Onboarding/gaze-loop-N.mp4", each none when it does not ship.
const QList<std::optional<QString>> &loops();
// Forgets the stills and clips read, so the next use looks again (tests).
void reset();
} // namespace TourGazePhotos

class TourHabitScene : public QWidget {
public:
    explicit TourHabitScene(int gaze, QWidget *parent = nullptr);

    struct SwingStep {
        int still;
        int holdMs;
    };
    static const QList<SwingStep> &swingScript();

    int gaze() const { return m_gaze; }
    // The still the swing shows now (0 while it does not swing).
    int swing() const { return m_swing; }
    bool isSwinging() const { return m_timer.isActive(); }
    // The answer's clip while it plays over the stills; none without one, or with reduced motion.
    TourLoopingVideo *video() const { return m_video; }
    // Runs the next step of the swing and returns its hold time.
    int stepSwing();
    // The opacities of stills 1 and 2 over still 0, at rest.
    static std::pair<double, double> opacities(int gaze, bool reduceMotion, int swing);

    QSize sizeHint() const override { return {240, 214}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void startSwing();
    void stopSwing();
    // Puts the clip over the stills, or takes it away, as the clip and reduced motion allow.
    void updateVideo();

    int m_gaze;
    int m_swing = 0;
    int m_step = -1;
    Animator m_o1;
    Animator m_o2;
    QTimer m_timer;
    TourLoopingVideo *m_video = nullptr;
};

} // namespace fingora
