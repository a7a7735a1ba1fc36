#pragma once
// The all-day typing record: every key pressed outside practice, the typing speed over bursts of
// continuous typing and sittings, the best burst speed, and per-minute and per-day buckets from
// which the period speeds and today's totals come. Its lasting values live under six keys of
// the store and are written on a queue of their own.

#include "model/keymodel/KeyEvent.h"
#include "runtime/Date.h"
#include "runtime/Published.h"
#include "runtime/Scheduler.h"
#include "runtime/SerialQueue.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace fingora {

class SettingsStore;

class KeyStatistics {
public:
    // Activity filed under one minute or one day.
    struct Bucket {
        qint64 strokes = 0; // stroke units
        double time = 0; // active seconds
        qint64 words = 0; // completed words
        bool operator==(const Bucket &) const = default;
    };
    // Bucket number (whole minutes or whole UTC days since 1970) -> bucket.
    using BucketTable = std::map<qint64, Bucket>;
    using KeyCount = std::pair<QString, qint64>;

    static constexpr int maxRecentKeys = 10;
    static constexpr double burstGap = 2.5;
    static constexpr double sittingGap = 300;

    // Loads the saved values from `defaults`; `scheduler` gives the time of the derived values.
    // Both must outlive the instance.
    KeyStatistics(SettingsStore &defaults, Scheduler &scheduler);
    ~KeyStatistics(); // waits for the saves already submitted, saves nothing itself
    KeyStatistics(const KeyStatistics &) = delete;
    KeyStatistics &operator=(const KeyStatistics &) = delete;

    // Fires before any observed field changes.
    Signal<> objectWillChange;

    Published<QHash<QString, qint64>> keyPressCount {{}, &objectWillChange};
    Published<std::vector<KeyEvent>> recentKeys {{}, &objectWillChange};
    Published<qint64> totalKeyPresses {0, &objectWillChange};
    Published<qint64> backspaceCount {0, &objectWillChange};

    const Published<qint64> &sittingStrokes() const { return m_sittingStrokes; }
    const Published<qint64> &lastMeasuredCPM() const { return m_lastMeasuredCPM; }
    const Published<qint64> &bestCPM() const { return m_bestCPM; }

    // Whether the current input source types Hangul (a shifted letter then weighs two strokes).
    bool hangulActive = false;

    // Counts one key press at `now`; returns its stroke units, 0 when it is not text entry.
    int recordKeyPress(const KeyEvent &event, Date now);
    // Dictation ends the running burst; sittings, buckets and the best stay.
    void interruptTypingForDictation();

    // Strokes per active minute over the minute buckets of the last `seconds`.
    qint64 periodCPMLastSeconds(double seconds) const;
    // Strokes per active minute over the day buckets from `days` days ago up to today.
    qint64 periodCPMLastDays(int days) const;
    qint64 todayStrokes() const;
    qint64 todayWords() const;
    double todayActiveSeconds() const;
    // Active seconds of today and the `days` days before it.
    double activeSeconds(int lastDays) const;
    double sittingActiveSeconds() const { return m_sittingActiveTime; }
    bool isTypingNow() const;
    qint64 currentCPM() const;
    qint64 currentWPM() const;
    qint64 bestWPM() const;
    qint64 accuracyPercent() const;
    // Most pressed keys first.
    std::vector<KeyCount> topKeys(int limit) const;
    // Least pressed keys first, Shift and Control left out.
    std::vector<KeyCount> bottomKeys(int limit) const;
    // The key's count relative to the most pressed key, 0 to 1.
    double heatValue(const QString &key) const;

    void reset();
    void resetBest();

    // Saves at once and waits until the values have reached the store's backing storage.
    // Called at quit (and on termination signals), so the presses counted since the last
    // periodic save are kept.
    void saveNow();

private:
    struct Snapshot {
        QHash<QString, qint64> counts; // all, or those changed since the last save
        bool wholeCounts = false;
        qint64 total = 0;
        qint64 backspaces = 0;
        qint64 best = 0;
        BucketTable minutes;
        BucketTable days;
        QSet<QString> kept; // unreadable stored values left as they are
        QSet<QString> setAside; // unreadable stored values copied aside before replacing
    };

    void bucketAdd(Date now, qint64 strokes, double time, qint64 words);
    // The speed over the last 10 s of the running burst, and how long those presses span.
    struct LiveWindow {
        qint64 rate = 0;
        double span = 0;
    };
    std::optional<LiveWindow> liveWindow() const;
    std::optional<qint64> pressToPressRate() const;
    void saveStatistics();
    void loadStatistics();

    static bool isTextEntry(const KeyEvent &event);
    static qint64 bucketRate(const BucketTable &table, qint64 fromKey);
    static QVariantMap encodeBuckets(const BucketTable &table);
    static BucketTable decodeBuckets(const std::optional<QVariantMap> &dictionary);
    static void write(SettingsStore &store, const Snapshot &snapshot);

    SettingsStore &m_defaults;
    Scheduler &m_scheduler;

    std::deque<Date> m_recentPressTimes;
    std::optional<Date> m_burstStart;
    qint64 m_burstCount = 0;
    std::optional<Date> m_lastPressTime;
    Published<qint64> m_sittingStrokes {0, &objectWillChange};
    double m_sittingActiveTime = 0;
    qint64 m_sittingPresses = 0;
    qint64 m_sittingBackspaces = 0;
    Published<qint64> m_lastMeasuredCPM {0, &objectWillChange};
    Published<qint64> m_bestCPM {0, &objectWillChange};
    BucketTable m_minuteBuckets;
    BucketTable m_dayBuckets;
    bool m_wordCharPending = false;
    QSet<QString> m_unreadableKeys; // stored values of the wrong kind, not yet replaced
    QSet<QString> m_unsavedCounts; // keys counted since the last save
    bool m_countsReplaced = false; // the whole table changed since the last save

    // Last member: destroyed first, so its pending writes finish while the rest still exists.
    SerialQueue m_persistQueue {QStringLiteral("com.fingora.app.stats.persist")};
};

} // namespace fingora
