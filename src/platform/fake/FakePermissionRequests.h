#pragma once
// Records what was asked of the desktop.

#include "platform/ports/PermissionRequests.h"

#include <QStringList>

namespace fingora {

class FakePermissionRequests : public PermissionRequests {
public:
    void requestInputMonitoring() override { log << QStringLiteral("request inputMonitoring"); }
    void requestAccessibility() override { log << QStringLiteral("request accessibility"); }
    bool openSettingsPane(const QString &anchor) override
    {
        log << QStringLiteral("open ") + anchor;
        return opens;
    }
    // Whether the desktop has a settings page to open.
    bool opens = true;
    QStringList log;
};

} // namespace fingora
