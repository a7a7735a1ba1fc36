#pragma once
// The practice hub as the program's other features reach it: opened on an exercise (the tray,
// the settings, a command), back to its chooser, docked beside the overlay keyboard while open,
// and closed. Its window is made on the first opening; until then there is nothing to dock, to
// hide or to go back from. Main thread.

#include "model/app/AppEnums.h"
#include "model/hub/PracticeUnit.h"
#include "runtime/Signal.h"

#include <QRectF>

#include <optional>

namespace fingora {

class PracticeHub {
public:
    virtual ~PracticeHub() = default;

    virtual void open(HubExercise exercise) = 0;
    // An exercise under way returns to the chooser.
    virtual void showChooser() = 0;
    virtual void hide() = 0;
    // Puts the hub against the keyboard's frame as `place` says, on the screen whose visible
    // frame is given.
    virtual void dock(const QRectF &overlayFrame, std::optional<QRectF> visibleFrame,
        const PracticeUnit::HubPlace &place)
        = 0;
    // The height its shown screen needs; the full height before the first opening.
    virtual double neededHeight() const = 0;
    // Where its window stands (NS), while there is one.
    virtual std::optional<QRectF> panelFrame() const = 0;

    // Another screen shows, or the shown one needs another height.
    Signal<> neededHeightChanged;
};

} // namespace fingora
