#pragma once
// When the home-row coach may show a cue (at most three signal cues a day, with growing gaps),
// which cue answers a signal (weighted, never the same twice running) and which text goes with
// it (the introduction first, each cue explained twice, then an occasional tip). Kept as a small
// JSON document so the limits and the teaching survive restarts. Chance comes in as rolls.

#include "model/hands/HomeRowCoachDetector.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

namespace fingora {

enum class HomeRowCoachVariant { knobs, breathe, wave, fingerColors, heartbeat, knobLift, praise };

namespace HomeRowCoachVariants {
inline constexpr HomeRowCoachVariant allCases[] = {HomeRowCoachVariant::knobs,
    HomeRowCoachVariant::breathe, HomeRowCoachVariant::wave, HomeRowCoachVariant::fingerColors,
    HomeRowCoachVariant::heartbeat, HomeRowCoachVariant::knobLift, HomeRowCoachVariant::praise};
QString rawValue(HomeRowCoachVariant v);
std::optional<HomeRowCoachVariant> fromRaw(const QString &raw);
} // namespace HomeRowCoachVariants

struct HomeRowCoachHelp {
    enum class Kind { variant, tip, intro };
    Kind kind = Kind::intro;
    HomeRowCoachVariant variant = HomeRowCoachVariant::knobs;
    // Tip number 0 to 5.
    int tip = 0;

    static HomeRowCoachHelp explain(HomeRowCoachVariant v) { return {Kind::variant, v, 0}; }
    static HomeRowCoachHelp tipNumber(int n) { return {Kind::tip, HomeRowCoachVariant::knobs, n}; }
    static HomeRowCoachHelp introduction() { return {Kind::intro, HomeRowCoachVariant::knobs, 0}; }

    QString titleKey() const;
    std::optional<QString> detailKey() const;
    // The detail names the home keys one by one, as the current layout labels them.
    bool namesHomeRow() const
    {
        return kind == Kind::variant
            && (variant == HomeRowCoachVariant::wave || variant == HomeRowCoachVariant::fingerColors);
    }
    bool operator==(const HomeRowCoachHelp &) const = default;
};

struct HomeRowCoachPolicy {
    static constexpr double firstGap = 1200;
    static constexpr double thirdGap = 2700;
    static constexpr int cuesPerDay = 3;

    // The calendar day the counters belong to ("2025-3-7").
    QString day;
    int shownToday = 0;
    int praisedToday = 0;
    // Seconds since 1970 of the last signal cue.
    double lastShown = 0;
    std::optional<HomeRowCoachVariant> lastVariant;
    // How often each variant's explanation was shown, by raw value.
    QMap<QString, int> taught;
    std::optional<int> lastTip;
    bool introduced = false;

    bool allows(double now, const QString &today) const;
    HomeRowCoachVariant pick(const HomeRowCoachSignal &signal, double roll) const;
    std::optional<HomeRowCoachHelp> help(
        HomeRowCoachVariant variant, double roll, double tipRoll) const;
    void noteHelp(const std::optional<HomeRowCoachHelp> &help, HomeRowCoachVariant variant);

    // Compact JSON with exactly the field names; the optional ones are left out when empty.
    QByteArray encode() const;
    // Every key may be missing; a "lastVariant" that names no variant reads as none; a wrong
    // type under any other key refuses the whole document.
    static std::optional<HomeRowCoachPolicy> decode(const QByteArray &json);

    bool operator==(const HomeRowCoachPolicy &) const = default;
};

} // namespace fingora
