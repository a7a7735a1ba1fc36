#include "model/practice/TypingTest.h"

#include "model/app/StoredCount.h"
#include "model/practice/ExerciseKeys.h"
#include "model/practice/PracticeStats.h"
#include "platform/ports/SettingsStore.h"

#include <algorithm>
#include <cmath>

namespace fingora {

namespace {

int secondsRoundedUp(double seconds)
{
    return static_cast<int>(std::ceil(seconds));
}

} // namespace

TypingTest::TypingTest(SettingsStore &defaults, Scheduler &clock)
    : m_defaults(defaults)
    , m_clock(clock)
    , m_timer(clock)
{ }

QString TypingTest::bestKey(int durationSec)
{
    return QStringLiteral("testBestCPM_") + QString::number(durationSec);
}

QString TypingTest::durationLabel(int durationSec)
{
    return durationSec < 60 ? QString::number(durationSec) + QStringLiteral(" s")
                            : QString::number(durationSec / 60) + QStringLiteral(" min");
}

int TypingTest::effectiveDuration() const
{
    return durationSec() > 0 ? durationSec() : defaultDurationSec;
}

void TypingTest::stopTimer()
{
    m_timer.stop();
}

void TypingTest::start()
{
    stopTimer();
    wantsClose = false;
    m_strokes = 0;
    m_presses = 0;
    m_backspaces = 0;
    m_strokeTimes.clear();
    liveCPM = 0;
    typed = QString();
    m_finishedAt.reset();
    isNewRecord = false;
    phase = Phase::countingDown(3);
    // The timer belongs to the test, so a destroyed test is never ticked.
    m_timer.start(tickInterval, [this] { tick(); });
    m_countdownDeadline = m_clock.now() + countdownSeconds;
}

void TypingTest::cancel()
{
    stopTimer();
    phase = Phase {Phase::idle};
}

void TypingTest::reset()
{
    cancel();
}

void TypingTest::tick()
{
    const Date now = m_clock.now();
    switch (phase().kind) {
    case Phase::countdown: {
        if (!m_countdownDeadline)
            return;
        const int left = secondsRoundedUp(*m_countdownDeadline - now);
        if (left <= 0) {
            const int length = effectiveDuration();
            m_startDate = now;
            m_endDate = now + length;
            remaining = length;
            phase = Phase {Phase::running};
        } else if (phase().count != left) {
            phase = Phase::countingDown(left);
        }
        return;
    }
    case Phase::running: {
        if (m_endDate) {
            const int left = secondsRoundedUp(*m_endDate - now);
            if (left != remaining())
                remaining = std::max(left, 0);
        }
        if (m_startDate) {
            const Date until = m_endDate ? std::min(now, *m_endDate) : now;
            const double elapsed = until - *m_startDate;
            if (elapsed >= 1.0)
                liveCPM = roundHalfAway(m_strokes / elapsed * 60.0);
        }
        finishIfNeeded();
        return;
    }
    case Phase::idle:
    case Phase::finished:
        return;
    }
}

bool TypingTest::isTextEntry(const KeyEvent &event)
{
    if (event.modifiers.contains(KeyModifiers::control)
        || event.modifiers.contains(KeyModifiers::command))
        return false;
    const QString name = event.normalizedKey();
    for (const char *prefix : {"SHIFT", "CONTROL", "OPTION", "COMMAND"}) {
        if (name.startsWith(QLatin1String(prefix)))
            return false;
    }
    static const QSet<QString> notText = {
        QStringLiteral("FN"),
        QStringLiteral("CAPSLOCK"),
        QStringLiteral("ESCAPE"),
        QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),
        QStringLiteral("UP"),
        QStringLiteral("DOWN"),
        QStringLiteral("EISU"),
        QStringLiteral("KANA"),
    };
    if (notText.contains(name) || ExerciseKeys::isFunctionKeyName(name))
        return false;
    static const QSet<QString> namedText = {QStringLiteral("SPACE"), QStringLiteral("RETURN"),
        QStringLiteral("TAB"), QStringLiteral("BACKSPACE")};
    if (namedText.contains(name))
        return true;
    // Navigation and editing keys without a name of their own (Home, End, the page keys,
    // forward delete, keypad Enter) type no printable text and are not counted.
    return ExerciseKeys::typesPrintableText(event);
}

