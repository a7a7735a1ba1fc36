#include "ui/settings/sections/SectionRows.h"

#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"

#include <QPointer>

namespace fingora::SectionRows {

SettingsText *note(RefreshHub &hub, const QString &key, double size, const QColor &color)
{
    return SettingsText::key(hub, key, SettingsStyle::systemFont(size),
        color.isValid() ? color : SettingsStyle::white(0.55), true);
}

void showWhile(RefreshHub &hub, QWidget *widget, std::function<bool()> condition)
{
    widget->setVisible(condition());
    QPointer<QWidget> w(widget);
    hub.watch(widget, [w, condition = std::move(condition)] {
        const bool show = condition();
        if (w && w->isHidden() == show)
            w->setVisible(show);
    });
}

SliderRow *slider(RefreshHub &hub, const QString &key, Binding<double> value, double lower,
    double upper, double step, SliderRow::Format format)
{
    return new SliderRow(hub, text(key), std::move(value), lower, upper, step, std::move(format));
}

std::function<QString()> text(const QString &key)
{
    return [key] { return SettingsStyle::localized(key); };
}

} // namespace fingora::SectionRows
