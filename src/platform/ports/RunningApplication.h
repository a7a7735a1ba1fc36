#pragma once
// A running program as the system knows it: its process, the application id (the desktop-file
// id, or the lower-cased window class; the built-in ids for the few programs the system knows
// by name) and the name shown to the user.

#include <QString>

#include <cstdint>

namespace fingora {

struct RunningApplication {
    std::int64_t pid = 0;
    QString appId;
    QString localizedName;
    bool operator==(const RunningApplication &) const = default;
};

} // namespace fingora