void TypingTest::handle(const KeyEvent &event)
{
    const QString name = event.normalizedKey();
    const Phase::Kind kind = phase().kind;
    if (name == QLatin1String("ESCAPE")) {
        if (kind == Phase::idle || kind == Phase::finished)
            wantsClose = true;
        else
            cancel();
        return;
    }
    if (kind == Phase::idle || kind == Phase::finished) {
        if (kind == Phase::finished && m_finishedAt
            && m_clock.now() - *m_finishedAt < restartLockSeconds)
            return;
        if (name == QLatin1String("SPACE") || name == QLatin1String("RETURN"))
            start();
        return;
    }
    if (kind == Phase::running) {
        if (!isTextEntry(event))
            return;
        const bool shiftedJamo
            = hangulActive && event.modifiers.contains(KeyModifiers::shift) && name.size() == 1;
        registerStroke(shiftedJamo ? 2 : 1, name == QLatin1String("BACKSPACE"));
        appendTyped(event);
    }
}

void TypingTest::registerStroke(int units, bool isBackspace)
{
    if (phase().kind != Phase::running || !m_endDate)
        return;
    const Date now = m_clock.now();
    if (now > *m_endDate) {
        finishIfNeeded();
        return;
    }
    m_strokes += units;
    m_presses += 1;
    if (isBackspace)
        m_backspaces += 1;
    for (int i = 0; i < units; ++i)
        m_strokeTimes.push_back(now);
    if (m_startDate && now - *m_startDate >= 1.0)
        liveCPM = roundHalfAway(m_strokes / (now - *m_startDate) * 60.0);
}

void TypingTest::appendTyped(const KeyEvent &event)
{
    if (phase().kind != Phase::running)
        return;
    const QString name = event.normalizedKey();
    QString text = typed();
    if (name == QLatin1String("BACKSPACE")) {
        if (text.isEmpty())
            return;
        int cut = 1;
        if (text.size() >= 2 && text.back().isLowSurrogate()
            && text[text.size() - 2].isHighSurrogate())
            cut = 2;
        text.chop(cut);
    } else if (name == QLatin1String("RETURN")) {
        text += QLatin1Char('\n');
    } else if (name == QLatin1String("TAB")) {
        text += QLatin1Char('\t');
    } else if (name == QLatin1String("SPACE")) {
        text += QLatin1Char(' ');
    } else {
        const QString &chars = event.characters;
        if (chars.isEmpty())
            return;
        for (QChar c : chars) {
            if (c.unicode() < 32)
                return;
        }
        text += chars;
    }
    typed = text;
}

void TypingTest::finishIfNeeded()
{
    if (phase().kind == Phase::running && m_endDate && m_clock.now() >= *m_endDate)
        finish();
}

void TypingTest::finish()
{
    stopTimer();
    const int length = effectiveDuration();
    resultCPM = roundHalfAway(static_cast<double>(m_strokes) / length * 60.0);
    if (m_presses == 0) {
        resultAccuracy = 100;
    } else {
        const int correct = m_presses - std::min(2 * m_backspaces, m_presses);
        resultAccuracy = roundHalfAway(static_cast<double>(correct) / m_presses * 100.0);
    }
    resultPeakCPM = peak10s();
    const QString key = bestKey(length);
    previousBestCPM = static_cast<int>(StoredCount::read(m_defaults, key));
    if (previousBestCPM() < resultCPM()) {
        isNewRecord = true;
        m_defaults.setInteger(key, resultCPM());
    }
    // A test in which nothing was typed is no session: no experience, streak day or day best.
    if (m_presses > 0) {
        if (auto record = stats.lock())
            record->recordSession(QStringLiteral("timed"), resultCPM(), resultAccuracy(), length);
    }
    m_finishedAt = m_clock.now();
    m_resultHangul = hangulActive;
    phase = Phase {Phase::finished};
}

int TypingTest::peak10s() const
{
    const auto &t = m_strokeTimes;
    if (t.size() < 2)
        return resultCPM();
    std::size_t lo = 0;
    int best = 0;
    for (std::size_t hi = 0; hi < t.size(); ++hi) {
        while (t[hi] - t[lo] > 10.0)
            ++lo;
        const double span = std::max(t[hi] - t[lo], 1.0);
        best = std::max(best, roundHalfAway(static_cast<double>(hi - lo) / span * 60.0));
    }
    return std::max(best, resultCPM());
}

QString TypingTest::shareText(
    const QString &unitLabel, const std::function<int(int)> &displayValue) const
{
    const QString lengthText = durationLabel(effectiveDuration());
    return QString::number(displayValue(resultCPM())) + QLatin1Char(' ') + unitLabel
        + QStringLiteral(" · ") + QString::number(resultAccuracy()) + QStringLiteral("% · ")
        + lengthText + QStringLiteral(" – Fingora");
}

} // namespace fingora
