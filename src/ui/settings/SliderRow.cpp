#include "ui/settings/SliderRow.h"

#include "model/settings/SettingsFormats.h"
#include "ui/settings/KitButton.h"
#include "ui/settings/KitSlider.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace fingora {

using namespace SettingsStyle;

double SliderRow::stored(double raw, double lower, double upper, double step)
{
    return SettingsFormats::snapped(raw, lower, upper, step);
}

SliderRow::SliderRow(RefreshHub &hub, std::function<QString()> label, Binding<double> value,
    double lower, double upper, double step, Format format, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *caption = new SettingsText(hub, std::move(label), systemFont(12), white(0.9), false, this);
    caption->setFixedWidth(96);
    row->addWidget(caption);
    // The slider moves freely; what is stored jumps from stop to stop.
    m_slider = new KitSlider(value.get,
        [set = value.set, lower, upper, step](double raw) {
            set(stored(raw, lower, upper, step));
        },
        lower, upper, 0, this);
    row->addWidget(m_slider, 1);
    auto *valueText = new SettingsText(
        hub, [get = value.get, format] { return format(get()); }, monoFont(11, FontWeight::medium),
        white(0.6), false, this);
    valueText->setFixedWidth(46);
    valueText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(valueText);
}

VisualSliderRow::VisualSliderRow(RefreshHub &hub, std::function<QString()> label,
    Binding<double> value, double lower, double upper, double step, SliderRow::Format format,
    QWidget *leftPreview, QWidget *rightPreview, QWidget *parent)
    : QWidget(parent)
{
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 2, 0, 2);
    stack->setSpacing(8);
    auto *top = new QHBoxLayout;
    top->addWidget(new SettingsText(hub, std::move(label), systemFont(12), white(0.9), false, this));
    top->addStretch(1);
    top->addWidget(new SettingsText(
        hub, [get = value.get, format] { return format(get()); }, monoFont(11, FontWeight::medium),
        white(0.6), false, this));
    stack->addLayout(top);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    for (QWidget *preview : {leftPreview, rightPreview}) {
        if (preview) {
            preview->setParent(this);
            preview->setFixedSize(46, 34);
        }
    }
    if (leftPreview)
        bottom->addWidget(leftPreview);
    m_slider = new KitSlider(value.get, value.set, lower, upper, step, this);
    bottom->addWidget(m_slider, 1);
    if (rightPreview)
        bottom->addWidget(rightPreview);
    stack->addLayout(bottom);
}

RGBSliderRow::RGBSliderRow(
    RefreshHub &hub, const QString &label, Binding<double> value, const QColor &color, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *letter = new SettingsText(
        hub, [label] { return label; }, monoFont(11, FontWeight::bold), color, false, this);
    letter->setFixedWidth(14);
    letter->setAlignment(Qt::AlignCenter);
    row->addWidget(letter);
    auto *slider = new KitSlider(value.get, value.set, 0, 255, 0, this);
    slider->setTint(color);
    row->addWidget(slider, 1);
    auto *minus = new KitButton([] { return QStringLiteral("\u2212"); }, 12, true, this);
    minus->setFixedWidth(16);
    QObject::connect(minus, &QAbstractButton::clicked, this,
        [value] { value.set(std::max(0.0, value.get() - 1)); });
    row->addWidget(minus);
    auto *number = new SettingsText(
        hub, [get = value.get] { return QString::number(static_cast<long long>(std::trunc(get()))); },
        systemFont(10, FontWeight::medium), white(0.85), false, this);
    number->setFixedWidth(28);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(number);
    auto *plus = new KitButton([] { return QStringLiteral("+"); }, 12, true, this);
    plus->setFixedWidth(16);
    QObject::connect(plus, &QAbstractButton::clicked, this,
        [value] { value.set(std::min(255.0, value.get() + 1)); });
    row->addWidget(plus);
}

} // namespace fingora
