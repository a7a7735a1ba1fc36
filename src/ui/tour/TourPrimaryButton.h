#pragma once
// The tour's forward button. Ready, it is the orange keycap with an arrow; not ready, a muted
// capsule that still takes the click (the caller decides what a click means then). A disabled
// ready button is drawn faint.

#include "ui/renderer/BuyKeyButton.h"

#include <functional>

namespace fingora {

class TourPrimaryButton : public BuyKeyButton {
public:
    TourPrimaryButton(const QString &title, bool ready, std::function<void()> action,
        QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setReady(bool ready);
    bool isReady() const { return m_ready; }
    QString title() const { return m_title; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void refresh();

    QString m_title;
    bool m_ready;
};

} // namespace fingora
