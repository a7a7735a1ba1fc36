#include "model/practice/PracticeStats.h"

#include "model/app/StoredCount.h"
#include "model/keymodel/NativeKeyLabels.h"
#include "platform/ports/SettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace fingora {

namespace {

// The saved form of the record: a self-contained copy handed to the persist queue.
struct Snapshot {
    QMap<QString, int> keyHits;
    QMap<QString, int> keyMisses;
    QMap<QString, double> keyTimeMs;
    QMap<QString, int> bigramMisses;
    QMap<qint64, int> dayBestKPM;
    QMap<qint64, int> lineCountByDay;
    QSet<qint64> activeDays;
    std::vector<SessionRecord> sessions;
    int dailyGoalLines = 20;
    int xp = 0;
    int targetWPM = 60;
};

template<class V> QJsonObject stringKeyed(const QMap<QString, V> &map)
{
    QJsonObject o;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

QJsonObject dayKeyed(const QMap<qint64, int> &map)
{
    QJsonObject o;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        o.insert(QString::number(it.key()), it.value());
    return o;
}

QByteArray encode(const Snapshot &s)
{
    QJsonObject o;
    o.insert(QStringLiteral("keyHits"), stringKeyed(s.keyHits));
    o.insert(QStringLiteral("keyMisses"), stringKeyed(s.keyMisses));
    o.insert(QStringLiteral("keyTimeMs"), stringKeyed(s.keyTimeMs));
    o.insert(QStringLiteral("bigramMisses"), stringKeyed(s.bigramMisses));
    o.insert(QStringLiteral("dayBestKPM"), dayKeyed(s.dayBestKPM));
    o.insert(QStringLiteral("lineCountByDay"), dayKeyed(s.lineCountByDay));
    QJsonArray days;
    for (qint64 d : s.activeDays)
        days.append(d);
    o.insert(QStringLiteral("activeDays"), days);
    QJsonArray sessions;
    for (const auto &r : s.sessions) {
        QJsonObject so;
        so.insert(QStringLiteral("ts"), r.ts);
        so.insert(QStringLiteral("mode"), r.mode);
        so.insert(QStringLiteral("kpm"), r.kpm);
        so.insert(QStringLiteral("accuracy"), r.accuracy);
        so.insert(QStringLiteral("seconds"), r.seconds);
        if (r.script)
            so.insert(QStringLiteral("script"), *r.script);
        sessions.append(so);
    }
    o.insert(QStringLiteral("sessions"), sessions);
    o.insert(QStringLiteral("dailyGoalLines"), s.dailyGoalLines);
    o.insert(QStringLiteral("xp"), s.xp);
    o.insert(QStringLiteral("targetWPM"), s.targetWPM);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Lenient readers: a member of the wrong type is skipped (it keeps its initial value), and so is
// a bad entry of a table or list; every other member and entry is kept.
std::optional<int> readInt(const QJsonValue &v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<int>::min()
        || d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(d);
}

std::optional<qint64> readInt64(const QJsonValue &v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 9.0e15)
        return std::nullopt;
    return static_cast<qint64>(d);
}

// A count or a speed, which the record only ever raises from 0.
std::optional<int> readCount(const QJsonValue &v)
{
    if (const auto n = readInt(v))
        return static_cast<int>(StoredCount::held(*n));
    return std::nullopt;
}

void readCountMap(const QJsonValue &v, QMap<QString, int> &out)
{
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (const auto n = readCount(it.value()))
            out.insert(it.key(), *n);
    }
}

// Summed key times, in milliseconds: never below zero.
void readTimeMap(const QJsonValue &v, QMap<QString, double> &out)
{
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.value().isDouble() && std::isfinite(it.value().toDouble()))
            out.insert(it.key(), std::max(it.value().toDouble(), 0.0));
    }
}

// A plain decimal day number with an optional sign; anything else gives none.
std::optional<qint64> parseDay(const QString &text)
{
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i >= text.size() || text.size() - i > 15)
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return negative ? -value : value;
}

