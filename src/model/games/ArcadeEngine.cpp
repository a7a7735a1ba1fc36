#include "model/games/ArcadeEngine.h"

#include "platform/ports/SettingsStore.h"

namespace fingora {

ArcadeEngine::ArcadeEngine(SettingsStore &defaults)
    : m_defaults(defaults)
{
    m_mode = defaults.integerValue(QStringLiteral("arcadeMode")) == 1 ? Mode::sequential
                                                                      : Mode::classic;
    m_infinite = defaults.boolValue(QStringLiteral("arcadeInfinite")).value_or(false);
}

void ArcadeEngine::reload(
    std::optional<InputScript> script, std::optional<CJKLatinFlavor> cjkLatinFlavor)
{
    m_script = script;
    m_flavor = cjkLatinFlavor;
    ++m_poolRevision;
}

} // namespace fingora
