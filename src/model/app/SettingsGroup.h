#pragma once
// Persisted settings, each declared once as a row of its feature's table: the store key, the
// member (a `Setting<T>` is both the published property and its row), the initial value, which
// is also what "reset all settings" restores unless the row says otherwise, and how the value is
// stored (for a number, with the range a load holds it to). The settings state walks the tables
// to load, to save, to ask for the debounced save when a stored value changes, and to reset; a
// rule of a table that spans several of its rows runs after the table's rows are loaded.
//
// A group is one feature's part of the settings state, which owns every group and hands each out
// through its own accessor (`state.overlaySettings().overlayOpacity`), so a source depends only
// on the groups it reads. A group has several tables where the settings file's order puts other
// groups' keys between its own. Rows register with their table, and tables with their group, as
// they are constructed: declaration order is table order. Main thread only, like the state whose
// members these are.

#include "model/renderer/Color.h"
#include "runtime/Date.h"
#include "runtime/Published.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace fingora {

class Scheduler;
class SettingsGroup;
class SettingsStore;
class SettingsTable;

// The closed range a number setting is held to when it is loaded: the range its controls offer.
struct SettingLimits {
    double lo = 0;
    double hi = 0;

    bool holds(double v) const { return v >= lo && v <= hi; }
};

// The store as the rows read and write it, with the clock the snoozes and the start-up fade
// need. Typed reads convert a value of another kind as the store does (false, 0 or 0.0 when
// nothing sensible can be read, and for a missing key).
class SettingsIO {
public:
    SettingsIO(SettingsStore &store, Scheduler &scheduler);

    SettingsStore &store() const { return m_store; }
    Scheduler &scheduler() const { return m_scheduler; }
    Date now() const;

    // Whether the store holds something for the key; a non-finite number counts as nothing,
    // whatever the key's kind, so it can never become a setting.
    bool present(const QString &key) const;
    // Whether the store holds anything at all for the key.
    bool stored(const QString &key) const;
    bool boolean(const QString &key) const;
    qint64 integer(const QString &key) const;
    double real(const QString &key) const;
    // A number only where one can be read: a value of another kind that holds none (a text
    // that is no number, data, a list) is absent rather than 0, as is a non-finite number.
    std::optional<double> realValue(const QString &key) const;
    // Only an integer object counts.
    std::optional<qint64> integerObject(const QString &key) const;
    std::optional<QString> string(const QString &key) const;
    // A colour only where a string is stored and parses.
    std::optional<Color> color(const QString &key) const;

private:
    SettingsStore &m_store;
    Scheduler &m_scheduler;
};

// One persisted setting as the walks see it.
class SettingRow {
public:
    SettingRow(const SettingRow &) = delete;
    SettingRow &operator=(const SettingRow &) = delete;
    virtual ~SettingRow() = default;

    // The keys the row writes; the first is the setting's own.
    const QStringList &keys() const { return m_keys; }
    const QString &key() const { return m_keys.front(); }
    // Whether the save writes the row (a row its setter writes at once is only loaded).
    bool savedBySave() const;
    // Whether its table's rule, rather than the table walk, loads the row.
    bool loadedByRule() const { return m_loadedByRule; }

    // Applies what the store holds over the current value.
    virtual void load(SettingsIO &io) = 0;
    // Writes the row's keys.
    virtual void save(SettingsIO &io) = 0;
    // Whether "reset all settings" assigns the row.
    virtual bool restoredByReset() const = 0;
    virtual void reset() = 0;
    // Whether the value is the one the reset gives it.
    virtual bool holdsResetValue() const = 0;
    // The value of a number setting; none for a setting of any other kind.
    virtual std::optional<double> number() const { return std::nullopt; }
    // The range a number setting is held to; none for a setting of any other kind. Every number
    // setting has one, so a value edited into the store outside what its controls offer never
    // reaches the drawing, the timers or the window sizes.
    virtual std::optional<SettingLimits> limits() const { return std::nullopt; }
    // Calls `assigned` after every assignment of the value, once its own reactions have run,
    // telling whether the value changed. A row over a plain value cannot be watched and returns
    // an empty subscription.
    [[nodiscard]] virtual Subscription watch(std::function<void(bool changed)> assigned) = 0;

protected:
    SettingRow(SettingsTable &table, QStringList keys, bool loadedByRule);

private:
    const SettingsTable &m_table;
    QStringList m_keys;
    bool m_loadedByRule;
};

// The rows of one table, in declaration order, and the table's rule.
class SettingsTable {
public:
    enum class Writer { save, setters };
    using Rule = std::function<void(SettingsIO &)>;

    // `writer` setters: every row is written by its own setter the moment it changes, never by
    // the save. `rule` runs after the rows are loaded (and loads the rows that leave it to it).
    explicit SettingsTable(SettingsGroup &group, Rule rule = {}, Writer writer = Writer::save);
    SettingsTable(const SettingsTable &) = delete;
    SettingsTable &operator=(const SettingsTable &) = delete;

