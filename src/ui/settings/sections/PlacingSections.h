#pragma once
// The sections about where the overlay sits and when it gets out of the way: placement (with
// the room and visibility features), the per-application placements, auto-hide (with the
// applications it hides in) and the shortcut overlays.

#include "model/app/AppEnums.h"

#include <QWidget>

namespace fingora {

class AppState;
class InlineSection;
class RefreshHub;
struct SettingsContext;

// The placement-mode chooser: one card per mode over the two stored switches.
class PlacementModeRow : public QWidget {
public:
    PlacementModeRow(RefreshHub &hub, AppState &state, QWidget *parent = nullptr);
};

// The symbol of one placement mode, in blue, centred in what the card offers.
class PlacementModePreview : public QWidget {
public:
    explicit PlacementModePreview(PlacementMode mode, QWidget *parent = nullptr);
    static QString symbolName(PlacementMode mode);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PlacementMode m_mode;
};

namespace SettingsSections {

InlineSection *placement(SettingsContext &context);
InlineSection *perApp(SettingsContext &context);
InlineSection *autoHide(SettingsContext &context);
InlineSection *shortcuts(SettingsContext &context);

} // namespace SettingsSections

} // namespace fingora