void readDayMap(const QJsonValue &v, QMap<qint64, int> &out)
{
    QMap<QString, int> raw;
    readCountMap(v, raw);
    for (auto it = raw.cbegin(); it != raw.cend(); ++it) {
        const auto day = parseDay(it.key());
        if (!day)
            continue;
        // Two spellings of one day in a hand-edited record: the larger value stays.
        auto existing = out.find(*day);
        if (existing == out.end() || *existing < it.value())
            out.insert(*day, it.value());
    }
}

std::optional<SessionRecord> readSession(const QJsonValue &v)
{
    const QJsonObject o = v.toObject();
    const QJsonValue ts = o.value(QStringLiteral("ts"));
    const QJsonValue mode = o.value(QStringLiteral("mode"));
    if (!ts.isDouble() || !std::isfinite(ts.toDouble()) || !mode.isString())
        return std::nullopt;
    SessionRecord out;
    out.ts = ts.toDouble();
    out.mode = mode.toString();
    const auto kpm = readCount(o.value(QStringLiteral("kpm")));
    const auto accuracy = readInt(o.value(QStringLiteral("accuracy")));
    const auto seconds = readCount(o.value(QStringLiteral("seconds")));
    if (!kpm || !accuracy || !seconds)
        return std::nullopt;
    out.kpm = *kpm;
    out.accuracy = std::clamp(*accuracy, 0, 100);
    out.seconds = *seconds;
    const QJsonValue script = o.value(QStringLiteral("script"));
    if (script.isString())
        out.script = script.toString();
    else if (!script.isUndefined() && !script.isNull())
        return std::nullopt;
    return out;
}

// None only when the bytes are no JSON object at all.
std::optional<Snapshot> decode(const QByteArray &bytes)
{
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    Snapshot s;
    readCountMap(o.value(QStringLiteral("keyHits")), s.keyHits);
    readCountMap(o.value(QStringLiteral("keyMisses")), s.keyMisses);
    readTimeMap(o.value(QStringLiteral("keyTimeMs")), s.keyTimeMs);
    readCountMap(o.value(QStringLiteral("bigramMisses")), s.bigramMisses);
    readDayMap(o.value(QStringLiteral("dayBestKPM")), s.dayBestKPM);
    readDayMap(o.value(QStringLiteral("lineCountByDay")), s.lineCountByDay);
    for (const QJsonValue d : o.value(QStringLiteral("activeDays")).toArray()) {
        if (const auto day = readInt64(d))
            s.activeDays.insert(*day);
    }
    for (const QJsonValue v : o.value(QStringLiteral("sessions")).toArray()) {
        if (auto r = readSession(v))
            s.sessions.push_back(std::move(*r));
    }
    s.dailyGoalLines
        = std::max(readCount(o.value(QStringLiteral("dailyGoalLines"))).value_or(20), 1);
    s.xp = readCount(o.value(QStringLiteral("xp"))).value_or(0);
    // The target's stepper never goes below 10; the ceiling keeps its keys per minute in an int.
    s.targetWPM
        = std::clamp(readInt(o.value(QStringLiteral("targetWPM"))).value_or(60), 10, 100'000);
    return s;
}

// Nothing recorded: what a record that could not be read comes back as.
bool isEmptyRecord(const Snapshot &s)
{
    return s.keyHits.isEmpty() && s.keyMisses.isEmpty() && s.keyTimeMs.isEmpty()
        && s.bigramMisses.isEmpty() && s.dayBestKPM.isEmpty() && s.lineCountByDay.isEmpty()
        && s.activeDays.isEmpty() && s.sessions.empty() && s.dailyGoalLines == 20 && s.xp == 0
        && s.targetWPM == 60;
}

} // namespace

PracticeStats::PracticeStats(SettingsStore &defaults, Scheduler &clock)
    : m_defaults(defaults)
    , m_clock(clock)
{
    load();
}

PracticeStats::~PracticeStats() = default;

qint64 PracticeStats::dayNumber(Date when)
{
    return static_cast<qint64>(when.secondsSince1970 / 86400.0);
}

qint64 PracticeStats::today() const
{
    return dayNumber(m_clock.now());
}

