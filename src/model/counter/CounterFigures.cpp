#include "model/counter/CounterFigures.h"

#include "model/app/StoredCount.h"
#include "model/keymodel/KeyStatistics.h"
#include "model/keymodel/L10n.h"
#include "model/practice/TypingTest.h"
#include "platform/ports/SettingsStore.h"

#include <QLocale>
#include <QStringList>

namespace fingora::CounterFigures {

namespace {

QString figureText(const char *key)
{
    return L10n::shared().string(QString::fromLatin1(key));
}

} // namespace

QString speedText(qint64 displayed, bool typing)
{
    if (displayed == 0 && !typing)
        return none;
    return QString::number(displayed);
}

std::optional<QString> periodsLine(
    const KeyStatistics &statistics, const Periods &p, const Display &display)
{
    struct Row {
        bool on;
        const char *caption;
        qint64 rate;
    };
    const auto days = [&](bool on, int n) { return on ? statistics.periodCPMLastDays(n) : 0; };
    const auto secs = [&](bool on, double s) { return on ? statistics.periodCPMLastSeconds(s) : 0; };
    const Row rows[] = {
        {p.days30, "stats.period30d.short", days(p.days30, 30)},
        {p.days7, "stats.period7d.short", days(p.days7, 7)},
        {p.hour1, "stats.period1h.short", secs(p.hour1, 3600)},
        {p.minutes10, "stats.period10m.short", secs(p.minutes10, 600)},
        {p.minute1, "stats.period1m.short", secs(p.minute1, 60)},
    };
    QStringList parts;
    for (const Row &r : rows) {
        if (r.on)
            parts << figureText(r.caption) + QLatin1Char(' ')
                    + (r.rate == 0 ? none : QString::number(display(r.rate)));
    }
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(separator);
}

QString timeString(double seconds)
{
    const qint64 s = static_cast<qint64>(seconds);
    if (s > 59) {
        const qint64 m = (s % 3600) / 60;
        if (s >= 3600)
            return QStringLiteral("%1h %2m").arg(s / 3600).arg(m);
        return QStringLiteral("%1m").arg(m);
    }
    return QStringLiteral("%1s").arg(s);
}

QString clockText(int seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString chipDuration(int seconds)
{
    if (seconds > 59)
        return QString::number(seconds / 60) + QStringLiteral(" min");
    return QString::number(seconds) + QLatin1Char('s');
}

QString countText(qint64 count)
{
    const QString text = QLocale().toString(count);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

QString todayTooltip(qint64 words, bool wordsPerMinute)
{
    QString text = figureText("counter.today.realWords") + QStringLiteral(": ") + countText(words);
    if (wordsPerMinute)
        text = figureText("counter.today.wpmStandard") + QLatin1Char('\n') + text;
    return text;
}

QString testBest(const SettingsStore &store, int durationSec, const Display &display)
{
    const qint64 best = StoredCount::read(store, TypingTest::bestKey(durationSec));
    return figureText("counter.best.short") + QLatin1Char(' ')
        + (best == 0 ? none : QString::number(display(best)));
}

QString resultDetails(int accuracy, int peakCPM, int previousBestCPM, const Display &display)
{
    return QString::number(accuracy) + QStringLiteral("%") + separator + figureText("test.peak")
        + QLatin1Char(' ') + QString::number(display(peakCPM)) + separator + figureText("test.prevBest")
        + QLatin1Char(' ')
        + (previousBestCPM == 0 ? none : QString::number(display(previousBestCPM)));
}

} // namespace fingora::CounterFigures
