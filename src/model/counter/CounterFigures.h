#pragma once
// The texts the speed counter shows: the big speed with its "–" rule, the line of speeds over
// fixed periods, typing times, the quick test's clock, lengths and best, and today's tooltip.
// Speeds come in characters per minute and are shown through the caller's unit conversion.

#include <QString>

#include <functional>
#include <optional>

namespace fingora {

class KeyStatistics;
class SettingsStore;

namespace CounterFigures {

// An en dash: a figure that does not exist yet.
inline const QString none = QStringLiteral("\u2013");
// Between the figures of a list.
inline const QString separator = QStringLiteral(" \u00B7 ");

using Display = std::function<qint64(qint64 cpm)>;

// The speed figure: "–" while nothing is measured and nobody types, else the number (so 0
// shows while a burst has just begun).
QString speedText(qint64 displayed, bool typing);

// Which periods the line shows.
struct Periods {
    bool days30 = false;
    bool days7 = false;
    bool hour1 = false;
    bool minutes10 = false;
    bool minute1 = false;
};
// The chosen periods in the order 30 d, 7 d, 1 h, 10 m, 1 m, each its caption and speed ("–"
// under 5 active seconds), joined by " · "; none when no period is chosen.
std::optional<QString> periodsLine(
    const KeyStatistics &statistics, const Periods &periods, const Display &display);

// 42s, 59m, 2h 1m.
QString timeString(double seconds);
// The time left as minutes and two-digit seconds ("0:45").
QString clockText(int seconds);
// A test length on its chooser chip: "15s", "1 min", "3 min".
QString chipDuration(int seconds);
// The grouped count of the user's locale ("2,469"); "0" when the locale gives nothing.
QString countText(qint64 count);
// Today's real words, after a line on the standard word when speeds show in words per minute.
QString todayTooltip(qint64 words, bool wordsPerMinute);
// "Best 62" for the best stored for a test length, "Best –" when none is.
QString testBest(const SettingsStore &store, int durationSec, const Display &display);
// "97% · peak 70 · previous best –".
QString resultDetails(int accuracy, int peakCPM, int previousBestCPM, const Display &display);

} // namespace CounterFigures

} // namespace fingora
