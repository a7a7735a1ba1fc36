#pragma once
// The key router's surroundings as far as the settings state answers them: its settings, its
// engines and its runtime flags. What belongs to the application delegate (overlay, field
// tracker, hub window, coach, counter, tour window) and the engine entries the state does not
// offer yet are left to the program's subclass.

#include "model/app/AppState.h"
#include "model/input/KeyRoutingContext.h"

namespace fingora {

class AppStateKeyRouting : public KeyRoutingContext {
public:
    explicit AppStateKeyRouting(AppState &state)
        : m_state(state)
    { }

    bool secureInputLocked() const override { return m_state.secureInputLock().has_value(); }
    bool inputMonitoringGranted() const override { return m_state.inputMonitoringGranted(); }
    bool accessibilityGranted() const override { return m_state.accessibilityGranted(); }
    bool hasCompletedOnboarding() const override { return m_state.hasCompletedOnboarding(); }
    bool homeRowCoachEnabled() const override { return m_state.homeRowCoachEnabled(); }
    bool hubOpen() const override { return m_state.hubOpen(); }
    bool arcadeActive() const override { return m_state.arcadeActive(); }
    HubExercise hubExercise() const override { return m_state.hubExercise(); }
    bool ladderOnMap() const override { return m_state.ladderOnMap(); }
    void setLadderOnMap(bool onMap) override { m_state.ladderOnMap = onMap; }
    bool counterWindowEnabled() const override { return m_state.counterWindowEnabled(); }
    bool counterFollowField() const override { return m_state.counterFollowField(); }
    bool leftShiftHeld() const override { return m_state.leftShiftHeld(); }
    void setLeftShiftHeld(bool held) override { m_state.leftShiftHeld = held; }
    bool rightShiftHeld() const override { return m_state.rightShiftHeld(); }
    void setRightShiftHeld(bool held) override { m_state.rightShiftHeld = held; }
    TypingBarMode typingBarMode() const override { return m_state.typingBarMode(); }
    bool followActiveTextField() const override { return m_state.followActiveTextField(); }
    bool showSettingsPanel() const override { return m_state.showSettingsPanel(); }
    void setShowSettingsPanel(bool shown) override { m_state.showSettingsPanel = shown; }
    bool keyWentToSettingsDialog(const KeyEvent &event) const override
    {
        return m_state.settingsDialogKeys.tookKey(event.timestamp);
    }
    bool metersTicking() const override { return m_state.metersTicking(); }
    void setMetersTicking(bool ticking) override { m_state.metersTicking = ticking; }
    bool autoHideWhenIdle() const override { return m_state.autoHideWhenIdle(); }
    bool overlayVisible() const override { return m_state.overlayVisible(); }
    bool editMode() const override { return m_state.editMode(); }
    double effectiveFeedbackDuration() const override
    {
        return m_state.effectiveFeedbackDuration();
    }
    void noteKeyForToolInference(const QString &normalizedKey, ActiveModifiers modifiers) override
    {
        m_state.noteKeyForToolInference(normalizedKey, modifiers);
    }
    void appendToTypingBar(const KeyEvent &event) override { m_state.appendToTypingBar(event); }

    int recordKeyPress(const KeyEvent &event, Date now) override
    {
        return m_state.statistics.recordKeyPress(event, now);
    }
    void registerStroke(int units, bool isBackspace) override
    {
        m_state.typingTest.registerStroke(units, isBackspace);
    }
    bool typingTestInProgress() const override
    {
        const auto kind = m_state.typingTest.phase().kind;
        return kind == TypingTest::Phase::countdown || kind == TypingTest::Phase::running;
    }
    void practiceHandle(const KeyEvent &event) override { m_state.practice->handle(event); }
    void practiceCancelSkipTest() override { m_state.practice->cancelSkipTest(); }
    void adaptiveHandle(const KeyEvent &event) override { m_state.adaptive.handle(event); }
    void fixedTextHandle(const KeyEvent &event) override { m_state.fixedText.handle(event); }
    void typingTestHandle(const KeyEvent &event) override { m_state.typingTest.handle(event); }

protected:
    AppState &m_state;
};

} // namespace fingora
