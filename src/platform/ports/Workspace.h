#pragma once
// The desktop's applications: what the program knows of other applications by their id (the
// desktop-file id, or the lower-cased window class).

#include <QString>

#include <optional>

namespace fingora {

class Workspace {
public:
    virtual ~Workspace() = default;
    // The installed application's display name, when an application with this id is installed.
    virtual std::optional<QString> applicationDisplayName(const QString &appId) const = 0;
};

} // namespace fingora
