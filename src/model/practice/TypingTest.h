#pragma once
// The timed free-typing test: a 3-second countdown, then `durationSec` seconds in which every
// typed character counts; the result is the speed over the whole length in characters per
// minute, an accuracy from the use of Backspace and the best 10-second speed, kept against the
// best of that length. One instance serves the practice hub's test screen and the speed
// counter's quick test. Main thread only; the 0.25 s tick runs on the scheduler.

#include "model/keymodel/InputScript.h"
#include "model/keymodel/KeyEvent.h"
#include "runtime/Published.h"
#include "runtime/Scheduler.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fingora {

class PracticeStats;
class SettingsStore;

class TypingTest {
public:
    struct Phase {
        enum Kind { countdown, idle, running, finished };
        Kind kind = idle;
        int count = 0; // the seconds shown during the countdown (3, 2, 1)

        static Phase countingDown(int seconds) { return Phase {countdown, seconds}; }
        bool operator==(const Phase &) const = default;
    };

    static constexpr double restartLockSeconds = 2.0;
    static constexpr double countdownSeconds = 3.0;
    static constexpr double tickInterval = 0.25;
    static constexpr int defaultDurationSec = 60;
    // The lengths the screens offer, in seconds.
    static constexpr int offeredDurations[] = {15, 30, 60, 180};
    static constexpr bool isOfferedDuration(qint64 seconds)
    {
        for (int offered : offeredDurations) {
            if (offered == seconds)
                return true;
        }
        return false;
    }

    TypingTest(SettingsStore &defaults, Scheduler &clock);
    TypingTest(const TypingTest &) = delete;
    TypingTest &operator=(const TypingTest &) = delete;

    Signal<> objectWillChange;
    Published<Phase> phase {Phase {}, &objectWillChange};
    Published<int> durationSec {defaultDurationSec, &objectWillChange};
    Published<int> remaining {0, &objectWillChange};
    Published<int> liveCPM {0, &objectWillChange};
    Published<QString> typed {QString(), &objectWillChange};
    Published<int> resultCPM {0, &objectWillChange};
    Published<int> resultAccuracy {100, &objectWillChange};
    Published<int> resultPeakCPM {0, &objectWillChange};
    Published<int> previousBestCPM {0, &objectWillChange};
    Published<bool> isNewRecord {false, &objectWillChange};
    Published<bool> wantsClose {false, &objectWillChange};

    bool hangulActive = false;
    std::weak_ptr<PracticeStats> stats;

    // Begins a new test with its countdown; a running test is dropped without result.
    void start();
    // Both stop the tick and return to idle without result.
    void cancel();
    void reset();
    // One key press from the hub's test screen.
    void handle(const KeyEvent &event);
    // One counted key press of `units` characters (the speed counter's path and the hub's).
    void registerStroke(int units, bool isBackspace);
    // One line describing the last result, e.g. "312 CPM · 97% · 1 min – Fingora".
    QString shareText(const QString &unitLabel, const std::function<int(int)> &displayValue) const;
    // Whether a key press types text.
    static bool isTextEntry(const KeyEvent &event);

    // The saved best of a test length.
    static QString bestKey(int durationSec);
    // A test length as the result texts name it: "15 s", "1 min".
    static QString durationLabel(int durationSec);
    // The script the input source typed when the last run ended (none: Latin); the result's
    // rank keeps to it whatever the input source is switched to afterwards.
    std::optional<InputScript> resultScript() const
    {
        return m_resultHangul ? std::optional(InputScript::hangul) : std::nullopt;
    }
    // The length the test runs for: `durationSec`, or 60 when a damaged setting made it 0 or less.
    int effectiveDuration() const;

private:
    void tick();
    void appendTyped(const KeyEvent &event);
    void finishIfNeeded();
    void finish();
    int peak10s() const;
    void stopTimer();

    SettingsStore &m_defaults;
    Scheduler &m_clock;

    int m_strokes = 0;
    int m_presses = 0;
    int m_backspaces = 0;
    std::vector<Date> m_strokeTimes;
    std::optional<Date> m_startDate;
    std::optional<Date> m_endDate;
    RepeatingTimer m_timer;
    std::optional<Date> m_finishedAt;
    std::optional<Date> m_countdownDeadline;
    bool m_resultHangul = false;
};

} // namespace fingora
