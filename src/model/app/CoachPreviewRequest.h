#pragma once
// What a coach preview request from another process asks the home-row coach to play. The
// request's object names it: "intro", "tip" followed by a tip's number (1 to 6), or a coach
// variant's raw value; anything else plays the "knobs" cue with its own explanation.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace fingora {

struct CoachPreviewRequest {
    // The distributed notification another process posts to preview a coach cue.
    static inline const QString notificationName
        = QStringLiteral("com.fingora.app.homeRowCoachPreview");
    // The coach variants' raw values, in the coach's order.
    static const QStringList variantNames;

    enum class Help { intro, tip, variant };

    // The variant's raw value ("knobs", "breathe", ...).
    QString variant;
    Help help = Help::variant;
    // For Help::tip: the 0-based tip number.
    int tipIndex = 0;

    // Reads a request's object; an object that is not a string reads as the empty string.
    static CoachPreviewRequest fromObject(const QVariant &object);

    bool operator==(const CoachPreviewRequest &) const = default;
};

} // namespace fingora
