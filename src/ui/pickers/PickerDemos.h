#pragma once
// The settings window's feature demos as the pickers show them: small on the placement picker's
// strategy tiles, and in the auto-hide picker. Each follows the settings it illustrates.

class QWidget;

namespace fingora {

struct PickerContext;

namespace PickerDemos {

// Strategy tiles, drawn at 0.46 of the stage.
QWidget *parkBeside(PickerContext &context);
QWidget *compact(PickerContext &context);
QWidget *dodge(PickerContext &context);
QWidget *makeRoom(PickerContext &context);
// Typing, then a pause or a dim, then hidden.
QWidget *stages(PickerContext &context);
// The see-through hole under the pointer while it moves over the scene.
QWidget *pointerAperture(PickerContext &context);

} // namespace PickerDemos

} // namespace fingora
