#pragma once
// The writes the key router and the listener's reports make to the live key state.

#include "model/app/LiveKeyState.h"
#include "runtime/Scheduler.h"

namespace fingora {

// Lights the event's key and arms `clearTimer` to put the light out after `duration`, unless a
// newer press has replaced the last event by then.
void startFeedback(LiveKeyState &live, WorkItem &clearTimer, Scheduler &scheduler,
                   const KeyEvent &event, double duration);

// The listener's modifier report; nothing is written while a secure-input lock holds or when the
// set is unchanged.
void reportActiveModifiers(LiveKeyState &live, ActiveModifiers reported, bool secureLockPresent);
// The listener's held-key report; written only when the set differs.
void reportHeldModifierKeys(LiveKeyState &live, const QSet<QString> &reported);
// A secure-input lock was reported: nothing stays lit or held.
void clearForSecureLock(LiveKeyState &live, WorkItem &clearTimer);

} // namespace fingora
