#include "model/games/SushiEngine.h"

#include "model/practice/ScriptKey.h"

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

QString SushiEngine::scriptKey() const
{
    return ScriptKey::of(m_script, m_flavor);
}

QString SushiEngine::bestKey() const
{
    return QStringLiteral("sushiBest_") + scriptKey() + QLatin1Char('_')
        + QString::number(PracticeLevels::rawValue(practiceLevel));
}

void SushiEngine::reset()
{
    wantsClose = false;
    phase = Phase::ready;
}

void SushiEngine::tick(double dt)
{
    (void)dt;
    if (phase() != Phase::playing)
        return;
}

void SushiEngine::handle(const KeyEvent &event)
{
    if (event.normalizedKey() == QLatin1String("ESCAPE") && phase() != Phase::playing)
        wantsClose = true;
}

} // namespace fingora
