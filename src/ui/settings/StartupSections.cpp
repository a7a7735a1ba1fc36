// The sections about the application as a whole: permissions, startup and language.

#include "model/app/AppState.h"
#include "model/settings/GeneralSettings.h"
#include "model/settings/StartupSettings.h"
#include "ui/previews/AppVisibilityCard.h"
#include "ui/previews/DesktopScenePreview.h"
#include "ui/settings/BrightToggle.h"
#include "ui/settings/DarkToggleRow.h"
#include "ui/settings/InlineSection.h"
#include "ui/settings/LanguageMenu.h"
#include "ui/settings/PermissionRow.h"
#include "ui/settings/SettingsCard.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsSections.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"

#include <QHBoxLayout>

namespace fingora::SettingsSections {

using namespace SettingsStyle;

InlineSection *permissions(SettingsContext &context)
{
    AppState &state = context.state;
    InlineSection *s = section(context, QStringLiteral("permissions"));
    auto *card = new SettingsCard;
    // Granting happens in the primer: the panel steps aside.
    const auto closePanel = [&state] { state.showSettingsPanel = false; };
    card->addRow(new PermissionRow(context, AppPermission::inputMonitoring,
        [&state] { return state.inputMonitoringGranted(); }, closePanel));
    card->addDivider();
    card->addRow(new PermissionRow(context, AppPermission::accessibility,
        [&state] { return state.accessibilityGranted(); }, closePanel));
    s->addToBody(card);
    return s;
}

InlineSection *startup(SettingsContext &context)
{
    AppState &state = context.state;
    InlineSection *s = section(context, QStringLiteral("startup"));
    auto *card = new SettingsCard;
    card->addRow(new DarkToggleRow(context.refresh, QStringLiteral("settings.launchAtLogin"),
        bind(state.generalSettings().launchAtLogin)));
    card->addDivider();
    // Linux desktops have no dock: nothing shows there, and the tray icon, the one way back in,
    // stays on. Both cards say so rather than offer a switch that does nothing.
    Binding<bool> dock {[] { return false; }, [](const bool &) {}};
    Binding<bool> menuBar {[] { return true; }, [](const bool &) {}};
    auto *cards = new QWidget;
    auto *row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);
    auto *dockCard = new AppVisibilityCard(context.refresh, QStringLiteral("settings.showInDock"), dock,
        new DesktopScenePreview(DesktopScenePreview::Scene::dock, dock.get));
    dockCard->setObjectName(QStringLiteral("dockCard"));
    dockCard->setEnabled(false);
    auto *trayCard = new AppVisibilityCard(context.refresh, QStringLiteral("settings.showInMenuBar"), menuBar,
        new DesktopScenePreview(DesktopScenePreview::Scene::menuBar, menuBar.get));
    trayCard->setObjectName(QStringLiteral("trayCard"));
    trayCard->toggle()->setEnabled(false);
    row->addWidget(dockCard);
    row->addWidget(trayCard);
    card->addRow(cards);
    card->addRow(SettingsText::key(context.refresh, QStringLiteral("settings.showInDock.unavailable"),
        systemFont(10), grey(0.56), true));
    s->addToBody(card);
    return s;
}

InlineSection *language(SettingsContext &context)
{
    InlineSection *s = section(context, QStringLiteral("language"));
    auto *card = new SettingsCard;
    card->addRow(new LanguageRow(context));
    s->addToBody(card);
    return s;
}

} // namespace fingora::SettingsSections
