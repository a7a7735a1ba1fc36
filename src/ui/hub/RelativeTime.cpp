#include "ui/hub/RelativeTime.h"

#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

namespace fingora::RelativeTime {

namespace {

struct CachedFormatter {
    QString code;
    std::unique_ptr<icu::RelativeDateTimeFormatter> formatter;
};

CachedFormatter &formatterCache()
{
    static CachedFormatter c;
    return c;
}

icu::RelativeDateTimeFormatter *formatterFor(const QString &code)
{
    CachedFormatter &c = formatterCache();
    if (c.formatter && c.code == code)
        return c.formatter.get();
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(QString(code).replace(QLatin1Char('-'), QLatin1Char('_')).toUtf8().constData());
    auto formatter = std::make_unique<icu::RelativeDateTimeFormatter>(
        locale, nullptr, UDAT_STYLE_SHORT, UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status))
        formatter.reset();
    c.code = code;
    c.formatter = std::move(formatter);
    return c.formatter.get();
}

URelativeDateTimeUnit icuUnit(Unit u)
{
    switch (u) {
    case Unit::second:
        return UDAT_REL_UNIT_SECOND;
    case Unit::minute:
        return UDAT_REL_UNIT_MINUTE;
    case Unit::hour:
        return UDAT_REL_UNIT_HOUR;
    case Unit::day:
        return UDAT_REL_UNIT_DAY;
    case Unit::week:
        return UDAT_REL_UNIT_WEEK;
    case Unit::month:
        return UDAT_REL_UNIT_MONTH;
    case Unit::year:
        return UDAT_REL_UNIT_YEAR;
    }
    return UDAT_REL_UNIT_SECOND;
}

} // namespace

Span spanOf(double seconds)
{
    const double s = std::abs(seconds);
    struct Step {
        Unit unit;
        double length;
    };
    static const Step steps[] = {{Unit::year, 365 * 86400.0}, {Unit::month, 30 * 86400.0},
        {Unit::week, 7 * 86400.0}, {Unit::day, 86400.0}, {Unit::hour, 3600.0},
        {Unit::minute, 60.0}};
    for (const Step &step : steps) {
        if (s >= step.length)
            return {step.unit, static_cast<long long>(s / step.length)};
    }
    return {Unit::second, static_cast<long long>(s)};
}

QString phrase(double ts, double now, const QString &code)
{
    const double delta = ts - now;
    const Span span = spanOf(delta);
    icu::RelativeDateTimeFormatter *formatter = formatterFor(code);
    if (!formatter)
        return QString();
    // A moment in the past counts back; now and later count forward.
    const double offset = delta < 0 ? -double(span.count) : double(span.count);
    icu::UnicodeString out;
    UErrorCode status = U_ZERO_ERROR;
    formatter->formatNumeric(offset, icuUnit(span.unit), out, status);
    if (U_FAILURE(status))
        return QString();
    return QString(reinterpret_cast<const QChar *>(out.getBuffer()), out.length());
}

} // namespace fingora::RelativeTime
