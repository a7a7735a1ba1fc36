#pragma once
// The settings window's switch: a 46 × 26 capsule, green with its knob at the right when on,
// grey with the knob at the left when off. A click anywhere on the capsule flips the bound
// value; the knob slides and the colours change with a short spring (also when the value
// changes elsewhere). No hover effect.

#include "ui/kit/Animator.h"
#include "ui/settings/Binding.h"

#include <QWidget>

namespace fingora {

class RefreshHub;

class BrightToggle : public QWidget {
public:
    BrightToggle(RefreshHub &hub, Binding<bool> isOn, QWidget *parent = nullptr);

    bool isOn() const { return m_isOn.get(); }
    // 0 off, 1 on; in between while sliding.
    double knobPosition() const { return m_knob.value(); }
    // Follows the bound value.
    void sync();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Binding<bool> m_isOn;
    Animator m_knob;
};

} // namespace fingora
