#pragma once
// Short phrases that place a moment relative to now ("5 min. ago", "for 2 t siden"), worded in
// the interface language by ICU's relative date formatter. One formatter is kept and made anew
// only when the language changes.

#include <QString>

namespace fingora::RelativeTime {

// The unit a span is told in: the largest that fits at least once (years of 365 days, months
// of 30, weeks, days, hours, minutes, else seconds), and its whole count.
enum class Unit { second, minute, hour, day, week, month, year };
struct Span {
    Unit unit = Unit::second;
    long long count = 0;
    bool operator==(const Span &) const = default;
};
Span spanOf(double seconds);

// The moment `ts` (seconds since 1970) relative to `now`, in the language `code`.
QString phrase(double ts, double now, const QString &code);

} // namespace fingora::RelativeTime
