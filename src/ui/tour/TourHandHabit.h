#pragma once
// One habit of the hands question played as drawn hands over a small keyboard of a sandbox of
// its own: the moving habit (the whole hand travels, the index finger presses) or the home habit
// (the key's finger reaches out and back). Each key lights while it is pressed; a caption names
// the habit. Under reduced motion, or with a fixed sample time, the hands stand still.

#include "runtime/Subscription.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace fingora {

class AppState;
class HandRigWidget;
class HandsOverlayWidget;
class KeyboardLayoutSource;
class Scheduler;

class TourHandHabit : public QWidget {
public:
    // Lights a key on the sandbox (none: nothing lit).
    using Press = std::function<void(const std::optional<QString> &key)>;

    TourHandHabit(bool moving, bool reduceMotion, std::optional<double> sampleTime,
        AppState &sandbox, Press press, const KeyboardLayoutSource &layout, Scheduler &scheduler,
        QWidget *parent = nullptr);
    ~TourHandHabit() override;

    static QString caption(bool moving);
    // The moment shown: the fixed sample, 1.48 s under reduced motion, else the time since the
    // view was first shown.
    double sampleSeconds() const;
    std::optional<QString> pressedKey() const { return m_pressed; }
    HandRigWidget *demoHands() const { return m_rig; }
    void redraw();

    QSize sizeHint() const override { return {320, 135 + 3 + 23}; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_moving;
    bool m_reduceMotion;
    std::optional<double> m_sampleTime;
    AppState &m_sandbox;
    Press m_press;
    const KeyboardLayoutSource &m_layout;
    HandsOverlayWidget *m_keyboard;
    HandRigWidget *m_rig;
    QElapsedTimer m_started;
    QTimer m_timer;
    std::optional<QString> m_pressed;
    bool m_pressedSent = false;
};

} // namespace fingora
