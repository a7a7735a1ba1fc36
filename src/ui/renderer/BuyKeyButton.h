#pragma once
// A push button drawn as a raised orange keycap (`BuyKeyFace`): the face lifts a little while
// the pointer is over it and sinks onto its wall while the button is held down, moving between
// the two with a short ease-out on the shared frame clock (at once when motion is reduced).
// The widget leaves room around the keycap for the lifted face and the wall's shadow; only the
// keycap itself takes the pointer.

#include "model/renderer/BuyKeyPalette.h"
#include "ui/kit/Animator.h"
#include "ui/renderer/BuyKeyFace.h"

#include <QAbstractButton>

namespace fingora {

class BuyKeyButton : public QAbstractButton {
public:
    explicit BuyKeyButton(BuyKeyFace face = {}, QWidget *parent = nullptr);

    const BuyKeyFace &face() const { return m_face; }
    void setFace(BuyKeyFace face);

    // What the keycap is drawn for: the pointer is over it, the button is held down.
    BuyKeyInteraction interaction() const { return {m_hovered, isDown()}; }
    // The drawing at this moment: on the way from the previous interaction's look to the
    // current one's while it animates.
    BuyKeyPalette::Look currentLook() const;
    bool isAnimating() const { return m_progress.isAnimating(); }
    // The keycap's resting place inside the widget.
    QRectF keycapFrame() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    // Starts moving toward the look of the interaction now in force, if it changed.
    void follow();
    void applyFace();

    BuyKeyFace m_face;
    bool m_hovered = false;
    bool m_painting = false;
    BuyKeyInteraction m_target;
    BuyKeyPalette::Look m_from;
    BuyKeyPalette::Look m_to;
    // 0 at `m_from`, 1 at `m_to`.
    Animator m_progress {1};
};

} // namespace fingora
