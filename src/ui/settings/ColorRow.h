#pragma once
// Colour rows of the settings window. `ColorRow`: a title and eleven preset swatches, the one
// equal to the setting (at 8 bits per channel, opacity included) ringed. `ColorPickerRow`: a
// title and one swatch with its hex text that opens the colour popover below it; each pick is
// written at once and the popover stays open until a click outside closes it.

#include "model/renderer/Color.h"
#include "ui/settings/Binding.h"
#include "ui/settings/PopoverWindow.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace fingora {

struct SettingsContext;

class ColorRow : public QWidget {
public:
    ColorRow(SettingsContext &context, std::function<QString()> title, Binding<Color> color,
        QWidget *parent = nullptr);
};

class ColorPickerRow : public QWidget {
public:
    ColorPickerRow(SettingsContext &context, std::function<QString()> title, Binding<Color> color,
        QWidget *parent = nullptr);
    ~ColorPickerRow() override;

    bool showPicker() const { return m_popover != nullptr; }
    void setShowPicker(bool show);
    PopoverWindow *popover() const { return m_popover; }
    QWidget *swatchButton() const { return m_button; }

private:
    SettingsContext &m_context;
    std::function<QString()> m_title;
    Binding<Color> m_color;
    QWidget *m_button;
    QPointer<PopoverWindow> m_popover;
};

} // namespace fingora
