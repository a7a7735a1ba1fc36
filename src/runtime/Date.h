#pragma once
// A point in wall-clock time as seconds since 1970 (UTC); the stored forms use seconds since
// 2001-01-01, the reference date of the saved settings.

#include <compare>
#include <cmath>

namespace fingora {

struct Date {
    static constexpr double referenceOffset = 978307200.0; // 2001-01-01 in seconds since 1970

    double secondsSince1970 = 0;

    static constexpr Date fromSecondsSince1970(double s) { return Date{s}; }
    static constexpr Date fromReferenceSeconds(double s) { return Date{s + referenceOffset}; }
    constexpr double timeIntervalSinceReferenceDate() const { return secondsSince1970 - referenceOffset; }
    constexpr double timeIntervalSince(Date other) const
    {
        return secondsSince1970 - other.secondsSince1970;
    }
    // Whole minutes and whole UTC days since 1970, the keys of the time buckets.
    long long minuteIndex() const { return static_cast<long long>(std::floor(secondsSince1970 / 60.0)); }
    long long dayIndex() const { return static_cast<long long>(std::floor(secondsSince1970 / 86400.0)); }

    constexpr Date operator+(double seconds) const { return Date{secondsSince1970 + seconds}; }
    constexpr Date operator-(double seconds) const { return Date{secondsSince1970 - seconds}; }
    constexpr double operator-(Date other) const { return secondsSince1970 - other.secondsSince1970; }
    constexpr auto operator<=>(const Date &) const = default;
};

} // namespace fingora
