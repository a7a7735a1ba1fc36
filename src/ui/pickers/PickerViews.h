#pragma once
// The bodies of the quick pickers, each built once per opening over the settings state: the
// appearance panel (on its look or its typing-field pane), hands, placement, auto-hide and speed.
// Every control writes the settings state directly; the state's own rules save each change.

#include "ui/pickers/QuickPickers.h"

#include <QString>

class QWidget;

namespace fingora {

class AppState;
struct PickerContext;

namespace PickerViews {

QWidget *build(QuickPicker picker, PickerContext &context);

QWidget *appearancePanel(PickerContext &context, bool startOnField);
QWidget *handsPicker(PickerContext &context);
QWidget *placementPicker(PickerContext &context);
QWidget *autoHidePicker(PickerContext &context);
QWidget *speedPicker(PickerContext &context);

// What the speed card shows: the number ("–" while idle at zero) and the bar's share of the
// scale (500 strokes or 100 words a minute), kept within 0...1.
struct SpeedCardReading {
    QString number;
    double fraction = 0;
};
SpeedCardReading speedCardReading(bool typing, long long speed, long long unit);
// The bar's fill width on a track `width` wide: never narrower than a 5 pt stub.
double speedBarFill(double fraction, double width);

// The auto-hide picker's warning: the fade would not start before the overlay hides.
bool fadeAfterHideWarning(const AppState &state);

} // namespace PickerViews

} // namespace fingora
