#include "model/app/SettingsGroup.h"

#include "platform/ports/SettingsStore.h"
#include "runtime/Scheduler.h"

#include <cmath>

namespace fingora {

namespace {

// Typed reads as the store converts a value of another kind: false, 0 or 0.0 when nothing
// sensible can be read, and for a missing key.
bool convertedBool(const QVariant &v)
{
    switch (storeKindOf(v).value_or(StoreKind::Data)) {
    case StoreKind::Bool:
        return v.toBool();
    case StoreKind::Integer:
        return v.toLongLong() != 0;
    case StoreKind::Double:
        return v.toDouble() != 0.0;
    case StoreKind::String: {
        const QString s = v.toString().trimmed().toLower();
        if (s == QLatin1String("yes") || s == QLatin1String("true"))
            return true;
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok && d != 0.0;
    }
    default:
        return false;
    }
}

qint64 truncated(double d)
{
    if (!std::isfinite(d))
        return 0;
    constexpr double limit = 9.2e18;
    return static_cast<qint64>(std::clamp(d, -limit, limit));
}

qint64 convertedInteger(const QVariant &v)
{
    switch (storeKindOf(v).value_or(StoreKind::Data)) {
    case StoreKind::Bool:
        return v.toBool() ? 1 : 0;
    case StoreKind::Integer:
        return v.toLongLong();
    case StoreKind::Double:
        return truncated(v.toDouble());
    case StoreKind::String: {
        bool ok = false;
        const QString s = v.toString().trimmed();
        if (const qint64 i = s.toLongLong(&ok); ok)
            return i;
        const double d = s.toDouble(&ok);
        return ok ? truncated(d) : 0;
    }
    default:
        return 0;
    }
}

double convertedDouble(const QVariant &v)
{
    switch (storeKindOf(v).value_or(StoreKind::Data)) {
    case StoreKind::Bool:
        return v.toBool() ? 1.0 : 0.0;
    case StoreKind::Integer:
    case StoreKind::Double:
        return v.toDouble();
    case StoreKind::String: {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    default:
        return 0.0;
    }
}

// A number read from a stored value of any kind; none when nothing sensible (or nothing finite)
// can be read from it.
std::optional<double> numberIn(const QVariant &v)
{
    std::optional<double> d;
    switch (storeKindOf(v).value_or(StoreKind::Data)) {
    case StoreKind::Bool:
        d = v.toBool() ? 1.0 : 0.0;
        break;
    case StoreKind::Integer:
    case StoreKind::Double:
        d = v.toDouble();
        break;
    case StoreKind::String: {
        bool ok = false;
        const double parsed = v.toString().trimmed().toDouble(&ok);
        if (ok)
            d = parsed;
        break;
    }
    default:
        break;
    }
    if (d && !std::isfinite(*d))
        return std::nullopt;
    return d;
}

// A stored number that is not finite (NaN or an infinity, also written as text).
bool isNonFiniteNumber(const QVariant &v)
{
    const auto kind = storeKindOf(v).value_or(StoreKind::Data);
    if (kind != StoreKind::Double && kind != StoreKind::String)
        return false;
    bool ok = true;
    const double d
        = kind == StoreKind::Double ? v.toDouble() : v.toString().trimmed().toDouble(&ok);
    return ok && !std::isfinite(d);
}

} // namespace

// --- The store as the rows see it ---

SettingsIO::SettingsIO(SettingsStore &store, Scheduler &scheduler)
    : m_store(store)
    , m_scheduler(scheduler)
{ }

Date SettingsIO::now() const
{
    return m_scheduler.now();
}

bool SettingsIO::present(const QString &key) const
{
    const QVariant v = m_store.object(key);
    return v.isValid() && !isNonFiniteNumber(v);
}

bool SettingsIO::stored(const QString &key) const
{
    return m_store.exists(key);
}

bool SettingsIO::boolean(const QString &key) const
{
    return convertedBool(m_store.object(key));
}

qint64 SettingsIO::integer(const QString &key) const
{
    return convertedInteger(m_store.object(key));
}

double SettingsIO::real(const QString &key) const
{
    return convertedDouble(m_store.object(key));
}

std::optional<double> SettingsIO::realValue(const QString &key) const
{
    return numberIn(m_store.object(key));
}

std::optional<qint64> SettingsIO::integerObject(const QString &key) const
{
    return m_store.integerValue(key);
}

std::optional<QString> SettingsIO::string(const QString &key) const
{
    return m_store.stringValue(key);
}

std::optional<Color> SettingsIO::color(const QString &key) const
{
    const auto s = m_store.stringValue(key);
    return s ? Color::fromHex(*s) : std::nullopt;
}

// --- Rows, tables and groups ---

SettingRow::SettingRow(SettingsTable &table, QStringList keys, bool loadedByRule)
    : m_table(table)
    , m_keys(std::move(keys))
    , m_loadedByRule(loadedByRule)
{
    table.m_rows.push_back(this);
}

bool SettingRow::savedBySave() const
{
    return m_table.writer() == SettingsTable::Writer::save;
}

SettingsTable::SettingsTable(SettingsGroup &group, Rule rule, Writer writer)
    : m_group(group)
    , m_rule(std::move(rule))
    , m_writer(writer)
{
    group.m_tables.push_back(this);
}

const Signal<> &SettingsTable::willChange() const
{
    return m_group.willChange();
}

void SettingsTable::load(SettingsIO &io)
{
    for (SettingRow *row : m_rows) {
        if (!row->loadedByRule())
            row->load(io);
    }
    if (m_rule)
        m_rule(io);
}

void SettingsTable::save(SettingsIO &io)
{
    if (m_writer != Writer::save)
        return;
    for (SettingRow *row : m_rows)
        row->save(io);
}

void SettingsTable::reset()
{
    for (SettingRow *row : m_rows)
        row->reset();
}

SettingsGroup::SettingsGroup(SettingsGroups &owner)
    : m_owner(owner)
{
    owner.m_groups.push_back(this);
}

// --- Stored forms ---

namespace storedAs {

void writeCode(SettingsIO &io, const QStringList &keys, long long code)
{
    io.store().setInteger(keys.front(), code);
}

void Plain<bool>::read(Published<bool> &v, const bool &, SettingsIO &io, const QStringList &k)
{
    if (io.present(k.front()))
        v = io.boolean(k.front());
}

void Plain<bool>::write(const bool &v, SettingsIO &io, const QStringList &k)
{
    io.store().setBool(k.front(), v);
}

void Plain<qint64>::read(Published<qint64> &v, const qint64 &, SettingsIO &io, const QStringList &k)
{
    if (io.present(k.front()))
        v = io.integer(k.front());
}

void Plain<qint64>::write(const qint64 &v, SettingsIO &io, const QStringList &k)
{
    io.store().setInteger(k.front(), v);
}

void Plain<double>::read(Published<double> &v, const double &, SettingsIO &io, const QStringList &k)
{
    if (const auto d = io.realValue(k.front()))
        v = *d;
}

void Plain<double>::write(const double &v, SettingsIO &io, const QStringList &k)
{
    io.store().setDouble(k.front(), v);
}

void Plain<QString>::read(
    Published<QString> &v, const QString &, SettingsIO &io, const QStringList &k)
{
    if (const auto s = io.string(k.front()))
        v = *s;
}

void Plain<QString>::write(const QString &v, SettingsIO &io, const QStringList &k)
{
    io.store().setString(k.front(), v);
}

void Plain<Color>::read(Published<Color> &v, const Color &, SettingsIO &io, const QStringList &k)
{
    if (const auto c = io.color(k.front()))
        v = *c;
}

void Plain<Color>::write(const Color &v, SettingsIO &io, const QStringList &k)
{
    io.store().setString(k.front(), v.toHex());
}

void Plain<QMap<QString, QString>>::read(
    Published<Map> &v, const Map &, SettingsIO &io, const QStringList &k)
{
    const auto dictionary = io.store().dictionaryValue(k.front());
    if (!dictionary)
        return;
    Map texts;
    for (auto it = dictionary->cbegin(); it != dictionary->cend(); ++it) {
        if (storeKindOf(it.value()) == StoreKind::String)
            texts.insert(it.key(), it.value().toString());
    }
    v = texts;
}

void Plain<QMap<QString, QString>>::write(const Map &v, SettingsIO &io, const QStringList &k)
{
    io.store().setStringDictionary(k.front(), v);
}

void Plain<std::optional<Date>>::read(
    Published<Until> &v, const Until &, SettingsIO &io, const QStringList &k)
{
    const auto seconds = io.realValue(k.front());
    if (!seconds)
        return;
    const Date until = Date::fromReferenceSeconds(*seconds);
    v = until > io.now() ? Until(until) : std::nullopt;
}

void Plain<std::optional<Date>>::write(const Until &v, SettingsIO &io, const QStringList &k)
{
    if (v && *v > io.now())
        io.store().setDouble(k.front(), v->timeIntervalSinceReferenceDate());
    else
        io.store().remove(k.front());
}

Stored<double> clampedOrInitial(double lo, double hi)
{
    const auto read = [lo, hi](Published<double> &v, const double &initial, SettingsIO &io,
                          const QStringList &k) {
        if (!io.stored(k.front()))
            return;
        const double d = io.real(k.front());
        v = std::isfinite(d) ? std::clamp(d, lo, hi) : initial;
    };
    return within(lo, hi, Stored<double> {read, &Plain<double>::write});
}

namespace {

Stored<qint64> codeForm(qint64 lo, qint64 hi, bool always)
{
    const auto read = [lo, hi, always](Published<qint64> &v, const qint64 &initial, SettingsIO &io,
                          const QStringList &k) {
        if (!always && !io.present(k.front()))
            return;
        const qint64 code = io.integer(k.front());
        v = code >= lo && code <= hi ? code : initial;
    };
    return within(lo, hi, Stored<qint64> {read, &Plain<qint64>::write});
}

} // namespace

Stored<qint64> codeIn(qint64 lo, qint64 hi)
{
    return codeForm(lo, hi, false);
}

Stored<qint64> alwaysCodeIn(qint64 lo, qint64 hi)
{
    return codeForm(lo, hi, true);
}

} // namespace storedAs

} // namespace fingora
