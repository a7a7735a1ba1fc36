#pragma once
// The practice screens' moments of reward and motion, applied to any widget: a springy pop-in, a
// single glint, the chooser rows' rise and hover lift, and the sideways shake of a target card.
// Each plays on the shared frame clock when its widget first comes on screen (pop-in, glint,
// rise) or when asked (shake, hover); none consults the reduce-motion switch.

#include <QWidget>

namespace fingora {

class HubBox;
class MotionEffect;

namespace PracticeEffects {

// The widget's motion effect, installed on first use.
MotionEffect *motion(QWidget *widget);
// Scale 0.01 and transparent, then a spring (response 0.38 s, damping 0.62) to full size after
// `delay` seconds from its first showing.
void popIn(QWidget *widget, double delay);
// One glint sweeping left to right over 0.7 s, `delay` seconds after its first showing.
void shimmerOnce(QWidget *widget, double delay);
// From transparent to opaque with an ease-out over `duration`, starting now.
void fadeIn(QWidget *widget, double duration);
// 12 points low and transparent, then a spring (0.42 s, 0.8) into place after `delay`; the
// pointer over `hoverSource` lifts it by 2 points (ease-out 0.18 s).
void riseIn(QWidget *widget, double delay, HubBox *hoverSource);

} // namespace PracticeEffects

// The sideways shake of a target card: every `step()` makes three swings of up to 6 points over
// 0.35 s and ends at rest.
class Shake {
public:
    explicit Shake(QWidget *widget, double amount = 6, double swings = 3);
    ~Shake();
    Shake(const Shake &) = delete;
    Shake &operator=(const Shake &) = delete;
    void step();
    double offset() const;

private:
    struct State;
    State *m_state;
};

} // namespace fingora
