#pragma once
// The fixed-text exercise: one whole passage typed from the first key to the last, then a speed,
// an accuracy, a duration and, when the speed beats the best of the current script, a new
// record. The passage is generated from the word lists at the practice level (standard), the
// script's endurance passage, or the user's own text (custom). Main thread only.

#include "model/keymodel/InputScript.h"
#include "model/keymodel/KeyEvent.h"
#include "model/practice/CJKLatinFlavor.h"
#include "model/practice/EngineDelays.h"
#include "model/practice/PracticeDrill.h"
#include "model/practice/PracticeLevel.h"
#include "runtime/Published.h"

#include <QString>

#include <memory>
#include <optional>

namespace fingora {

class PracticeStats;
class SettingsStore;

class FixedTextEngine {
public:
    enum class Mode { standard, endurance, custom };
    enum class Phase { ready, running, finished };

    static constexpr double restartLockSeconds = 2.0;
    static constexpr double missFlashSeconds = 0.2;
    static constexpr int passageLines = 4;
    static inline const QString bestKPMPrefix = QStringLiteral("fixedTextBestKPM_");
    // The most characters of a pasted text that make the passage: a longer paste would take an
    // hour to type and slow every redraw of the passage.
    static constexpr int customLimit = 3000;

    // A "latin" engine without a passage until the first reload; reads nothing meanwhile.
    FixedTextEngine(SettingsStore &defaults, Scheduler &scheduler);
    FixedTextEngine(const FixedTextEngine &) = delete;
    FixedTextEngine &operator=(const FixedTextEngine &) = delete;

    Signal<> objectWillChange;
    Published<std::optional<PracticeDrill>> drill {std::nullopt, &objectWillChange};
    Published<int> index {0, &objectWillChange};
    Published<bool> missFlash {false, &objectWillChange};
    Published<int> missTick {0, &objectWillChange};
    Published<Phase> phase {Phase::ready, &objectWillChange};
    Published<int> liveKPM {0, &objectWillChange};
    Published<int> accuracy {100, &objectWillChange};
    Published<bool> wantsClose {false, &objectWillChange};
    Published<Mode> mode {Mode::standard, &objectWillChange};
    Published<QString> customText {QString(), &objectWillChange};
    // The custom passage was cut at `customLimit` characters.
    Published<bool> customTextCut {false, &objectWillChange};
    Published<int> resultKPM {0, &objectWillChange};
    Published<int> resultAccuracy {100, &objectWillChange};
    Published<int> resultSeconds {0, &objectWillChange};
    Published<bool> isNewRecord {false, &objectWillChange};

    // Written by the application core.
    bool hangulActive = false;
    PracticeLevel level = PracticeLevel::beginner;
    bool hardMode = false;
    std::weak_ptr<PracticeStats> stats;

    void reload(std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor);
    void rebuildPassage();
    void reset();
    void start();
    void handle(const KeyEvent &event);

    const QString &scriptKey() const { return m_scriptKey; }
    std::optional<InputScript> script() const { return m_script; }
    std::optional<CJKLatinFlavor> flavor() const { return m_flavor; }

private:
    enum class Ending { completed, abandoned };
    void finish(Ending ending);
    void recompute();

    SettingsStore &m_defaults;
    EngineDelays m_delays;

    QString m_scriptKey = QStringLiteral("latin");
    std::optional<InputScript> m_script;
    std::optional<CJKLatinFlavor> m_flavor;
    int m_hits = 0;
    int m_misses = 0;
    int m_strokes = 0;
    std::optional<Date> m_startDate;
    std::optional<Date> m_lastHit;
    std::optional<Date> m_finishedAt;
    // Raised by every reset, so a press whose run was reset under it stops there.
    quint64 m_runGeneration = 0;
};

} // namespace fingora
