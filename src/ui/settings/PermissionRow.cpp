#include "ui/settings/PermissionRow.h"

#include "model/app/AppState.h"
#include "model/app/CommandNotifications.h"
#include "model/renderer/SystemColors.h"
#include "ui/settings/KitButton.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace fingora {

using namespace SettingsStyle;

namespace {

class StatusSymbol : public QWidget {
public:
    StatusSymbol(std::function<bool()> granted, QWidget *parent)
        : QWidget(parent)
        , m_granted(std::move(granted))
    {
        setFixedSize(17, 17);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool ok = m_granted();
        symbol(p, ok ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("exclamationmark.triangle.fill"),
            QRectF(1, 1, 15, 15), qcolor(ok ? SystemColors::green : SystemColors::orange));
    }

private:
    std::function<bool()> m_granted;
};

} // namespace

QString PermissionRow::titleKey(AppPermission permission)
{
    return permission == AppPermission::accessibility ? QStringLiteral("perm.accessibility")
                                                      : QStringLiteral("perm.inputMonitoring");
}

QString PermissionRow::descriptionKey(AppPermission permission, KeyInputGap gap)
{
    return AppPermissions::descriptionKey(permission, gap);
}

PermissionRow::PermissionRow(SettingsContext &context, AppPermission permission,
    std::function<bool()> granted, std::function<void()> onGrant, QWidget *parent)
    : QWidget(parent)
    , m_granted(std::move(granted))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_status = new StatusSymbol(m_granted, this);
    row->addWidget(m_status, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(SettingsText::key(
        context.refresh, titleKey(permission), systemFont(12, FontWeight::medium), Qt::white, false, this));
    // Key input that cannot be read says why.
    texts->addWidget(new SettingsText(
        context.refresh,
        [&state = context.state, permission] {
            return localized(descriptionKey(permission,
                permission == AppPermission::inputMonitoring ? state.keyInputGap()
                                                             : KeyInputGap::none));
        },
        systemFont(10), white(0.6), true, this));
    row->addLayout(texts, 1);
    row->addSpacing(8);
    auto *grantedText = SettingsText::key(context.refresh, QStringLiteral("perm.granted"),
        systemFont(10, FontWeight::semibold), qcolor(SystemColors::green, 0.85), false, this);
    m_grantedText = grantedText;
    row->addWidget(grantedText, 0, Qt::AlignVCenter);
    m_grant = new KitButton([] { return localized(QStringLiteral("perm.grant")); }, 11, false, this);
    QObject::connect(m_grant, &QAbstractButton::clicked, this, [&context, onGrant] {
        if (onGrant)
            onGrant();
        context.post(CommandNotifications::permissionPrimerRequested);
    });
    row->addWidget(m_grant, 0, Qt::AlignVCenter);
    sync();
    context.refresh.watch(this, [this] { sync(); });
}

void PermissionRow::sync()
{
    const bool granted = m_granted();
    m_grantedText->setVisible(granted);
    m_grant->setVisible(!granted);
    m_status->update();
}

} // namespace fingora