    const std::vector<SettingRow *> &rows() const { return m_rows; }
    const Signal<> &willChange() const;
    Writer writer() const { return m_writer; }

    void load(SettingsIO &io);
    void save(SettingsIO &io);
    void reset();

private:
    friend class SettingRow;
    SettingsGroup &m_group;
    Rule m_rule;
    Writer m_writer;
    std::vector<SettingRow *> m_rows;
};

// Every group of one settings state, in the order they were made, and the change stream their
// properties signal first (the object-level "will change" stream views redraw on).
class SettingsGroups {
public:
    SettingsGroups() = default;
    SettingsGroups(const SettingsGroups &) = delete;
    SettingsGroups &operator=(const SettingsGroups &) = delete;

    Signal<> objectWillChange;

    const std::vector<SettingsGroup *> &settingsGroups() const { return m_groups; }

private:
    friend class SettingsGroup;
    std::vector<SettingsGroup *> m_groups;
};

class SettingsGroup {
public:
    explicit SettingsGroup(SettingsGroups &owner);
    SettingsGroup(const SettingsGroup &) = delete;
    SettingsGroup &operator=(const SettingsGroup &) = delete;

    const Signal<> &willChange() const { return m_owner.objectWillChange; }
    const std::vector<SettingsTable *> &tables() const { return m_tables; }

private:
    friend class SettingsTable;
    SettingsGroups &m_owner;
    std::vector<SettingsTable *> m_tables;
};

// How a value is kept in the store: `read` applies what the store holds over the current value
// (some rules assign more than once, and a migration may write), `write` writes it.
template<class T> struct Stored {
    using Read = std::function<void(
        Published<T> &value, const T &initial, SettingsIO &io, const QStringList &keys)>;
    using Write = std::function<void(const T &value, SettingsIO &io, const QStringList &keys)>;

    Read read;
    Write write;
    // The table's rule loads the row, in an order of its own.
    bool loadedByRule = false;
    // The range `read` holds a number to.
    std::optional<SettingLimits> limits;

    // The form of the value's type: a Boolean, an Integer, a Double, a String, a colour as its
    // hex text, a dictionary of texts, or a date (seconds since 2001) that only a later time
    // keeps. Applied when the store holds something for the key.
    static Stored plain();
};

// A rule of the row's group stands in for the value's own form: the group's member functions
// `read(io)` and `write(io)` do the work and reach the row through the group's members.
template<class G> struct CustomStored {
    G *group;
    void (G::*read)(SettingsIO &);
    void (G::*write)(SettingsIO &);

    // Implicit: the form a row of any type takes.
    template<class T> operator Stored<T>() const
    {
        return Stored<T> {[g = group, r = read](Published<T> &, const T &, SettingsIO &io,
                              const QStringList &) { (g->*r)(io); },
            [g = group, w = write](
                const T &, SettingsIO &io, const QStringList &) { (g->*w)(io); }};
    }
};

// A rule of the row's group reads the value; it is written in its type's plain form.
template<class G> struct CustomRead {
    G *group;
    void (G::*read)(SettingsIO &);

    // Implicit: the form a row of any type takes.
    template<class T> operator Stored<T>() const;
};

namespace storedAs {

// Writes an enumeration's code under the row's key.
void writeCode(SettingsIO &io, const QStringList &keys, long long code);

template<class T> struct Plain;

template<> struct Plain<bool> {
    static void read(Published<bool> &v, const bool &, SettingsIO &io, const QStringList &k);
    static void write(const bool &v, SettingsIO &io, const QStringList &k);
};
template<> struct Plain<qint64> {
    static void read(Published<qint64> &v, const qint64 &, SettingsIO &io, const QStringList &k);
    static void write(const qint64 &v, SettingsIO &io, const QStringList &k);
};
template<> struct Plain<double> {
    static void read(Published<double> &v, const double &, SettingsIO &io, const QStringList &k);
    static void write(const double &v, SettingsIO &io, const QStringList &k);
};
template<> struct Plain<QString> {
    static void read(Published<QString> &v, const QString &, SettingsIO &io, const QStringList &k);
    static void write(const QString &v, SettingsIO &io, const QStringList &k);
};
template<> struct Plain<Color> {
    static void read(Published<Color> &v, const Color &, SettingsIO &io, const QStringList &k);
    static void write(const Color &v, SettingsIO &io, const QStringList &k);
};
// A dictionary of colour texts; a stored entry of another kind is left out.
template<> struct Plain<QMap<QString, QString>> {
    using Map = QMap<QString, QString>;
    static void read(Published<Map> &v, const Map &, SettingsIO &io, const QStringList &k);
    static void write(const Map &v, SettingsIO &io, const QStringList &k);
};
// A date that only a later time keeps: a past one loads as none, and the save removes the key
// when there is no later date.
template<> struct Plain<std::optional<Date>> {
    using Until = std::optional<Date>;
    static void read(Published<Until> &v, const Until &, SettingsIO &io, const QStringList &k);
    static void write(const Until &v, SettingsIO &io, const QStringList &k);
};

// A Boolean or Integer read and assigned even when missing (as false or 0).
template<class T> Stored<T> always()
{
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, qint64>);
    return {[](Published<T> &v, const T &, SettingsIO &io, const QStringList &k) {
                if constexpr (std::is_same_v<T, bool>)
                    v = io.boolean(k.front());
                else
                    v = io.integer(k.front());
            },
        &Plain<T>::write};
}