bool PracticeStats::isCountable(const QString &key)
{
    static const QSet<QString> excluded = {
        QStringLiteral("SPACE"),
        QStringLiteral("FN"),
        QStringLiteral("CAPSLOCK"),
        QStringLiteral("ESCAPE"),
        QStringLiteral("TAB"),
        QStringLiteral("RETURN"),
        QStringLiteral("BACKSPACE"),
        QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),
        QStringLiteral("UP"),
        QStringLiteral("DOWN"),
        QStringLiteral("EISU"),
        QStringLiteral("KANA"),
    };
    if (excluded.contains(key))
        return false;
    for (const char *prefix : {"SHIFT", "CONTROL", "OPTION", "COMMAND"}) {
        if (key.startsWith(QLatin1String(prefix)))
            return false;
    }
    if (key.size() >= 2 && key.startsWith(QLatin1Char('F'))) {
        bool allDigits = true;
        for (int i = 1; i < key.size(); ++i)
            allDigits = allDigits && key[i].isDigit();
        if (allDigits)
            return false;
    }
    return true;
}

void PracticeStats::recordHit(const QString &key, std::optional<double> intervalMs)
{
    if (!isCountable(key))
        return;
    m_keyHits[key] += 1;
    m_sessionHit[key] += 1;
    if (intervalMs && *intervalMs > 0 && *intervalMs <= intervalCapMs)
        m_keyTimeMs[key] += *intervalMs;
    markActive();
    countRecordForSave();
}

void PracticeStats::recordMiss(const QString &expected, const std::optional<QString> &prevKey)
{
    if (!isCountable(expected))
        return;
    m_keyMisses[expected] += 1;
    m_sessionMiss[expected] += 1;
    if (prevKey && isCountable(*prevKey))
        m_bigramMisses[*prevKey + QLatin1Char('>') + expected] += 1;
    markActive();
    countRecordForSave();
}

void PracticeStats::countRecordForSave()
{
    m_hitsSinceSave += 1;
    if (m_hitsSinceSave >= savesEveryRecords)
        save();
}

void PracticeStats::markActive()
{
    const qint64 day = today();
    if (m_activeDays.contains(day))
        return;
    m_activeDays.insert(day);
    revision = revision() + 1;
    if (onMajorEvent)
        onMajorEvent();
}

void PracticeStats::bumpDayBest(int kpm)
{
    if (kpm < 1)
        return;
    const qint64 day = today();
    auto it = m_dayBestKPM.find(day);
    if (it == m_dayBestKPM.end() || *it < kpm)
        m_dayBestKPM.insert(day, kpm);
}

void PracticeStats::majorChange()
{
    revision = revision() + 1;
    if (onMajorEvent)
        onMajorEvent();
    save();
}

void PracticeStats::recordLineComplete(int kpm)
{
    m_lineCountByDay[today()] += 1;
    m_xp += 2;
    bumpDayBest(kpm);
    markActive();
    majorChange();
}

void PracticeStats::recordSession(const QString &mode, int kpm, int accuracy, int seconds)
{
    m_sessions.push_back(SessionRecord {
        m_clock.now().secondsSince1970, mode, kpm, accuracy, seconds, currentScriptKey});
    if (m_sessions.size() > static_cast<std::size_t>(maxSessions))
        m_sessions.erase(m_sessions.begin(), m_sessions.end() - maxSessions);
    m_xp += 10;
    bumpDayBest(kpm);
    markActive();
    majorChange();
}

void PracticeStats::beginSession()
{
    m_sessionHit.clear();
    m_sessionMiss.clear();
}

void PracticeStats::setTargetWPM(int wpm)
{
    m_targetWPM = std::max(wpm, 10);
    majorChange();
}

void PracticeStats::reset()
{
    m_keyHits.clear();
    m_keyMisses.clear();
    m_keyTimeMs.clear();
    m_bigramMisses.clear();
    m_dayBestKPM.clear();
    m_lineCountByDay.clear();
    m_activeDays.clear();
    m_sessions.clear();
    m_sessionHit.clear();
    m_sessionMiss.clear();
    m_dailyGoalLines = 20;
    m_xp = 0;
    m_targetWPM = 60;
    majorChange();
}

