#pragma once
// The badge between the two hands of the fingers-only mode: a tile with the last key's label
// and the name of the finger that types it, in that finger's colour while the feedback shows.

#include "model/keymodel/Finger.h"
#include "model/keymodel/KeyEvent.h"
#include "model/renderer/Color.h"

#include <QString>

#include <optional>

namespace fingora {

struct KeyFeedbackBadge {
    std::optional<KeyEvent> event;
    std::optional<Finger> finger;
    bool showFeedback = false;
    bool useColors = true;

    static constexpr double width = 140;
    static constexpr double height = 38;
    static constexpr double tileSize = 26;
    static constexpr double nameWidth = 90;

    Color fingerColor(std::optional<Finger> f) const;
    Color fingerTextColor() const;

    Color tileFill() const;
    QString tileText() const;
    Color tileTextColor() const;
    QString fingerName() const;

    bool operator==(const KeyFeedbackBadge &) const = default;

private:
    bool fingerShown() const { return showFeedback && finger.has_value(); }
};

} // namespace fingora
