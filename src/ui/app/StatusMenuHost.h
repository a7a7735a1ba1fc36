#pragma once
// What the status menu reads when it is built or opened, and what its entries ask for. The
// application delegate answers both from the settings state and its own operations.

#include "model/keymodel/ToggleHotkey.h"

#include <QString>

namespace fingora {

class StatusMenuHost {
public:
    virtual ~StatusMenuHost() = default;

    // Read.
    // The chord the key listener reacts to, which the toggle entry shows.
    virtual ToggleHotkey toggleHotkey() const = 0;
    virtual bool counterWindowEnabled() const = 0;
    virtual bool isSnoozed() const = 0;
    // Empty when there is nothing to say about the time left.
    virtual QString snoozeRemainingText() const = 0;
    virtual bool hasCompletedOnboarding() const = 0;
    // The tour was left part-way and can be resumed.
    virtual bool onboardingOffersResume() const = 0;

    // Entries.
    virtual void toggleOverlay() = 0;
    // Inverts the counter setting and saves.
    virtual void toggleCounterWindow() = 0;
    // Opens the practice hub on its chooser.
    virtual void openPracticeHub() = 0;
    virtual void openArcade() = 0;
    virtual void openSushi() = 0;
    // A negative count snoozes until the start of the next day.
    virtual void snoozeOverlay(int minutes) = 0;
    virtual void cancelSnooze() = 0;
    virtual void openSettings() = 0;
    virtual void showOnboarding() = 0;
    virtual void checkForUpdates() = 0;
    virtual void quit() = 0;
};

} // namespace fingora
