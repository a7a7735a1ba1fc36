#pragma once
// The settings state's practice engines behind the interface the key route feeds.

#include "model/app/AppState.h"
#include "model/practice/PracticeEngines.h"

namespace fingora {

class StatePracticeEngines final : public PracticeEngines {
public:
    // `state` must outlive this object.
    explicit StatePracticeEngines(AppState &state)
        : m_state(state)
    { }

    int recordKeyPress(const KeyEvent &event, Date now) override
    {
        return m_state.statistics.recordKeyPress(event, now);
    }
    void registerStroke(int units, bool isBackspace) override
    {
        m_state.typingTest.registerStroke(units, isBackspace);
    }
    void practiceHandle(const KeyEvent &event) override { m_state.practice->handle(event); }
    void practiceCancelSkipTest() override { m_state.practice->cancelSkipTest(); }
    void adaptiveHandle(const KeyEvent &event) override { m_state.adaptive.handle(event); }
    void arcadeHandle(const KeyEvent &event) override { m_state.arcade.handle(event); }
    void sushiHandle(const KeyEvent &event) override { m_state.sushi.handle(event); }
    void fixedTextHandle(const KeyEvent &event) override { m_state.fixedText.handle(event); }
    void typingTestHandle(const KeyEvent &event) override { m_state.typingTest.handle(event); }

private:
    AppState &m_state;
};

} // namespace fingora
