#pragma once
// Where the keyboard goes: following the text field or the click, the gap it keeps, parking
// beside the window, shrinking and making room under pressure, and the per-application
// placements.

#include "model/app/SettingsGroup.h"
#include "model/placement/AppPlacementConfig.h"

#include <QList>

#include <optional>

namespace fingora {

extern template class Published<QList<AppPlacementConfig>>;

class PlacementSettings : protected SettingsGroup {
    // The state walks the tables.
    friend class AppState;

public:
    explicit PlacementSettings(SettingsGroups &owner);
    ~PlacementSettings();

protected:
    SettingsTable followingRows {*this};
    SettingsTable clickFallbackRows {*this};
    SettingsTable roomRows {*this};

public:
    Setting<bool> followActiveTextField {followingRows, "followActiveTextField", true};
    Setting<double> fieldFollowGap {
        followingRows, "fieldFollowGap", 55.0, storedAs::clamped(10.0, 200.0)};

    Setting<bool> followClickFallback {clickFallbackRows, "followClickFallback", true};

    Setting<qint64> parkSide {roomRows, "parkSide", 0, storedAs::clamped<qint64>(0, 2)};
    Setting<double> compactMinScale {roomRows, "compactMinScale", 0.7, storedAs::clamped(0.5, 1.0)};
    Setting<double> dodgeMargin {roomRows, "dodgeMargin", 28.0, storedAs::clamped(8.0, 90.0)};
    Setting<bool> useDockArea {roomRows, "useDockArea", true};
    Setting<bool> parkBesideWindow {roomRows, "parkBesideWindow", false};
    Setting<bool> compactUnderPressure {roomRows, "compactUnderPressure", false};
    Setting<bool> dodgeCaret {roomRows, "dodgeCaret", false};
    Setting<bool> makeRoomInApp {roomRows, "makeRoomInApp", true};
    Setting<bool> makeRoomRestoreOnEnter {roomRows, "makeRoomRestoreOnEnter", true};
    Setting<bool> makeRoomRestoreOnClick {roomRows, "makeRoomRestoreOnClick", true};
    // A new state, and the reset, have none; nothing decodable stored gives the default list.
    Setting<QList<AppPlacementConfig>> appPlacements {roomRows, "appPlacements", {},
        storedAs::custom(
            this, &PlacementSettings::readPlacements, &PlacementSettings::writePlacements)};

private:
    void readPlacements(SettingsIO &io);
    void writePlacements(SettingsIO &io);

    // The placements as loaded, when the stored list could not be read whole: the stored text
    // is kept until the list is changed.
    std::optional<QList<AppPlacementConfig>> m_placementsKeptAsStored;
};

} // namespace fingora
