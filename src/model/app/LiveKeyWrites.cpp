#include "model/app/LiveKeyWrites.h"

namespace fingora {

void startFeedback(LiveKeyState &live, WorkItem &clearTimer, Scheduler &scheduler,
                   const KeyEvent &event, double duration)
{
    clearTimer.cancel();
    live.lastKeyEvent = event;
    if (!live.showFeedback())
        live.showFeedback = true;
    const QUuid armedFor = event.id;
    LiveKeyState *state = &live;
    clearTimer = WorkItem(scheduler, [state, armedFor] {
        const auto &last = state->lastKeyEvent();
        if (last && last->id == armedFor)
            state->showFeedback = false;
    });
    clearTimer.schedule(duration);
}

void reportActiveModifiers(LiveKeyState &live, ActiveModifiers reported, bool secureLockPresent)
{
    const ActiveModifiers value = secureLockPresent ? ActiveModifiers{} : reported;
    if (live.activeModifiers() != value)
        live.activeModifiers = value;
}

void reportHeldModifierKeys(LiveKeyState &live, const QSet<QString> &reported)
{
    if (live.heldModifierKeys() != reported)
        live.heldModifierKeys = reported;
}

void clearForSecureLock(LiveKeyState &live, WorkItem &clearTimer)
{
    clearTimer.cancel();
    live.showFeedback = false;
    live.heldModifierKeys = QSet<QString>{};
    if (!live.activeModifiers().isEmpty())
        live.activeModifiers = ActiveModifiers{};
}

} // namespace fingora
