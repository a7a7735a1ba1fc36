#pragma once
// What the drill screens draw of a line being typed, as plain values: the runs of the target
// card's passage (typed, current, to come, the end tick), the banner of the ladder session, and
// the progress figures. The screens colour the runs; the choice of runs is made here.

#include "model/practice/PracticeDrill.h"

#include <QList>
#include <QString>

#include <optional>

namespace fingora {

class PracticeEngine;

struct PassageRun {
    enum class State { typed, current, toCome, done };
    QString text;
    State state = State::toCome;
    // A unit that is a single space, drawn as a substitute glyph.
    bool space = false;
    bool operator==(const PassageRun &) const = default;
};

namespace DrillDisplay {

// How a screen's passage shows plain (uncomposed) units.
struct PassageStyle {
    // Spaces shown as "·" (typed, to come) and "␣" (current), and "  ✓" after a finished line.
    bool plainMarks = true;
};

inline const QString middleDot = QStringLiteral("\u00B7");
inline const QString openBox = QStringLiteral("\u2423");
inline const QString endTick = QStringLiteral("  \u2713");

// Whether the line is drawn by whole composed segments (syllables).
bool usesComposedLayout(const PracticeDrill &drill);
QList<PassageRun> passageRuns(
    const std::optional<PracticeDrill> &drill, int index, PassageStyle style = {});

// The banner of the ladder session: the first flag that holds, in the order passed test,
// failed test, stage clear, retry.
enum class Banner { skipPassed, skipFailed, stageClear, stageRetry };
std::optional<Banner> banner(bool skipPassed, bool skipFailed, bool stageClear, bool stageRetry);
std::optional<Banner> banner(const PracticeEngine &engine);
// "practice.stageRetry", with " · " and the failed gate when one is known.
QString retryText(const PracticeEngine &engine);

// Progress figures: the keys typed (at most the line's length), the length (at least 1) and the
// percentage, rounded half away from zero.
struct Progress {
    int typed = 0;
    int total = 1;
    int percent = 0;
    bool operator==(const Progress &) const = default;
};
Progress progress(const std::optional<PracticeDrill> &drill, int index, double fraction);

} // namespace DrillDisplay

} // namespace fingora
