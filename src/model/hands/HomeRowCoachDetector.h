#pragma once
// Notices two habits that pull the hands off the home row, from the classified keystrokes alone:
// drift (the same one-key sideways repair made three times by one hand within two minutes) and
// stress (two correction runs within a minute that began while typing clearly faster than the
// user's learned rhythm). Plain value; no timers, no storage.

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace fingora {

struct HomeRowCoachStroke {
    struct Correction {
        int weight = 1;
        bool operator==(const Correction &) const = default;
    };
    struct Text {
        bool operator==(const Text &) const = default;
    };
    struct Navigation {
        bool operator==(const Navigation &) const = default;
    };
    struct Ignore {
        bool operator==(const Ignore &) const = default;
    };
    using Kind = std::variant<Correction, Text, Navigation, Ignore>;

    // The physical key's label, upper-cased.
    QString key;
    Kind kind = Text {};
    // Seconds; only differences count.
    double time = 0;
    bool isAutorepeat = false;
};

struct HomeRowCoachSignal {
    enum class Kind { drift, stress };
    Kind kind = Kind::drift;
    // For drift: +1 when the wrong key lay right of the meant one, -1 when left of it.
    int direction = 0;

    static HomeRowCoachSignal drift(int direction) { return {Kind::drift, direction}; }
    static HomeRowCoachSignal stress() { return {Kind::stress, 0}; }
    bool operator==(const HomeRowCoachSignal &) const = default;
};

class HomeRowCoachDetector {
public:
    struct Position {
        int row = 0;
        int col = 0;
    };
    struct Drift {
        double time = 0;
        int hand = 0;
        int direction = 0;
    };

    static constexpr double stressWindow = 60;
    static constexpr int runWeightThreshold = 3;
    static constexpr double driftRetypeWindow = 2.5;
    static constexpr double driftWindow = 120;
    static constexpr int driftRepairs = 3;
    static constexpr double maxInterval = 1.5;
    static constexpr int recentCount = 8;
    static constexpr int rushingSamples = 150;
    static constexpr int rushingRecent = 6;
    static constexpr double rushingFactor = 0.85;

    std::optional<double> baseline;
    int baselineSamples = 0;
    std::optional<double> lastTextTime;
    bool afterCorrection = false;
    QList<double> recentIntervals;
    int correctionRun = 0;
    double runStart = 0;
    bool runCounted = false;
    bool rushedAtRunStart = false;
    QList<double> storms;
    std::optional<QString> lastTyped;
    std::optional<QString> deletedByRun;
    QList<Drift> drifts;

    std::optional<HomeRowCoachSignal> feed(const HomeRowCoachStroke &stroke);
    bool isRushing() const;

    // The three letter rows of the Norwegian keyboard, left to right.
    static const QList<QStringList> &rows();
    static std::optional<Position> position(const QString &label);

private:
    std::optional<HomeRowCoachSignal> correction(double t, int weight);
    std::optional<HomeRowCoachSignal> text(const HomeRowCoachStroke &stroke);
};

} // namespace fingora
