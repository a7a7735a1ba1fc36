#pragma once
// One finished exercise run (fixed text, timed test or a game) as the practice record keeps it.

#include <QString>

#include <optional>

namespace fingora {

struct SessionRecord {
    double ts = 0; // moment of recording, seconds since 1970 (UTC)
    QString mode; // "fixed", "timed", "arcade" or "sushi"
    int kpm = 0; // keys per minute as the exercise measured it
    int accuracy = 0; // percent
    int seconds = 0; // whole seconds
    std::optional<QString> script; // script key at recording time; absent in older records

    bool operator==(const SessionRecord &) const = default;
};

} // namespace fingora
