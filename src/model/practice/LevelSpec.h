#pragma once
// The tuning row of one practice level: where its words come from in a frequency-ordered list,
// the base numbers of the games, the ladder's speed gate and whether assists show.

#include <QString>

namespace fingora {

struct LevelSpec {
    QString descKey;
    QString speedLabelKey;
    double bandLo = 0; // start of the word band, a fraction of the list
    double bandHi = 1; // end of the word band, a fraction of the list
    int maxWordLen = 0; // longest word in expected keys; 0 means no limit
    bool longBias = false; // the band's second half is drawn three times as often
    double arcadeBase = 0;
    double arcadeCeiling = 0;
    double arcadeSpawnStart = 0;
    double arcadeSpawnFloor = 0;
    int arcadeLanesCap = 0;
    int arcadeLives = 0;
    double scoreMultiplier = 1;
    int tempoGate = 0; // keys per minute a ladder stage must reach; 0 means no gate
    bool assistsOn = false;

    bool operator==(const LevelSpec &) const = default;
};

} // namespace fingora
