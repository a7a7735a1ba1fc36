#pragma once
// Installed applications and appearance as a test sets them.

#include "platform/ports/Appearance.h"
#include "platform/ports/Workspace.h"
#include "runtime/Signal.h"

#include <QHash>

namespace fingora {

class FakeWorkspace : public Workspace {
public:
    std::optional<QString> applicationDisplayName(const QString &appId) const override
    {
        if (auto it = installed.constFind(appId); it != installed.cend())
            return *it;
        return std::nullopt;
    }
    std::optional<QString> applicationIconName(const QString &appId) const override
    {
        if (auto it = icons.constFind(appId); it != icons.cend())
            return *it;
        return std::nullopt;
    }
    QHash<QString, QString> installed; // app id -> display name
    QHash<QString, QString> icons; // app id -> icon name
};

class FakeAppearance : public Appearance {
public:
    bool systemIsDark() const override { return dark; }
    Subscription onChange(std::function<void()> handler) override { return changed.connect(std::move(handler)); }
    // Sets the appearance and tells the observers, as a desktop theme switch does.
    void setDark(bool value)
    {
        dark = value;
        changed.send();
    }
    bool dark = false;
    Signal<> changed;
};

} // namespace fingora
