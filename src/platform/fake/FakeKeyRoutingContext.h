#pragma once
// The key router's surroundings as a test sets them: plain fields to read, and a log of every
// call the router makes, in order.

#include "model/input/KeyRoutingContext.h"

#include <QStringList>

namespace fingora {

class FakeKeyRoutingContext : public KeyRoutingContext {
public:
    // Readable state.
    bool locked = false;
    bool inputMonitoring = true;
    bool accessibility = true;
    bool onboardingCompleted = true;
    bool coachEnabled = false;
    bool hubIsOpen = false;
    bool arcadeIsActive = false;
    HubExercise exercise = HubExercise::chooser;
    bool onMap = true;
    bool counterEnabled = false;
    bool counterFollows = true;
    bool leftShift = false;
    bool rightShift = false;
    TypingBarMode typingBar = TypingBarMode::off;
    bool followField = false;
    bool settingsPanel = false;
    bool settingsDialogKey = false; // every key went to a dialog of the settings panel
    bool meters = false;
    bool autoHide = false;
    bool overlayShown = true;
    bool editing = false;
    double feedbackDuration = 1.2;
    int strokeUnits = 1;
    bool testInProgress = false;
    bool presentingOnboarding = false;
    bool onboardingWindowShown = false;
    bool dodging = false;
    bool tracker = true;
    bool restoresOnEnter = true;
    bool shrunkWindows = false;
    bool autoHidden = false;

    QStringList log;
    std::vector<KeyEvent> typingBarEvents; // every key the typing bar was given

    bool secureInputLocked() const override { return locked; }
    bool inputMonitoringGranted() const override { return inputMonitoring; }
    bool accessibilityGranted() const override { return accessibility; }
    bool hasCompletedOnboarding() const override { return onboardingCompleted; }
    bool homeRowCoachEnabled() const override { return coachEnabled; }
    bool hubOpen() const override { return hubIsOpen; }
    bool arcadeActive() const override { return arcadeIsActive; }
    HubExercise hubExercise() const override { return exercise; }
    bool ladderOnMap() const override { return onMap; }
    void setLadderOnMap(bool v) override
    {
        note(QStringLiteral("ladderOnMap=%1").arg(v));
        onMap = v;
    }
    bool counterWindowEnabled() const override { return counterEnabled; }
    bool counterFollowField() const override { return counterFollows; }
    bool leftShiftHeld() const override { return leftShift; }
    void setLeftShiftHeld(bool v) override
    {
        note(QStringLiteral("leftShift=%1").arg(v));
        leftShift = v;
    }
    bool rightShiftHeld() const override { return rightShift; }
    void setRightShiftHeld(bool v) override
    {
        note(QStringLiteral("rightShift=%1").arg(v));
        rightShift = v;
    }
    TypingBarMode typingBarMode() const override { return typingBar; }
    bool followActiveTextField() const override { return followField; }
    bool showSettingsPanel() const override { return settingsPanel; }
    void setShowSettingsPanel(bool v) override
    {
        note(QStringLiteral("settingsPanel=%1").arg(v));
        settingsPanel = v;
    }
    bool keyWentToSettingsDialog(const KeyEvent &) const override { return settingsDialogKey; }
    bool metersTicking() const override { return meters; }
    void setMetersTicking(bool v) override
    {
        note(QStringLiteral("meters=%1").arg(v));
        meters = v;
    }
    bool autoHideWhenIdle() const override { return autoHide; }
    bool overlayVisible() const override { return overlayShown; }
    bool editMode() const override { return editing; }
    double effectiveFeedbackDuration() const override { return feedbackDuration; }
    void noteOnboardingActiveUse(Date) override { note(QStringLiteral("tourUse")); }
    void noteKeyForToolInference(const QString &key, ActiveModifiers) override
    {
        note(QStringLiteral("tool ") + key);
    }
    void appendToTypingBar(const KeyEvent &e) override
    {
        note(QStringLiteral("bar ") + e.characters);
        typingBarEvents.push_back(e);
    }

    int recordKeyPress(const KeyEvent &e, Date) override
    {
        note(QStringLiteral("stats ") + e.normalizedKey());
        return strokeUnits;
    }
    void registerStroke(int units, bool backspace) override
    {
        note(QStringLiteral("stroke %1 %2").arg(units).arg(backspace));
    }
    bool typingTestInProgress() const override { return testInProgress; }
    void practiceHandle(const KeyEvent &e) override
    {
        note(QStringLiteral("practice ") + e.normalizedKey());
    }
    void practiceCancelSkipTest() override { note(QStringLiteral("cancelSkipTest")); }
    void adaptiveHandle(const KeyEvent &e) override
    {
        note(QStringLiteral("adaptive ") + e.normalizedKey());
    }
    void arcadeHandle(const KeyEvent &e) override
    {
        note(QStringLiteral("arcade ") + e.normalizedKey());
    }
    void sushiHandle(const KeyEvent &e) override
    {
        note(QStringLiteral("sushi ") + e.normalizedKey());
    }
    void fixedTextHandle(const KeyEvent &e) override
    {
        note(QStringLiteral("fixedText ") + e.normalizedKey());
    }
    void typingTestHandle(const KeyEvent &e) override
    {
        note(QStringLiteral("timed ") + e.normalizedKey());
    }

    bool isPresentingOnboarding() const override { return presentingOnboarding; }
    bool onboardingWindowVisible() const override { return onboardingWindowShown; }
    void noteFlowForAdaptiveVisibility(const KeyEvent &) override { note(QStringLiteral("flow")); }
    void homeRowCoachHandle(const KeyEvent &) override { note(QStringLiteral("coach")); }
    void showExerciseChooser() override { note(QStringLiteral("chooser")); }
    void moveCounterToFocusedFieldScreen() override { note(QStringLiteral("counterScreen")); }
    bool isDodgingSpotlight() const override { return dodging; }
    void handleSpotlightDodge() override { note(QStringLiteral("spotlightDodge")); }
    void restoreFromSpotlightDodge() override { note(QStringLiteral("restoreDodge")); }
    void hideOverlayWithFade(bool hint) override
    {
        note(QStringLiteral("hideOverlay %1").arg(hint));
    }
    bool hasFieldTracker() const override { return tracker; }
    bool trackerRestoresRoomOnEnter() const override { return tracker && restoresOnEnter; }
    bool trackerHasShrunkWindows() const override { return tracker && shrunkWindows; }
    void restoreRoomAfterDismissal() override { note(QStringLiteral("restoreRoom")); }
    void updateCaretPosition() override { note(QStringLiteral("caret")); }
    bool isAutoHidden() const override { return autoHidden; }
    void setAutoHidden(bool v) override
    {
        note(QStringLiteral("autoHidden=%1").arg(v));
        autoHidden = v;
    }
    void cancelAutoHide() override { note(QStringLiteral("cancelAutoHide")); }
    void fadeOutAndHide(double d) override { note(QStringLiteral("fadeOut %1").arg(d)); }
    void noteTypingActivityForAutoHide(const KeyEvent &) override
    {
        note(QStringLiteral("autoHideActivity"));
    }
    void showKeyFeedbackNow() override { note(QStringLiteral("showKey")); }

    QStringList take() { return std::exchange(log, {}); }

private:
    void note(const QString &line) { log << line; }
};

} // namespace fingora
