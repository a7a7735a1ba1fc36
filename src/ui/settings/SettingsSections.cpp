#include "ui/settings/SettingsSections.h"

#include "model/app/AppState.h"
#include "model/settings/SettingsNav.h"
#include "ui/settings/InlineSection.h"
#include "ui/settings/MaintenanceButton.h"
#include "ui/settings/OnboardingResumeCard.h"
#include "ui/settings/SettingsColumn.h"
#include "ui/settings/SettingsContext.h"

namespace fingora::SettingsSections {

InlineSection *section(SettingsContext &context, const QString &id)
{
    return new InlineSection(context.refresh, id, SettingsNav::titleKey(id), context.tracking);
}

void fill(SettingsColumn &column, SettingsContext &context)
{
    column.addElement(new OnboardingResumeCard(context, context.state.onboardingJourney));
    column.addSection(permissions(context));
    column.addSection(startup(context));
    column.addSection(language(context));
    column.addElement(MaintenanceButton::replayOnboarding(context));
    column.addElement(MaintenanceButton::resetAllSettings(context));
    column.addSection(visibility(context));
    column.addSection(keyboard(context));
    column.addSection(section(context, QStringLiteral("shortcuts")));
    column.addSection(hands(context));
    for (const char *id : {"placement", "perapp", "autohide"})
        column.addSection(section(context, QString::fromLatin1(id)));
    column.addSection(statistics(context));
    column.addSection(speedometer(context));
    column.addElement(footer(context));
}

} // namespace fingora::SettingsSections
