#pragma once
// The setting previews' sheets of the settings gallery.

#include <QString>

namespace fingora {
struct SettingsContext;
}

namespace fingora::gallery {

// Writes PREFIX-previews-{keyboard,looks,hands,rows}.png into `out`.
void previewShots(SettingsContext &context, const QString &out, const QString &prefix);

} // namespace fingora::gallery
