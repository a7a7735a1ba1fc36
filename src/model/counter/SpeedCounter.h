#pragma once
// The speed counter as the program's other features reach it: on screen while switched on, not
// snoozed and no tour is up; beside the keyboard and the hub rather than over them; snoozed and
// back; on the screen being typed on. Its window is made the first time it shows, its hint the
// first time the hint does. Main thread.

namespace fingora {

class SpeedCounter {
public:
    virtual ~SpeedCounter() = default;

    // Shows the counter when it is switched on and not snoozed, else takes it off screen.
    virtual void refresh() = 0;
    // Stands clear of the keyboard and the hub while they are on show.
    virtual void keepClear() = 0;
    // Snoozes for `minutes` from now (a negative count until the start of the next day); ends
    // the snooze.
    virtual void snooze(int minutes) = 0;
    virtual void cancelSnooze() = 0;
    // Tells, for five seconds, how to get a snoozed or switched-off counter back.
    virtual void showHiddenHint() = 0;
    // Moves a shown counter to the screen of the field being typed in, when that is known.
    virtual void moveToFocusedFieldScreen() = 0;
};

} // namespace fingora
