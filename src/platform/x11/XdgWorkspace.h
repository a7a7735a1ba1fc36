#pragma once
// Applications as the desktop lists them: XDG desktop entries found by desktop-file id.

#include "platform/ports/Workspace.h"

namespace fingora {

class XdgWorkspace : public Workspace {
public:
    std::optional<QString> applicationDisplayName(const QString &appId) const override;

    // The localised Name of a desktop entry's main group, or none.
    static std::optional<QString> desktopEntryName(const QByteArray &contents, const QString &locale);
};

} // namespace fingora
