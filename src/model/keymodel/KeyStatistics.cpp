#include "model/keymodel/KeyStatistics.h"

#include "platform/ports/SettingsStore.h"

#include <algorithm>
#include <cmath>

namespace fingora {

namespace {

const QString kCountsKey = QStringLiteral("keyStatistics");
const QString kTotalKey = QStringLiteral("totalKeyPresses");
const QString kBackspaceKey = QStringLiteral("backspaceCount");
const QString kBestKey = QStringLiteral("bestCPM");
const QString kMinuteBucketsKey = QStringLiteral("minuteBuckets");
const QString kDayBucketsKey = QStringLiteral("dayBuckets");

const QString kBackspace = QStringLiteral("BACKSPACE");

constexpr double kSittingSpeedMinTime = 2.0;
constexpr double kBestMinDuration = 8.0;
constexpr double kLiveWindow = 10.0;
constexpr double kLiveMinSpan = 0.5;
constexpr double kLiveMinBurst = 2.0;
constexpr double kBucketMinTime = 5.0;
constexpr double kPressTimesWindow = 60.0;
constexpr std::size_t kMaxPressTimes = 3000;
constexpr std::size_t kMaxMinuteBuckets = 75;
constexpr qint64 kKeptMinutes = 70;
constexpr std::size_t kMaxDayBuckets = 32;
constexpr qint64 kKeptDays = 31;

// Rounds half away from zero.
qint64 rounded(double v)
{
    return static_cast<qint64>(std::llround(v));
}

// The most a stored count is read as: beyond what a lifetime of typing reaches, and low enough
// that counting on from it, or adding up a month of buckets, cannot overflow.
constexpr qint64 kMaxCount = qint64(1) << 53;

// A stored count as the record counts on from it: none is below zero (the program never writes
// one) and none beyond kMaxCount.
qint64 heldCount(qint64 stored)
{
    return std::clamp<qint64>(stored, 0, kMaxCount);
}

bool isNumber(const QVariant &v)
{
    const auto kind = storeKindOf(v);
    return kind == StoreKind::Integer || kind == StoreKind::Double;
}

// A stored count truncated toward zero; none when it is not finite or beyond 64 bits.
std::optional<qint64> truncatedCount(const QVariant &v)
{
    if (storeKindOf(v) == StoreKind::Integer)
        return v.toLongLong();
    const double d = std::trunc(v.toDouble());
    if (!std::isfinite(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
        return std::nullopt;
    return static_cast<qint64>(d);
}

// A decimal 64-bit number with an optional sign and digits only.
std::optional<qint64> parseBucketNumber(const QString &text)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    if (i == text.size())
        return std::nullopt;
    for (qsizetype j = i; j < text.size(); ++j) {
        if (text[j] < u'0' || text[j] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace

KeyStatistics::KeyStatistics(SettingsStore &defaults, Scheduler &scheduler)
    : m_defaults(defaults)
    , m_scheduler(scheduler)
{
    loadStatistics();
}

KeyStatistics::~KeyStatistics() = default;

int KeyStatistics::recordKeyPress(const KeyEvent &event, Date now)
{
    const QString k = event.normalizedKey();
    const bool isBackspace = k == kBackspace;

    // In place: the table may be large, and a copy for every press would cost its whole size.
    keyPressCount.modify([&k](QHash<QString, qint64> &counts) { counts[k] += 1; });
    m_unsavedCounts.insert(k);
    totalKeyPresses = totalKeyPresses.get() + 1;
    if (isBackspace)
        backspaceCount = backspaceCount.get() + 1;

    auto recent = recentKeys.get();
    recent.push_back(event);
    if (recent.size() > static_cast<std::size_t>(maxRecentKeys))
        recent.erase(recent.begin());
    recentKeys = std::move(recent);

    if (totalKeyPresses.get() % 100 == 0)
        saveStatistics();

    if (!isTextEntry(event))
        return 0;

    const int units
        = (hangulActive && event.modifiers.contains(KeyModifiers::shift) && k.size() == 1) ? 2 : 1;

    qint64 words = 0;
    if (k == QLatin1String("SPACE") || k == QLatin1String("RETURN") || k == QLatin1String("TAB")) {
        words = m_wordCharPending ? 1 : 0;
        m_wordCharPending = false;
    } else if (!isBackspace) {
        m_wordCharPending = true;
    }

    const std::optional<double> gap
        = m_lastPressTime ? std::optional<double>(now - *m_lastPressTime) : std::nullopt;

    if (!gap || *gap > sittingGap) {
        m_sittingStrokes = 0;
        m_sittingActiveTime = 0;
        m_sittingPresses = 0;
        m_sittingBackspaces = 0;
        saveStatistics();
    }

    m_sittingPresses += 1;
    if (isBackspace)
        m_sittingBackspaces += 1;

    if (gap && *gap <= burstGap && m_burstStart) {
        m_burstCount += units;
        m_sittingStrokes = m_sittingStrokes.get() + units;
        m_sittingActiveTime += *gap;
        bucketAdd(now, units, *gap, words);
    } else {
        m_burstStart = now;
        m_burstCount = units;
    }

    m_lastPressTime = now;

    for (int i = 0; i < units; ++i)
        m_recentPressTimes.push_back(now);
    const Date cutoff = now - kPressTimesWindow;
    while (!m_recentPressTimes.empty() && m_recentPressTimes.front() <= cutoff)
        m_recentPressTimes.pop_front();
    while (m_recentPressTimes.size() > kMaxPressTimes)
        m_recentPressTimes.pop_front();

    if (m_sittingActiveTime >= kSittingSpeedMinTime && m_sittingStrokes.get() >= 2) {
        m_lastMeasuredCPM
            = rounded(static_cast<double>(m_sittingStrokes.get()) / m_sittingActiveTime * 60.0);
    }

    // The best is the fastest speed measured over at least 8 s of typing: the running burst, the
    // sitting's average and the live window. A best below the average or the live speed the
    // counter and the settings show beside it would contradict them.
    qint64 best = m_bestCPM.get();
    if (m_burstStart) {
        const double d = now - *m_burstStart;
        if (d >= kBestMinDuration && m_burstCount >= 2)
            best = std::max(best, rounded(static_cast<double>(m_burstCount - 1) / d * 60.0));
    }
    if (m_sittingActiveTime >= kBestMinDuration)
        best = std::max(best, m_lastMeasuredCPM.get());
    if (const auto live = liveWindow(); live && live->span >= kBestMinDuration)
        best = std::max(best, live->rate);
    if (best > m_bestCPM.get()) {
        m_bestCPM = best;
        saveStatistics();
    }

    return units;
}

void KeyStatistics::interruptTypingForDictation()
{
    m_burstStart.reset();
    m_burstCount = 0;
    m_recentPressTimes.clear();
    m_wordCharPending = false;
}

void KeyStatistics::bucketAdd(Date now, qint64 strokes, double time, qint64 words)
{
    const qint64 m = now.minuteIndex();
    const qint64 d = now.dayIndex();
    for (auto [table, key] : {std::pair {&m_minuteBuckets, m}, std::pair {&m_dayBuckets, d}}) {
        Bucket &b = (*table)[key];
        b.strokes += strokes;
        b.time += time;
        b.words += words;
    }
    if (m_minuteBuckets.size() > kMaxMinuteBuckets)
        m_minuteBuckets.erase(
            m_minuteBuckets.begin(), m_minuteBuckets.lower_bound(m - kKeptMinutes));
    if (m_dayBuckets.size() > kMaxDayBuckets)
        m_dayBuckets.erase(m_dayBuckets.begin(), m_dayBuckets.lower_bound(d - kKeptDays));
}

qint64 KeyStatistics::periodCPMLastSeconds(double seconds) const
{
    return bucketRate(m_minuteBuckets, (m_scheduler.now() - seconds).minuteIndex());
}

qint64 KeyStatistics::periodCPMLastDays(int days) const
{
    return bucketRate(m_dayBuckets, (m_scheduler.now() - days * 86400.0).dayIndex());
}

qint64 KeyStatistics::todayStrokes() const
{
    const auto it = m_dayBuckets.find(m_scheduler.now().dayIndex());
    return it == m_dayBuckets.end() ? 0 : it->second.strokes;
}

qint64 KeyStatistics::todayWords() const
{
    const auto it = m_dayBuckets.find(m_scheduler.now().dayIndex());
    return it == m_dayBuckets.end() ? 0 : it->second.words;
}

double KeyStatistics::todayActiveSeconds() const
{
    const auto it = m_dayBuckets.find(m_scheduler.now().dayIndex());
    return it == m_dayBuckets.end() ? 0 : it->second.time;
}

double KeyStatistics::activeSeconds(int lastDays) const
{
    const qint64 from = (m_scheduler.now() - lastDays * 86400.0).dayIndex();
    double sum = 0;
    for (auto it = m_dayBuckets.lower_bound(from); it != m_dayBuckets.end(); ++it)
        sum += it->second.time;
    return sum;
}

std::optional<qint64> KeyStatistics::pressToPressRate() const
{
    const auto live = liveWindow();
    if (!live)
        return std::nullopt;
    return live->rate;
}

std::optional<KeyStatistics::LiveWindow> KeyStatistics::liveWindow() const
{
    if (!m_lastPressTime || !m_burstStart)
        return std::nullopt;
    const Date last = *m_lastPressTime;
    const Date start = std::max(last - kLiveWindow, *m_burstStart);
    std::size_t count = 0;
    std::optional<Date> earliest;
    for (const Date t : m_recentPressTimes) {
        if (t < start || t > last)
            continue;
        ++count;
        if (!earliest || t < *earliest)
            earliest = t;
    }
    if (count < 2)
        return std::nullopt;
    const double span = last - *earliest;
    if (span < kLiveMinSpan)
        return std::nullopt;
    return LiveWindow {rounded(static_cast<double>(count - 1) / span * 60.0), span};
}

bool KeyStatistics::isTypingNow() const
{
    if (!m_burstStart || !m_lastPressTime)
        return false;
    return m_scheduler.now() - *m_lastPressTime <= burstGap;
}

qint64 KeyStatistics::currentCPM() const
{
    if (m_burstStart && m_lastPressTime && m_scheduler.now() - *m_lastPressTime <= burstGap
        && *m_lastPressTime - *m_burstStart >= kLiveMinBurst) {
        if (const auto rate = pressToPressRate())
            return *rate;
    }
    return m_lastMeasuredCPM.get();
}

qint64 KeyStatistics::currentWPM() const
{
    return rounded(static_cast<double>(currentCPM()) / 5.0);
}

qint64 KeyStatistics::bestWPM() const
{
    return rounded(static_cast<double>(m_bestCPM.get()) / 5.0);
}

qint64 KeyStatistics::accuracyPercent() const
{
    if (m_sittingPresses < 1)
        return 100;
    const double p = static_cast<double>(m_sittingPresses);
    const double lost = static_cast<double>(std::min(2 * m_sittingBackspaces, m_sittingPresses));
    return std::max<qint64>(0, rounded((p - lost) / p * 100.0));
}

std::vector<KeyStatistics::KeyCount> KeyStatistics::topKeys(int limit) const
{
    std::vector<KeyCount> entries;
    const auto &counts = keyPressCount.get();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        entries.emplace_back(it.key(), it.value());
    std::stable_sort(entries.begin(), entries.end(),
        [](const KeyCount &a, const KeyCount &b) { return a.second > b.second; });
    entries.resize(std::min(entries.size(), static_cast<std::size_t>(std::max(limit, 0))));
    return entries;
}

std::vector<KeyStatistics::KeyCount> KeyStatistics::bottomKeys(int limit) const
{
    std::vector<KeyCount> entries;
    const auto &counts = keyPressCount.get();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.key().startsWith(QLatin1String("SHIFT"))
            || it.key().startsWith(QLatin1String("CONTROL")))
            continue;
        entries.emplace_back(it.key(), it.value());
    }
    std::stable_sort(entries.begin(), entries.end(),
        [](const KeyCount &a, const KeyCount &b) { return a.second < b.second; });
    entries.resize(std::min(entries.size(), static_cast<std::size_t>(std::max(limit, 0))));
    return entries;
}

double KeyStatistics::heatValue(const QString &key) const
{
    const auto &counts = keyPressCount.get();
    const auto it = counts.constFind(key.toUpper());
    if (it == counts.cend())
        return 0;
    qint64 highest = 0;
    for (const qint64 c : counts)
        highest = std::max(highest, c);
    if (highest < 1)
        return 0;
    return static_cast<double>(it.value()) / static_cast<double>(highest);
}

void KeyStatistics::reset()
{
    keyPressCount.set({});
    m_countsReplaced = true;
    recentKeys.set({});
    totalKeyPresses = 0;
    backspaceCount = 0;
    m_recentPressTimes.clear();
    m_burstStart.reset();
    m_burstCount = 0;
    m_lastPressTime.reset();
    m_lastMeasuredCPM = 0;
    m_bestCPM = 0;
    m_sittingStrokes = 0;
    m_sittingActiveTime = 0;
    m_sittingPresses = 0;
    m_sittingBackspaces = 0;
    m_minuteBuckets.clear();
    m_dayBuckets.clear();
    saveStatistics();
}

void KeyStatistics::resetBest()
{
    m_bestCPM = 0;
    saveStatistics();
}

void KeyStatistics::saveNow()
{
    saveStatistics();
    m_persistQueue.flush();
    m_defaults.flush();
}

bool KeyStatistics::isTextEntry(const KeyEvent &event)
{
    if (event.modifiers.contains(KeyModifiers::control)
        || event.modifiers.contains(KeyModifiers::command))
        return false;
    const QString k = event.normalizedKey();
    for (const char *prefix : {"SHIFT", "CONTROL", "OPTION", "COMMAND"}) {
        if (k.startsWith(QLatin1String(prefix)))
            return false;
    }
    for (const char *name :
        {"FN", "CAPSLOCK", "ESCAPE", "LEFT", "RIGHT", "UP", "DOWN", "EISU", "KANA"}) {
        if (k == QLatin1String(name))
            return false;
    }
    if (k.size() >= 2 && k.startsWith(u'F')) {
        bool digits = true;
        for (qsizetype i = 1; i < k.size(); ++i)
            digits = digits && k[i] >= u'0' && k[i] <= u'9';
        if (digits)
            return false;
    }
    return true;
}

qint64 KeyStatistics::bucketRate(const BucketTable &table, qint64 fromKey)
{
    qint64 strokes = 0;
    double time = 0;
    for (auto it = table.lower_bound(fromKey); it != table.end(); ++it) {
        strokes += it->second.strokes;
        time += it->second.time;
    }
    if (time < kBucketMinTime)
        return 0;
    return rounded(static_cast<double>(strokes) / time * 60.0);
}

void KeyStatistics::saveStatistics()
{
    // Copies taken here, so the queue never touches the live instance. Of the counts only those
    // changed since the last save are written, unless the table was replaced (reset, or stored
    // in a form that could not be read).
    const QHash<QString, qint64> &allCounts = keyPressCount.get();
    const bool wholeCounts = m_countsReplaced || m_unreadableKeys.contains(kCountsKey);
    QHash<QString, qint64> counts;
    if (wholeCounts) {
        counts = allCounts;
    } else {
        for (const QString &key : std::as_const(m_unsavedCounts))
            counts.insert(key, allCounts.value(key));
    }
    m_unsavedCounts.clear();
    m_countsReplaced = false;
    Snapshot snapshot {std::move(counts), wholeCounts, totalKeyPresses.get(), backspaceCount.get(),
        m_bestCPM.get(), m_minuteBuckets, m_dayBuckets, {}, {}};
    // A value that could not be read stays until there is something to put in its place; it
    // is then kept beside it.
    const QHash<QString, bool> empty {{kCountsKey, allCounts.isEmpty()},
        {kTotalKey, snapshot.total == 0}, {kBackspaceKey, snapshot.backspaces == 0},
        {kBestKey, snapshot.best == 0}, {kMinuteBucketsKey, snapshot.minutes.empty()},
        {kDayBucketsKey, snapshot.days.empty()}};
    for (const QString &key : QSet<QString>(m_unreadableKeys)) {
        if (empty.value(key)) {
            snapshot.kept.insert(key);
        } else {
            snapshot.setAside.insert(key);
            m_unreadableKeys.remove(key);
        }
    }
    SettingsStore *store = &m_defaults;
    m_persistQueue.async([store, snapshot = std::move(snapshot)] { write(*store, snapshot); });
}

void KeyStatistics::write(SettingsStore &store, const Snapshot &snapshot)
{
    for (const QString &key : snapshot.setAside)
        store.setObject(key + QStringLiteral(".unreadable"), store.object(key));
    const auto put = [&](const QString &key, const QVariant &value) {
        if (!snapshot.kept.contains(key))
            store.setObject(key, value);
    };
    QVariantMap counts;
    for (auto it = snapshot.counts.cbegin(); it != snapshot.counts.cend(); ++it)
        counts.insert(it.key(), QVariant(static_cast<qlonglong>(it.value())));
    if (snapshot.wholeCounts)
        put(kCountsKey, counts);
    else if (!snapshot.kept.contains(kCountsKey))
        store.setDictionaryMembers(kCountsKey, counts);
    put(kTotalKey, QVariant(static_cast<qlonglong>(snapshot.total)));
    put(kBackspaceKey, QVariant(static_cast<qlonglong>(snapshot.backspaces)));
    put(kBestKey, QVariant(static_cast<qlonglong>(snapshot.best)));
    put(kMinuteBucketsKey, encodeBuckets(snapshot.minutes));
    put(kDayBucketsKey, encodeBuckets(snapshot.days));
}

void KeyStatistics::loadStatistics()
{
    // A value of the wrong kind is unreadable: it is left in the store (below) rather than
    // overwritten with an empty one. Within a table only the bad entries are skipped, and the
    // table as stored is kept beside the first one saved in its place, like a bad value. A count
    // the program could not have written (below zero, or beyond any lifetime's typing) is read
    // as the nearest one it could have.
    const auto unreadable = [this](const QString &key, StoreKind wanted) {
        const QVariant stored = m_defaults.object(key);
        if (stored.isValid() && storeKindOf(stored) != wanted)
            m_unreadableKeys.insert(key);
    };
    if (const auto stored = m_defaults.dictionaryValue(kCountsKey)) {
        QHash<QString, qint64> counts;
        for (auto it = stored->cbegin(); it != stored->cend(); ++it) {
            if (storeKindOf(it.value()) == StoreKind::Integer)
                counts.insert(it.key(), heldCount(it.value().toLongLong()));
            else
                m_unreadableKeys.insert(kCountsKey);
        }
        keyPressCount = std::move(counts);
    }
    unreadable(kCountsKey, StoreKind::Dictionary);
    for (const QString &key : {kTotalKey, kBackspaceKey, kBestKey})
        unreadable(key, StoreKind::Integer);
    for (const QString &key : {kMinuteBucketsKey, kDayBucketsKey})
        unreadable(key, StoreKind::Dictionary);
    totalKeyPresses = heldCount(m_defaults.integerValue(kTotalKey).value_or(0));
    backspaceCount = heldCount(m_defaults.integerValue(kBackspaceKey).value_or(0));
    m_bestCPM = heldCount(m_defaults.integerValue(kBestKey).value_or(0));
    for (const auto &[key, table] : {std::pair {kMinuteBucketsKey, &m_minuteBuckets},
             std::pair {kDayBucketsKey, &m_dayBuckets}}) {
        const std::optional<QVariantMap> stored = m_defaults.dictionaryValue(key);
        *table = decodeBuckets(stored);
        if (stored && qsizetype(table->size()) < stored->size())
            m_unreadableKeys.insert(key);
    }
}

QVariantMap KeyStatistics::encodeBuckets(const BucketTable &table)
{
    QVariantMap out;
    for (const auto &[number, b] : table) {
        out.insert(QString::number(number),
            QVariantList {static_cast<double>(b.strokes), b.time, static_cast<double>(b.words)});
    }
    return out;
}

KeyStatistics::BucketTable KeyStatistics::decodeBuckets(
    const std::optional<QVariantMap> &dictionary)
{
    BucketTable table;
    if (!dictionary)
        return table;
    for (auto it = dictionary->cbegin(); it != dictionary->cend(); ++it) {
        const auto number = parseBucketNumber(it.key());
        if (!number || storeKindOf(it.value()) != StoreKind::Array)
            continue;
        const QVariantList values = it.value().toList();
        if (values.size() < 2 || !std::all_of(values.cbegin(), values.cend(), isNumber))
            continue;
        const auto strokes = truncatedCount(values[0]);
        const double time = values[1].toDouble();
        const auto words = values.size() > 2 ? truncatedCount(values[2]) : std::optional<qint64>(0);
        // The program never writes such numbers; a bucket holding one is damaged.
        if (!strokes || !words || !std::isfinite(time))
            continue;
        table[*number] = Bucket {heldCount(*strokes),
            std::clamp(time, 0.0, static_cast<double>(kMaxCount)), heldCount(*words)};
    }
    return table;
}

} // namespace fingora
