#pragma once
// How a panel controller tells its own moves from the user's: the frames it sets are noted, a
// move report of one of them (however late the window system sends it) is passed over, and any
// other move saves the panel's place as two fractions of its screen's visible frame.

#include "model/hub/HubPanelSurface.h"
#include "model/placement/PanelPosition.h"

#include <QString>

namespace fingora {

class SettingsStore;

class PanelMoveMemory {
public:
    PanelMoveMemory(SettingsStore &store, QString key);

    // Sets `frame` on the panel as a move of our own.
    void setFrame(HubPanelSurface &panel, const QRectF &frame);
    // The panel reported a move; true when it was the user's (and was saved).
    bool panelDidMove(const HubPanelSurface &panel);
    // Writes the panel's place now (nothing when it is off every screen or as large as one).
    void save(const HubPanelSurface &panel);
    // The saved place, when it is two finite numbers.
    std::optional<QPointF> saved() const;

private:
    SettingsStore &m_store;
    QString m_key;
    bool m_isProgrammaticMove = false;
    OwnPanelMoves m_ownFrames;
};

} // namespace fingora
