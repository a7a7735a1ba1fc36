#pragma once
// The settings gallery's sheets of whole sections: each section drawn at its full height, in
// the states that show its conditional entries.

#include <QString>

namespace fingora {
struct SettingsContext;
}

namespace fingora::gallery {

// Writes PREFIX-section-ID[-STATE].png into `out`.
void sectionShots(SettingsContext &context, const QString &out, const QString &prefix);

} // namespace fingora::gallery
