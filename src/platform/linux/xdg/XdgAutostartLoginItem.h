#pragma once
// The login item as an XDG autostart entry: $XDG_CONFIG_HOME/autostart/com.fingora.app.desktop.
// It is enabled while the file exists and is not marked Hidden.

#include "platform/ports/LoginItemService.h"

namespace fingora {

class XdgAutostartLoginItem : public LoginItemService {
public:
    // `entryPath` is the autostart file; `executable` the program the entry starts.
    XdgAutostartLoginItem(QString entryPath, QString executable);

    // The autostart file of the user's configuration folder.
    static QString defaultEntryPath();

    bool isEnabled() const override;
    std::optional<QString> registerLoginItem() override;
    std::optional<QString> unregisterLoginItem() override;

    // The entry's text for a program at `executable`; none when the path cannot be written
    // into an Exec line.
    static std::optional<QByteArray> entryText(const QString &executable);

private:
    QString m_entryPath;
    QString m_executable;
};

} // namespace fingora
