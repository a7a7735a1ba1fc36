#pragma once
// The settings column's scroll measurements: where each section lies (in the column's content
// coordinates, y down), how far the column is scrolled and how tall its visible part is. From
// these a refresh decides which section is active (for the sidebar; scrolled to the end, the
// lowest section in view) and which sections lie
// close enough to the visible part (120 pt) for their previews to animate. A plain object:
// nothing redraws when its fields change; only the per-section activities publish. Main
// thread.

#include "runtime/Published.h"

#include <QHash>
#include <QRectF>
#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace fingora {

// Whether the previews of one section may animate now.
class SettingsPreviewActivity {
public:
    Published<bool> isVisible {false};
};

class SettingsScrollTracking {
public:
    static constexpr double previewBand = 120;
    static constexpr double activeTopSlack = 24;

    // Section frames by id, in content coordinates.
    QHash<QString, QRectF> frames;
    // The content's top edge in the scroll area (0 at rest, minus the distance scrolled).
    double contentOrigin = 0;
    // The visible height of the column; 0 until measured.
    double viewportHeight = 0;
    // Told the active section after every refresh that decides one.
    std::function<void(const QString &)> onActiveSectionChange;

    // Sets the activities, decides the active section and calls back.
    void refresh();
    // The section's activity, created (not visible) on first use.
    SettingsPreviewActivity &activity(const QString &id);
    // The section decided by the last frames and origin; empty without frames.
    QString decideActive() const;

    // The readers: each stores a value that differs from the stored one and refreshes.
    void setViewportHeight(double height);
    void setContentOrigin(double origin);
    void setFrames(const QHash<QString, QRectF> &newFrames);

private:
    std::map<QString, std::unique_ptr<SettingsPreviewActivity>> m_activities;
};

} // namespace fingora
