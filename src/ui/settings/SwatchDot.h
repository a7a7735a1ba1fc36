#pragma once
// A round colour swatch button: filled with its colour and ringed in white, a 2 pt ring when
// it is the chosen colour and a faint thin one otherwise.

#include "model/renderer/Color.h"

#include <QAbstractButton>

#include <functional>

namespace fingora {

class SwatchDot : public QAbstractButton {
public:
    // `selectedRing` and `ring` are the ring's line widths; `ringOpacity` the faint ring's.
    SwatchDot(const Color &color, double diameter, std::function<bool()> isSelected,
        double selectedRing, double ring, double ringOpacity, QWidget *parent = nullptr);

    const Color &color() const { return m_color; }
    bool isSelected() const { return m_isSelected && m_isSelected(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_color;
    std::function<bool()> m_isSelected;
    double m_selectedRing;
    double m_ring;
    double m_ringOpacity;
};

} // namespace fingora
