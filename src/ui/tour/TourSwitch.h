#pragma once
// The tour's labelled switch: the label, then a small capsule that is accent-filled with its
// knob at the right when on. A click anywhere flips it; the owner writes the setting and sets
// the shown value back.

#include <QAbstractButton>

#include <functional>

namespace fingora {

class TourSwitch : public QAbstractButton {
public:
    TourSwitch(const QString &label, double fontSize, std::function<void(bool)> toggled,
        QWidget *parent = nullptr);

    void setOn(bool on);
    bool isOn() const { return m_on; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_fontSize;
    bool m_on = false;
};

} // namespace fingora
