#pragma once
// Small pieces the settings sections are assembled from: wrapped notes, rows that show only
// while a condition holds, captioned sliders and option cards by text key.

#include "ui/settings/Binding.h"
#include "ui/settings/SliderRow.h"

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

namespace fingora {

class RefreshHub;
class SettingsText;

namespace SectionRows {

// A translated text that wraps onto as many lines as it needs, across the full width.
SettingsText *note(RefreshHub &hub, const QString &key, double size = 11, const QColor &color = {});
// `widget` shows while `condition` holds, checked now and at every refresh.
void showWhile(RefreshHub &hub, QWidget *widget, std::function<bool()> condition);
SliderRow *slider(RefreshHub &hub, const QString &key, Binding<double> value, double lower,
    double upper, double step, SliderRow::Format format);
// A title key's translation, looked up when drawn.
std::function<QString()> text(const QString &key);

} // namespace SectionRows

} // namespace fingora
