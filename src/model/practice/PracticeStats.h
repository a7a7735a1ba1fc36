#pragma once
// The user's one practice record, shared by every exercise and game: hits, misses and timing per
// key, missed key pairs, day bests, lines per day, active days, finished sessions, experience and
// the target speed. It answers the practice screens' questions (weakest keys, streak, badges,
// days to the target) and saves itself as one JSON document, encoded and written on its own
// serial queue. Main thread only, apart from that queue.

#include "model/keymodel/InputScript.h"
#include "model/practice/Badge.h"
#include "model/practice/SessionRecord.h"
#include "runtime/Published.h"
#include "runtime/Scheduler.h"
#include "runtime/SerialQueue.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace fingora {

class SettingsStore;

// The whole number nearest to `v`, halves away from zero: how the practice figures are rounded.
inline int roundHalfAway(double v)
{
    return static_cast<int>(std::lround(v));
}

class PracticeStats {
public:
    static inline const QString storeKey = QStringLiteral("practiceStats.v1");
    // Where a stored record that could not be read is kept once a new one replaces it.
    static inline const QString unreadableKey = QStringLiteral("practiceStats.v1.unreadable");
    static constexpr int minSamples = 4;
    static constexpr double intervalCapMs = 2500.0;
    static constexpr int xpPerLevel = 120;
    static constexpr int maxSessions = 200;
    static constexpr int savesEveryRecords = 25;

    // Loads the saved record from `defaults` at once; `clock` gives the days and session times.
    PracticeStats(SettingsStore &defaults, Scheduler &clock);
    ~PracticeStats(); // writes what is queued
    PracticeStats(const PracticeStats &) = delete;
    PracticeStats &operator=(const PracticeStats &) = delete;

    Signal<> objectWillChange;
    // Raised at every major change (first activity of a day, finished line or session, target
    // change, reset); never saved.
    Published<int> revision {0, &objectWillChange};

    // Run after every major change.
    std::function<void()> onMajorEvent;
    // Script key of the current input source, stamped into each session record.
    QString currentScriptKey = QStringLiteral("latin");

    // Recording.
    void recordHit(const QString &key, std::optional<double> intervalMs);
    void recordMiss(const QString &expected, const std::optional<QString> &prevKey);
    void recordLineComplete(int kpm);
    void recordSession(const QString &mode, int kpm, int accuracy, int seconds);
    void beginSession();
    void setTargetWPM(int wpm);
    void reset();

    // Saving. `save()` hands a snapshot to the persist queue; `drainPersistQueue()` waits until
    // every queued snapshot has been stored and the store has written it out. At quit the
    // program calls both, so the records since the last periodic save are not lost.
    void save();
    void drainPersistQueue();

    // Questions.
    int attempts(const QString &key) const;
    double accuracy(const QString &key) const;
    std::optional<double> avgMs(const QString &key) const;
    QStringList weakestKeys(int limit, const std::optional<QSet<QString>> &among = {}) const;
    QStringList sessionWeakKeys(int limit) const;
    int currentStreak() const;
    int linesToday() const;
    int totalHits() const;
    QList<int> bestKPMByDay(int lastDays) const;
    std::vector<Badge> badges() const;
    std::optional<int> etaDaysToTarget() const;

    // Whether a key name is a practised key (not a modifier, control or function key).
    static bool isCountable(const QString &key);
    // Whole days since 1970-01-01 00:00 UTC.
    static qint64 dayNumber(Date when);

    // The record as read by the screens and the engines.
    const QMap<QString, int> &keyHits() const { return m_keyHits; }
    const QMap<QString, int> &keyMisses() const { return m_keyMisses; }
    const QMap<QString, double> &keyTimeMs() const { return m_keyTimeMs; }
    const QMap<QString, int> &bigramMisses() const { return m_bigramMisses; }
    const QMap<qint64, int> &dayBestKPM() const { return m_dayBestKPM; }
    const QMap<qint64, int> &lineCountByDay() const { return m_lineCountByDay; }
    const QSet<qint64> &activeDays() const { return m_activeDays; }
    const std::vector<SessionRecord> &sessions() const { return m_sessions; }
    int dailyGoalLines() const { return m_dailyGoalLines; }
    int xp() const { return m_xp; }
    int targetWPM() const { return m_targetWPM; }
    const QMap<QString, int> &sessionHit() const { return m_sessionHit; }
    const QMap<QString, int> &sessionMiss() const { return m_sessionMiss; }

private:
    qint64 today() const;
    double weaknessScore(const QString &key) const;
    void markActive();
    void bumpDayBest(int kpm);
    void majorChange();
    void countRecordForSave();
    void load();

    SettingsStore &m_defaults;
    Scheduler &m_clock;

    QMap<QString, int> m_keyHits;
    QMap<QString, int> m_keyMisses;
    QMap<QString, double> m_keyTimeMs;
    QMap<QString, int> m_bigramMisses;
    QMap<qint64, int> m_dayBestKPM;
    QMap<qint64, int> m_lineCountByDay;
    QSet<qint64> m_activeDays;
    std::vector<SessionRecord> m_sessions;
    int m_dailyGoalLines = 20;
    int m_xp = 0;
    int m_targetWPM = 60;
    QMap<QString, int> m_sessionHit;
    QMap<QString, int> m_sessionMiss;
    int m_hitsSinceSave = 0;
    // The stored record, when it could not be read; kept until a non-empty record replaces it.
    std::optional<QByteArray> m_unreadableRecord;

    SerialQueue m_persistQueue {QStringLiteral("com.fingora.app.practicestats.persist")};
};

// The short label result screens print for a key name: "␣" for "SPACE", the native legend of the
// key for the Korean, kana and zhuyin scripts, else a one-character name in lower case and a
// longer name unchanged.
QString keyLabel(const QString &key, std::optional<InputScript> script);

} // namespace fingora
