#include "model/games/SushiEngine.h"

namespace fingora {

SushiEngine::SushiEngine(SettingsStore &defaults)
    : m_defaults(defaults)
{ }

void SushiEngine::reload(
    std::optional<InputScript> script, std::optional<CJKLatinFlavor> cjkLatinFlavor)
{
    m_script = script;
    m_flavor = cjkLatinFlavor;
    ++m_poolRevision;
}

} // namespace fingora
