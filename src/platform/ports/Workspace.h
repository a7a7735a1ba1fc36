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
    // The installed application's icon: a name in the icon theme, or the absolute path of an
    // image file its desktop entry names. None when it names none or is not installed.
    virtual std::optional<QString> applicationIconName(const QString &appId) const
    {
        (void)appId;
        return std::nullopt;
    }
};

} // namespace fingora
