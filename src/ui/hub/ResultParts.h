#pragma once
// Pieces the practice result screens share: the counting speed figure in the display face, the
// rank badge with its five pips, the new-record line, and the filled action button.

#include "model/counter/TestRank.h"
#include "model/renderer/Color.h"
#include "ui/hub/HubBox.h"

#include <functional>

namespace fingora {

class AppState;
class CountUpNumber;
class Scheduler;

namespace ResultParts {

// The head of a speed result: the speed counting up in the chosen unit at `size`, the unit's
// label and the rank of the speed (always ranked in characters per minute).
void addSpeedHead(HubBox *column, const AppState &state, Scheduler &scheduler, int cpm, double size);
// The figure counting up to `target` over 0.85 s, filled with the palette's primary style.
CountUpNumber *figure(const AppState &state, Scheduler &scheduler, qint64 target, double size);
// The rank's name on an accent capsule and five pips lit up to its index; pops in after 0.8 s.
HubBox *rankBadge(const AppState &state, TestRank rank);
// "★ New record" in the record colour; pops in after 1.1 s and glints at 1.5 s.
QWidget *newRecordLine(const AppState &state);
// "Weak" and the keys missed most in the game just played, each on a chip of `tint` at 0.85;
// nothing when no key qualifies.
HubBox *weakKeysRow(const AppState &state, Color tint);
// The filled capsule of the start and again buttons.
HubBox *actionButton(const AppState &state, const QString &title, std::function<void()> action);

} // namespace ResultParts

} // namespace fingora
