#pragma once
// The numeric rows of the settings window. `SliderRow`: a 96 pt caption, a slider that stores
// only the stops of its step inside its range, and the value text. `VisualSliderRow`: caption
// and value above, a slider between two small previews of its ends below. `RGBSliderRow`: one
// colour channel from 0 to 255 with − and + buttons that step by exactly 1.

#include "ui/settings/Binding.h"

#include <QWidget>

#include <functional>

namespace fingora {

class KitSlider;
class RefreshHub;

class SliderRow : public QWidget {
public:
    using Format = std::function<QString(double)>;

    SliderRow(RefreshHub &hub, std::function<QString()> label, Binding<double> value,
        double lower, double upper, double step, Format format, QWidget *parent = nullptr);

    KitSlider *slider() const { return m_slider; }
    // What the slider stores for a raw position value.
    static double stored(double raw, double lower, double upper, double step);

private:
    KitSlider *m_slider;
};

class VisualSliderRow : public QWidget {
public:
    // The previews are owned by the row and placed on 46 × 34 pt frames at the slider's two
    // ends; a preview whose size hint is larger keeps that size and reaches past its frame
    // equally on both sides.
    VisualSliderRow(RefreshHub &hub, std::function<QString()> label, Binding<double> value,
        double lower, double upper, double step, SliderRow::Format format, QWidget *leftPreview,
        QWidget *rightPreview, QWidget *parent = nullptr);

    KitSlider *slider() const { return m_slider; }

private:
    KitSlider *m_slider;
};

class RGBSliderRow : public QWidget {
public:
    RGBSliderRow(RefreshHub &hub, const QString &label, Binding<double> value, const QColor &color,
        QWidget *parent = nullptr);
};

} // namespace fingora
