#pragma once
// Applications as the desktop lists them: XDG desktop entries found by desktop-file id.

#include "platform/ports/Workspace.h"

namespace fingora {

class XdgWorkspace : public Workspace {
public:
    std::optional<QString> applicationDisplayName(const QString &appId) const override;
    std::optional<QString> applicationIconName(const QString &appId) const override;

    // The localised Name of a desktop entry's main group, or none.
    static std::optional<QString> desktopEntryName(const QByteArray &contents, const QString &locale);
    // A key of a desktop entry's main group, the most specific localised form first.
    static std::optional<QString> desktopEntryValue(
        const QByteArray &contents, const QString &key, const QString &locale);

private:
    // The desktop entry's contents; none when no entry has the id.
    static std::optional<QByteArray> desktopEntry(const QString &appId);
};

} // namespace fingora