// Declares the range that a form's read holds the number to (a rule of the row's group, when
// the form is custom).
template<class T> Stored<T> within(T lo, T hi, std::type_identity_t<Stored<T>> form)
{
    form.limits = SettingLimits {double(lo), double(hi)};
    return form;
}

// A number limited to lo...hi when loaded; a stored value that is not finite, or holds no
// number, is no value and leaves the current one.
template<class T> Stored<T> clamped(T lo, T hi)
{
    static_assert(std::is_same_v<T, double> || std::is_same_v<T, qint64>);
    const auto read = [lo, hi](Published<T> &v, const T &, SettingsIO &io, const QStringList &k) {
        if constexpr (std::is_same_v<T, double>) {
            if (const auto d = io.realValue(k.front()))
                v = std::clamp(*d, lo, hi);
        } else if (io.present(k.front())) {
            v = std::clamp(io.integer(k.front()), lo, hi);
        }
    };
    return within(lo, hi, Stored<T> {read, &Plain<T>::write});
}

// A Double limited to lo...hi when anything is stored; a stored value that is not finite gives
// the initial value.
Stored<double> clampedOrInitial(double lo, double hi);

// An integer code lo...hi, applied when anything is stored; any other code gives the initial
// value, so a code no control offers never stands.
Stored<qint64> codeIn(qint64 lo, qint64 hi);
// As codeIn, but read and assigned even when missing (as 0).
Stored<qint64> alwaysCodeIn(qint64 lo, qint64 hi);

// An enumeration stored as its integer code: `restore` turns any stored integer into a case.
template<class E, class Code, class Restore> Stored<E> byCode(Code (*code)(E), Restore restore)
{
    return {[restore](Published<E> &v, const E &, SettingsIO &io, const QStringList &k) {
                if (io.present(k.front()))
                    v = restore(io.integer(k.front()));
            },
        [code](const E &v, SettingsIO &io, const QStringList &k) { writeCode(io, k, code(v)); }};
}

// An enumeration stored as its integer code, applied only from an integer object holding one
// of the codes; anything else keeps the current value.
template<class E, class Code>
Stored<E> byKnownCode(Code (*code)(E), std::optional<E> (*fromCode)(long long))
{
    return {[fromCode](Published<E> &v, const E &, SettingsIO &io, const QStringList &k) {
                if (const auto c = io.integerObject(k.front())) {
                    if (const auto e = fromCode(*c))
                        v = *e;
                }
            },
        [code](const E &v, SettingsIO &io, const QStringList &k) { writeCode(io, k, code(v)); }};
}

// Leaves the row's loading to its table's rule, which loads it with `form`.
template<class T> Stored<T> byTableRule(Stored<T> form = Stored<T>::plain())
{
    form.loadedByRule = true;
    return form;
}

template<class G>
CustomStored<G> custom(G *group, void (G::*read)(SettingsIO &), void (G::*write)(SettingsIO &))
{
    return {group, read, write};
}

template<class G> CustomRead<G> custom(G *group, void (G::*read)(SettingsIO &))
{
    return {group, read};
}

} // namespace storedAs

template<class T> Stored<T> Stored<T>::plain()
{
    return {&storedAs::Plain<T>::read, &storedAs::Plain<T>::write};
}

template<class G> template<class T> CustomRead<G>::operator Stored<T>() const
{
    return Stored<T> {[g = group, r = read](Published<T> &, const T &, SettingsIO &io,
                          const QStringList &) { (g->*r)(io); },
        &storedAs::Plain<T>::write};
}

// Marks a row that "reset all settings" leaves alone.
struct KeptByReset { };
inline constexpr KeptByReset keptByReset {};

