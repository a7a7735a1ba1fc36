#pragma once
// Hosts the fingers-only display mode: rebuilt from each new input and repainted when the mode's
// value changed. A finger's circle springs when it lights or goes out, and the badge grows or
// shrinks when key feedback is switched on or off.

#include "model/renderer/FingersOnlyView.h"
#include "ui/kit/Animator.h"

#include <QWidget>

#include <array>
#include <memory>

namespace fingora {

class FingersOnlyWidget : public QWidget {
public:
    explicit FingersOnlyWidget(QWidget *parent = nullptr);

    void setInput(const DisplayModeInput &input);
    const FingersOnlyView &view() const { return m_view; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FingersOnlyView m_view;
    bool m_first = true;
    std::array<std::unique_ptr<Animator>, 10> m_lit;
    Animator m_badgeWidth {1};
};

} // namespace fingora
