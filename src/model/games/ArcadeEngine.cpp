#include "model/games/ArcadeEngine.h"

#include "model/practice/ScriptKey.h"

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

QString ArcadeEngine::scriptKey() const
{
    return ScriptKey::of(m_script, m_flavor);
}

QString ArcadeEngine::bestKey() const
{
    return QStringLiteral("arcadeBest_") + scriptKey() + QLatin1Char('_')
        + QString::number(PracticeLevels::rawValue(practiceLevel));
}

void ArcadeEngine::reset()
{
    wantsClose = false;
    phase = Phase::ready;
}

void ArcadeEngine::tick(double dt)
{
    (void)dt;
    if (phase() != Phase::playing)
        return;
}

void ArcadeEngine::handle(const KeyEvent &event)
{
    if (event.normalizedKey() == QLatin1String("ESCAPE") && phase() != Phase::playing)
        wantsClose = true;
}

} // namespace fingora
