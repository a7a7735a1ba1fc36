#include "ui/settings/SettingsSections.h"

#include "model/app/AppState.h"
#include "model/settings/SettingsNav.h"
#include "ui/settings/InlineSection.h"
#include "ui/settings/MaintenanceButton.h"
#include "ui/settings/OnboardingResumeCard.h"
#include "ui/settings/SettingsColumn.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/sections/PlacingSections.h"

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
    column.addSection(shortcuts(context));
    column.addSection(hands(context));
    column.addSection(placement(context));
    column.addSection(perApp(context));
    column.addSection(autoHide(context));
    column.addSection(statistics(context));
    column.addSection(speedometer(context));
    column.addElement(footer(context));
}

} // namespace fingora::SettingsSections