void PracticeStats::save()
{
    m_hitsSinceSave = 0;
    Snapshot snapshot {m_keyHits, m_keyMisses, m_keyTimeMs, m_bigramMisses, m_dayBestKPM,
        m_lineCountByDay, m_activeDays, m_sessions, m_dailyGoalLines, m_xp, m_targetWPM};
    // A stored record that could not be read is never replaced by an empty one; once there
    // is something to save, it is kept beside the new one.
    std::optional<QByteArray> setAside;
    if (m_unreadableRecord) {
        if (isEmptyRecord(snapshot))
            return;
        setAside = std::exchange(m_unreadableRecord, std::nullopt);
    }
    SettingsStore *store = &m_defaults;
    m_persistQueue.async([snapshot = std::move(snapshot), setAside, store] {
        if (setAside)
            store->setData(unreadableKey, *setAside);
        store->setData(storeKey, encode(snapshot));
    });
}

void PracticeStats::drainPersistQueue()
{
    m_persistQueue.flush();
    m_defaults.flush();
}

void PracticeStats::load()
{
    const QVariant stored = m_defaults.object(storeKey);
    if (!stored.isValid())
        return;
    const auto bytes = m_defaults.dataValue(storeKey);
    auto snapshot = bytes ? decode(*bytes) : std::nullopt;
    if (!snapshot) {
        m_unreadableRecord = bytes ? *bytes : stored.toString().toUtf8();
        return;
    }
    m_keyHits = std::move(snapshot->keyHits);
    m_keyMisses = std::move(snapshot->keyMisses);
    m_keyTimeMs = std::move(snapshot->keyTimeMs);
    m_bigramMisses = std::move(snapshot->bigramMisses);
    m_dayBestKPM = std::move(snapshot->dayBestKPM);
    m_lineCountByDay = std::move(snapshot->lineCountByDay);
    m_activeDays = std::move(snapshot->activeDays);
    m_sessions = std::move(snapshot->sessions);
    m_dailyGoalLines = snapshot->dailyGoalLines;
    m_xp = snapshot->xp;
    m_targetWPM = snapshot->targetWPM;
}

int PracticeStats::attempts(const QString &key) const
{
    return m_keyHits.value(key, 0) + m_keyMisses.value(key, 0);
}

double PracticeStats::accuracy(const QString &key) const
{
    const int n = attempts(key);
    if (n == 0)
        return 1.0;
    return static_cast<double>(m_keyHits.value(key, 0)) / n;
}

std::optional<double> PracticeStats::avgMs(const QString &key) const
{
    const int hits = m_keyHits.value(key, 0);
    const double total = m_keyTimeMs.value(key, 0.0);
    if (hits <= 0 || total <= 0)
        return std::nullopt;
    return total / hits;
}

double PracticeStats::weaknessScore(const QString &key) const
{
    double penalty = 0;
    if (const auto avg = avgMs(key))
        penalty = 0.5 * std::min(1.0, std::max(0.0, (*avg - 150.0) / 350.0));
    return (1.0 - accuracy(key)) + penalty;
}

QStringList PracticeStats::weakestKeys(int limit, const std::optional<QSet<QString>> &among) const
{
    // The map yields keys in name order, so equal scores list alphabetically.
    std::vector<std::pair<QString, double>> ranked;
    for (auto it = m_keyHits.cbegin(); it != m_keyHits.cend(); ++it) {
        const QString &key = it.key();
        if (!isCountable(key))
            continue;
        if (among && !among->contains(key))
            continue;
        if (attempts(key) < minSamples)
            continue;
        const double score = weaknessScore(key);
        if (score <= 0.01)
            continue;
        ranked.emplace_back(key, score);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
        [](const auto &a, const auto &b) { return a.second > b.second; });
    QStringList out;
    for (const auto &[key, score] : ranked) {
        if (out.size() >= limit)
            break;
        out << key;
    }
    return out;
}

