#pragma once
// The screen the settings panel belongs on: the one that holds the larger part of the overlay,
// else the one under the pointer, else the main screen.

#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

namespace fingora {

struct SettingsScreen {
    // `screens` are the screens' frames in the system's order, in the same global coordinates
    // as `near` and `mouseLocation`; `mainScreen` indexes them. Gives an index into `screens`,
    // or none when there is no screen.
    static std::optional<qsizetype> screenForSettings(const QRectF &near,
        const QList<QRectF> &screens, QPointF mouseLocation, std::optional<qsizetype> mainScreen);
};

} // namespace fingora
