#pragma once
// One line of the permissions card: whether a system permission is granted (a green check and
// "Granted") or not (an orange warning and a "Grant" button). The button runs the row's action
// (the settings window closes itself) and then asks for the permission primer; the row itself
// never requests the permission.

#include "model/input/AppPermission.h"

#include <QWidget>

#include <functional>

namespace fingora {

class KitButton;
struct SettingsContext;

class PermissionRow : public QWidget {
public:
    PermissionRow(SettingsContext &context, AppPermission permission, std::function<bool()> granted,
        std::function<void()> onGrant, QWidget *parent = nullptr);

    bool isGranted() const { return m_granted(); }
    KitButton *grantButton() const { return m_grant; }
    static QString titleKey(AppPermission permission);
    static QString descriptionKey(AppPermission permission, KeyInputGap gap = KeyInputGap::none);

private:
    void sync();

    std::function<bool()> m_granted;
    KitButton *m_grant;
    QWidget *m_grantedText;
    QWidget *m_status;
};

} // namespace fingora