QStringList PracticeStats::sessionWeakKeys(int limit) const
{
    std::vector<std::pair<QString, double>> ranked;
    for (auto it = m_sessionMiss.cbegin(); it != m_sessionMiss.cend(); ++it) {
        const QString &key = it.key();
        if (!isCountable(key))
            continue;
        const int runAttempts = m_sessionHit.value(key, 0) + it.value();
        if (runAttempts < 2)
            continue;
        ranked.emplace_back(key, static_cast<double>(it.value()) / std::max(1, runAttempts));
    }
    std::stable_sort(ranked.begin(), ranked.end(),
        [](const auto &a, const auto &b) { return a.second > b.second; });
    QStringList out;
    for (const auto &[key, rate] : ranked) {
        if (out.size() >= limit)
            break;
        out << key;
    }
    return out;
}

int PracticeStats::currentStreak() const
{
    qint64 day = today();
    if (!m_activeDays.contains(day)) {
        day -= 1;
        if (!m_activeDays.contains(day))
            return 0;
    }
    int streak = 0;
    while (m_activeDays.contains(day)) {
        ++streak;
        --day;
    }
    return streak;
}

int PracticeStats::linesToday() const
{
    return m_lineCountByDay.value(today(), 0);
}

int PracticeStats::totalHits() const
{
    int total = 0;
    for (int n : m_keyHits)
        total += n;
    return total;
}

QList<int> PracticeStats::bestKPMByDay(int lastDays) const
{
    QList<int> out;
    const qint64 last = today();
    for (qint64 day = last - (lastDays - 1); day <= last && lastDays > 0; ++day)
        out << m_dayBestKPM.value(day, 0);
    return out;
}

std::vector<Badge> PracticeStats::badges() const
{
    int bestKPM = 0;
    for (int v : m_dayBestKPM)
        bestKPM = std::max(bestKPM, v);
    const int bestWPM = m_dayBestKPM.isEmpty() ? 0 : roundHalfAway(bestKPM / 5.0);
    const int streak = currentStreak();
    auto badge = [](const char *id, const char *icon, bool earned) {
        return Badge {QString::fromUtf8(id), QStringLiteral("badge.") + QString::fromUtf8(id),
            QString::fromUtf8(icon), earned};
    };
    return {
        badge("streak3", "flame", streak >= 3),
        badge("streak7", "flame.fill", streak >= 7),
        badge("goal", "target", linesToday() >= m_dailyGoalLines),
        badge("sessions10", "checkmark.seal", m_sessions.size() >= 10),
        badge("hits5k", "keyboard", totalHits() >= 5000),
        badge("wpm40", "hare", bestWPM >= 40),
        badge("wpm70", "bolt", bestWPM >= 70),
        badge("wpm100", "crown", bestWPM >= 100),
    };
}

std::optional<int> PracticeStats::etaDaysToTarget() const
{
    const int target = m_targetWPM * 5;
    int best = 0;
    for (int v : m_dayBestKPM)
        best = std::max(best, v);
    if (best >= target)
        return std::nullopt;
    const qint64 last = today();
    std::vector<std::pair<qint64, int>> points;
    for (qint64 day = last - 20; day <= last; ++day) {
        const int v = m_dayBestKPM.value(day, 0);
        if (v > 0)
            points.emplace_back(day, v);
    }
    if (points.empty() || points.front().first == points.back().first)
        return std::nullopt;
    const double slope = static_cast<double>(points.back().second - points.front().second)
        / static_cast<double>(points.back().first - points.front().first);
    if (slope <= 0.5)
        return std::nullopt;
    return static_cast<int>(std::ceil((target - best) / slope));
}

QString keyLabel(const QString &key, std::optional<InputScript> script)
{
    if (key == QLatin1String("SPACE"))
        return QString(QChar(0x2423));
    if (script) {
        const auto &table = NativeKeyLabels::labels(*script);
        if (auto it = table.constFind(key); it != table.cend())
            return *it;
    }
    return key.size() == 1 ? key.toLower() : key;
}

} // namespace fingora
