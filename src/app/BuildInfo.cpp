#include "app/BuildInfo.h"

namespace fingora {

namespace {

std::optional<QString> setting(const char *value)
{
    const QString text = QString::fromUtf8(value);
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

} // namespace

BuildSettings currentBuildSettings()
{
    BuildSettings s;
    s.version = setting(FINGORA_VERSION);
    s.build = setting(FINGORA_BUILD_NUMBER);
    s.devBuild = FINGORA_DEV_BUILD != 0;
    s.feedURL = setting(FINGORA_FEED_URL);
    s.buildDate = setting(FINGORA_BUILD_DATE);
    return s;
}

} // namespace fingora
