#include "model/practice/PracticeLevel.h"

namespace fingora::PracticeLevels {

QString nameKey(PracticeLevel level)
{
    switch (level) {
    case PracticeLevel::beginner:
        return QStringLiteral("level.beginner");
    case PracticeLevel::intermediate:
        return QStringLiteral("level.intermediate");
    case PracticeLevel::advanced:
        return QStringLiteral("level.advanced");
    case PracticeLevel::master:
        return QStringLiteral("level.master");
    }
    return QStringLiteral("level.beginner");
}

QString descKey(PracticeLevel level)
{
    return nameKey(level) + QStringLiteral(".desc");
}

QString speedLabelKey(PracticeLevel level)
{
    switch (level) {
    case PracticeLevel::beginner:
        return QStringLiteral("level.speed.calm");
    case PracticeLevel::intermediate:
        return QStringLiteral("level.speed.brisk");
    case PracticeLevel::advanced:
        return QStringLiteral("level.speed.fast");
    case PracticeLevel::master:
        return QStringLiteral("level.speed.relentless");
    }
    return QStringLiteral("level.speed.calm");
}

LevelSpec tuning(PracticeLevel level)
{
    LevelSpec s;
    s.descKey = descKey(level);
    s.speedLabelKey = speedLabelKey(level);
    switch (level) {
    case PracticeLevel::beginner:
        s.bandLo = 0.0;
        s.bandHi = 0.18;
        s.maxWordLen = 5;
        s.longBias = false;
        s.arcadeBase = 48.0;
        s.arcadeCeiling = 66.0;
        s.arcadeSpawnStart = 2.3;
        s.arcadeSpawnFloor = 1.8;
        s.arcadeLanesCap = 4;
        s.arcadeLives = 5;
        s.scoreMultiplier = 1.0;
        s.tempoGate = 0;
        s.assistsOn = true;
        break;
    case PracticeLevel::intermediate:
        s.bandLo = 0.0;
        s.bandHi = 0.5;
        s.maxWordLen = 0;
        s.longBias = false;
        s.arcadeBase = 66.0;
        s.arcadeCeiling = 92.0;
        s.arcadeSpawnStart = 2.0;
        s.arcadeSpawnFloor = 1.4;
        s.arcadeLanesCap = 5;
        s.arcadeLives = 4;
        s.scoreMultiplier = 1.3;
        s.tempoGate = 0;
        s.assistsOn = true;
        break;
    case PracticeLevel::advanced:
        s.bandLo = 0.12;
        s.bandHi = 0.85;
        s.maxWordLen = 0;
        s.longBias = true;
        s.arcadeBase = 88.0;
        s.arcadeCeiling = 120.0;
        s.arcadeSpawnStart = 1.7;
        s.arcadeSpawnFloor = 1.1;
        s.arcadeLanesCap = 6;
        s.arcadeLives = 3;
        s.scoreMultiplier = 1.7;
        s.tempoGate = 150;
        s.assistsOn = false;
        break;
    case PracticeLevel::master:
        s.bandLo = 0.3;
        s.bandHi = 1.0;
        s.maxWordLen = 0;
        s.longBias = true;
        s.arcadeBase = 116.0;
        s.arcadeCeiling = 154.0;
        s.arcadeSpawnStart = 1.4;
        s.arcadeSpawnFloor = 0.85;
        s.arcadeLanesCap = 7;
        s.arcadeLives = 3;
        s.scoreMultiplier = 2.2;
        s.tempoGate = 260;
        s.assistsOn = false;
        break;
    }
    return s;
}

} // namespace fingora::PracticeLevels
