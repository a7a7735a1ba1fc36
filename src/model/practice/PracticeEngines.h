#pragma once
// The practice engines as the key route feeds them: the all-day statistics (which give the
// stroke units a press counts for) and the counter's quick test, the level ladder with its skip
// test, the adaptive drill, the two games, the fixed text and the timed test. The practice hub's
// host implements it over the settings state's engines. Main thread.

#include "model/keymodel/KeyEvent.h"
#include "runtime/Date.h"

namespace fingora {

class PracticeEngines {
public:
    virtual ~PracticeEngines() = default;

    // Returns the stroke units the press counts for.
    virtual int recordKeyPress(const KeyEvent &event, Date now) = 0;
    virtual void registerStroke(int units, bool isBackspace) = 0;
    virtual void practiceHandle(const KeyEvent &event) = 0;
    virtual void practiceCancelSkipTest() = 0;
    virtual void adaptiveHandle(const KeyEvent &event) = 0;
    virtual void arcadeHandle(const KeyEvent &event) = 0;
    virtual void sushiHandle(const KeyEvent &event) = 0;
    virtual void fixedTextHandle(const KeyEvent &event) = 0;
    virtual void typingTestHandle(const KeyEvent &event) = 0;
};

} // namespace fingora