// What "reset all settings" does with a row: by default it assigns the initial value.
template<class T> class Reset {
public:
    Reset() = default;
    // Implicit, so that `keptByReset` reads as a row's reset.
    Reset(KeptByReset)
        : m_keep(true)
    { }
    // The reset assigns this value rather than the initial one.
    static Reset to(std::function<T()> value)
    {
        Reset r;
        r.m_value = std::move(value);
        return r;
    }
    // Runs after the assignment (a plain value that goes with the setting).
    Reset andThen(std::function<void()> follow) const
    {
        Reset r = *this;
        r.m_follow = std::move(follow);
        return r;
    }

    bool keeps() const { return m_keep; }
    T value(const T &initial) const { return m_value ? m_value() : initial; }
    void follow() const
    {
        if (m_follow)
            m_follow();
    }

private:
    bool m_keep = false;
    std::function<T()> m_value;
    std::function<void()> m_follow;
};

namespace detail {

// A row over a published property: the setting itself, or a property of an object the state
// owns.
template<class T> class PropertyRow : public SettingRow {
public:
    PropertyRow(SettingsTable &table, QStringList keys, Published<T> &property, T initial,
        Stored<T> how, Reset<T> reset)
        : SettingRow(table, std::move(keys), how.loadedByRule)
        , m_property(property)
        , m_initial(std::move(initial))
        , m_how(std::move(how))
        , m_reset(std::move(reset))
    { }

    const T &initialValue() const { return m_initial; }

    void load(SettingsIO &io) override { m_how.read(m_property, m_initial, io, keys()); }
    void save(SettingsIO &io) override { m_how.write(m_property.get(), io, keys()); }
    bool restoredByReset() const override { return !m_reset.keeps(); }
    void reset() override
    {
        if (m_reset.keeps())
            return;
        m_property = m_reset.value(m_initial);
        m_reset.follow();
    }
    bool holdsResetValue() const override
    {
        return m_reset.keeps() || m_property.get() == m_reset.value(m_initial);
    }
    std::optional<double> number() const override
    {
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
            return static_cast<double>(m_property.get());
        else
            return std::nullopt;
    }
    std::optional<SettingLimits> limits() const override { return m_how.limits; }
    Subscription watch(std::function<void(bool changed)> assigned) override
    {
        return m_property.subscribeDidSet([this, assigned = std::move(assigned)](const T &old) {
            assigned(!(old == m_property.get()));
        });
    }

private:
    Published<T> &m_property;
    const T m_initial;
    Stored<T> m_how;
    Reset<T> m_reset;
};

} // namespace detail

// A persisted setting: a published property of its group that is also a row of one of the
// group's tables. Its initial value is what a new state holds and, unless `reset` says
// otherwise, what the reset assigns.
template<class T> class Setting : public Published<T>, public detail::PropertyRow<T> {
public:
    Setting(SettingsTable &table, const char *key, T initial, Stored<T> how = Stored<T>::plain(),
        Reset<T> reset = {})
        : Setting(table, QStringList {QString::fromLatin1(key)}, std::move(initial), std::move(how),
            std::move(reset))
    { }
    Setting(SettingsTable &table, const char *key, T initial, Reset<T> reset)
        : Setting(table, key, std::move(initial), Stored<T>::plain(), std::move(reset))
    { }
    // A setting stored under several keys (an older form written beside it, say).
    Setting(SettingsTable &table, QStringList keys, T initial, Stored<T> how, Reset<T> reset = {})
        : Published<T>(initial, &table.willChange())
        , detail::PropertyRow<T>(
              table, std::move(keys), *this, initial, std::move(how), std::move(reset))
    { }

    using Published<T>::operator=;
};

// A row over a property that an object the state owns declares (the typing test's length).
template<class T> class SettingLink : public detail::PropertyRow<T> {
public:
    SettingLink(SettingsTable &table, const char *key, Published<T> &property, Stored<T> how,
        Reset<T> reset = {})
        : detail::PropertyRow<T>(table, QStringList {QString::fromLatin1(key)}, property,
            property.get(), std::move(how), std::move(reset))
    { }
};

// A row over a plain value of the group (not a published property, so nothing watches it),
// read and written by the group's own rule.
template<class T> class PlainSetting : public SettingRow {
public:
    template<class G>
    PlainSetting(SettingsTable &table, QStringList keys, T &value, CustomStored<G> how)
        : SettingRow(table, std::move(keys), false)
        , m_value(value)
        , m_initial(value)
        , m_read([how](SettingsIO &io) { (how.group->*how.read)(io); })
        , m_write([how](SettingsIO &io) { (how.group->*how.write)(io); })
    { }

    void load(SettingsIO &io) override { m_read(io); }
    void save(SettingsIO &io) override { m_write(io); }
    bool restoredByReset() const override { return true; }
    void reset() override { m_value = m_initial; }
    bool holdsResetValue() const override { return m_value == m_initial; }
    Subscription watch(std::function<void(bool)>) override { return {}; }

private:
    T &m_value;
    const T m_initial;
    std::function<void(SettingsIO &)> m_read;
    std::function<void(SettingsIO &)> m_write;
};

} // namespace fingora
