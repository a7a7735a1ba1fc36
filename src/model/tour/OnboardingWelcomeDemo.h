#pragma once
// The welcome page's self-typing demo: three messages typed in turn, one per 7 s style period,
// as a pure function of the welcome clock. The clock counts whole milliseconds, so the tour's
// 0.1 s ticks land exactly on the period and character boundaries.

#include <QString>
#include <QStringList>

#include <optional>

namespace fingora {

struct OnboardingWelcomeDemo {
    qint64 elapsedMs = 0;
    bool isPaused = false;
    // The key shown pressed in this step: only in the step that added a character or changed
    // the style.
    std::optional<QString> pressedKey;

    static constexpr qint64 periodMs = 7000;
    static constexpr int styleCount = 3;
    static const QStringList &messages();

    // 0 to 2: which message (and keyboard style) the clock is in.
    static int style(qint64 elapsedMs);
    static QString text(qint64 elapsedMs);
    int style() const { return style(elapsedMs); }
    QString text() const { return text(elapsedMs); }
    // Moves the clock on by `dtMs` (a negative step counts as none) and sets `pressedKey`;
    // nothing changes while paused.
    void advance(qint64 dtMs);

    bool operator==(const OnboardingWelcomeDemo &) const = default;
};

} // namespace fingora
