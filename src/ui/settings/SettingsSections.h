#pragma once
// The settings column's elements in their fixed order: the tour's resume card, the sections
// (each an `InlineSection` titled "inlinesec.<id>"), the replay and reset buttons after the
// language section, and the footer.

#include <QString>

class QWidget;

namespace fingora {

class InlineSection;
class SettingsColumn;
struct SettingsContext;

namespace SettingsSections {

void fill(SettingsColumn &column, SettingsContext &context);

// A section with its caption and an empty body.
InlineSection *section(SettingsContext &context, const QString &id);

InlineSection *permissions(SettingsContext &context);
InlineSection *startup(SettingsContext &context);
InlineSection *language(SettingsContext &context);
InlineSection *statistics(SettingsContext &context);
// The appearance and typing sections (each in its own file under sections/).
InlineSection *visibility(SettingsContext &context);
InlineSection *keyboard(SettingsContext &context);
InlineSection *hands(SettingsContext &context);
InlineSection *speedometer(SettingsContext &context);
// The last row of the column: rebuild the overlay, and the version line.
QWidget *footer(SettingsContext &context);

} // namespace SettingsSections

} // namespace fingora
