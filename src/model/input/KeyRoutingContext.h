#pragma once
// Everything the key router reads and calls outside itself: the settings state and its
// engines, and what the application delegate owns (overlay, field tracker, practice hub, speed
// counter, home-row coach, tour window). The program answers from those objects; a missing one
// (no field tracker, no hub window) answers as absent and its calls do nothing.

#include "model/app/AppEnums.h"
#include "model/core/Date.h"
#include "model/keymodel/ActiveModifiers.h"
#include "model/keymodel/KeyEvent.h"

#include <QString>

namespace fingora {

class KeyRoutingContext {
public:
    virtual ~KeyRoutingContext() = default;

    // --- settings state
    virtual bool secureInputLocked() const = 0;
    virtual bool inputMonitoringGranted() const = 0;
    virtual bool accessibilityGranted() const = 0;
    virtual bool hasCompletedOnboarding() const = 0;
    virtual bool homeRowCoachEnabled() const = 0;
    virtual bool hubOpen() const = 0;
    virtual bool arcadeActive() const = 0;
    virtual HubExercise hubExercise() const = 0;
    virtual bool ladderOnMap() const = 0;
    virtual void setLadderOnMap(bool onMap) = 0;
    virtual bool counterWindowEnabled() const = 0;
    virtual bool counterFollowField() const = 0;
    virtual bool leftShiftHeld() const = 0;
    virtual void setLeftShiftHeld(bool held) = 0;
    virtual bool rightShiftHeld() const = 0;
    virtual void setRightShiftHeld(bool held) = 0;
    virtual TypingBarMode typingBarMode() const = 0;
    virtual bool followActiveTextField() const = 0;
    virtual bool showSettingsPanel() const = 0;
    virtual void setShowSettingsPanel(bool shown) = 0;
    // Whether the key went to a dialog of the settings panel (which closes on its own Escape).
    virtual bool keyWentToSettingsDialog(const KeyEvent &event) const = 0;
    virtual bool metersTicking() const = 0;
    virtual void setMetersTicking(bool ticking) = 0;
    virtual bool autoHideWhenIdle() const = 0;
    virtual bool overlayVisible() const = 0;
    virtual bool editMode() const = 0;
    // Seconds a pressed key stays lit.
    virtual double effectiveFeedbackDuration() const = 0;
    virtual void noteOnboardingActiveUse(Date now) = 0;
    virtual void noteKeyForToolInference(const QString &normalizedKey, ActiveModifiers modifiers)
        = 0;
    virtual void appendToTypingBar(const KeyEvent &event) = 0;

    // --- engines
    // The all-day statistics; returns the stroke units the press counts for.
    virtual int recordKeyPress(const KeyEvent &event, Date now) = 0;
    virtual void registerStroke(int units, bool isBackspace) = 0;
    // The timed test counts down or runs.
    virtual bool typingTestInProgress() const = 0;
    virtual void practiceHandle(const KeyEvent &event) = 0;
    virtual void practiceCancelSkipTest() = 0;
    virtual void adaptiveHandle(const KeyEvent &event) = 0;
    virtual void arcadeHandle(const KeyEvent &event) = 0;
    virtual void sushiHandle(const KeyEvent &event) = 0;
    virtual void fixedTextHandle(const KeyEvent &event) = 0;
    virtual void typingTestHandle(const KeyEvent &event) = 0;

    // --- the application delegate's objects
    virtual bool isPresentingOnboarding() const = 0;
    virtual bool onboardingWindowVisible() const = 0;
    virtual void noteFlowForAdaptiveVisibility(const KeyEvent &event) = 0;
    virtual void homeRowCoachHandle(const KeyEvent &event) = 0;
    // The practice hub window back to its chooser; nothing without a hub window.
    virtual void showExerciseChooser() = 0;
    // Moves the speed counter to the screen of the focused field, when both are known.
    virtual void moveCounterToFocusedFieldScreen() = 0;
    virtual bool isDodgingSpotlight() const = 0;
    virtual void handleSpotlightDodge() = 0;
    virtual void restoreFromSpotlightDodge() = 0;
    virtual void hideOverlayWithFade(bool showHint) = 0;
    // The field tracker: whether it exists, its settings state's Return rule (false when either
    // is gone), whether it shrank other windows, and its per-key and dismissal calls.
    virtual bool hasFieldTracker() const = 0;
    virtual bool trackerRestoresRoomOnEnter() const = 0;
    virtual bool trackerHasShrunkWindows() const = 0;
    virtual void restoreRoomAfterDismissal() = 0;
    virtual void updateCaretPosition() = 0;
    virtual bool isAutoHidden() const = 0;
    virtual void setAutoHidden(bool hidden) = 0;
    virtual void cancelAutoHide() = 0;
    virtual void fadeOutAndHide(double duration) = 0;
    virtual void noteTypingActivityForAutoHide(const KeyEvent &event) = 0;
    // Puts the key light as it stands on screen now, before the rest of the key's work; without
    // an overlay nothing happens.
    virtual void showKeyFeedbackNow() { }
};

} // namespace fingora
