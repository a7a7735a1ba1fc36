#pragma once
// A place in the settings panel: the anchor to scroll to and the section to make active.

#include <QString>

namespace fingora {

struct SettingsDeepLink {
    QString anchor;
    QString section;

    bool operator==(const SettingsDeepLink &) const = default;
};

} // namespace fingora
