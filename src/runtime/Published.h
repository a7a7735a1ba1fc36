#pragma once
// An observable property. Every assignment signals, also of an equal value, and subscribers see
// the new value before it is stored: reading the property inside a callback yields the old one.
// An owner may pass its own change signal, which fires first on every assignment of any of its
// properties (the object-level "will change" stream views redraw on). The owner may also attach
// one reaction that runs after the value is stored and receives the value held before, and
// anyone may watch assignments after that reaction has run.

#include "runtime/Signal.h"
#include "runtime/Stream.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace fingora {

template<class T>
class Published {
public:
    explicit Published(T initial = T{}, const Signal<> *ownerWillChange = nullptr);
    ~Published();
    Published(const Published &) = delete;
    Published &operator=(const Published &) = delete;

    const T &get() const { return m_value; }
    const T &operator()() const { return m_value; }

    void set(T value);
    Published &operator=(T value);
    // Changes the value through `change`, signalling as the assignment of the changed value
    // does. While only the owner's change signal (which carries no value) watches, the value is
    // changed where it is: a large container changed a little at a time is not copied each time.
    template<class Change> void modify(Change &&change);

    // The owner's reaction to every assignment, run after the value is stored, with the value
    // held before. One per property; installing another replaces it.
    void setDidSet(std::function<void(const T &oldValue)> fn);

    // Called on every assignment after the value is stored and the owner's reaction has run,
    // with the value held before.
    [[nodiscard]] Subscription subscribeDidSet(std::function<void(const T &oldValue)> fn) const;

    // Called with the new value on every assignment, before it is stored.
    [[nodiscard]] Subscription subscribe(std::function<void(const T &)> fn) const;

    // The current value at once, then every assignment.
    Stream<T> publisher() const;
    // Every assignment, without the current value.
    Stream<T> changes() const;

private:
    T m_value;
    const Signal<> *m_ownerWillChange;
    mutable Signal<T> m_willSet;
    std::function<void(const T &)> m_didSet;
    mutable std::unique_ptr<Signal<T>> m_didSetWatchers; // made by the first watcher
};

// Defined outside the class so that they are not inline: a property type declared
// `extern template` below (or beside its owner) is then compiled once, in Published.cpp or its
// owner's source, instead of in every source that reads or writes such a property.
template<class T>
Published<T>::Published(T initial, const Signal<> *ownerWillChange)
    : m_value(std::move(initial)), m_ownerWillChange(ownerWillChange)
{
}

template<class T> Published<T>::~Published() = default;

template<class T> void Published<T>::set(T value)
{
    if (m_ownerWillChange)
        m_ownerWillChange->send();
    m_willSet.send(value);
    if (!m_didSet && !m_didSetWatchers) {
        m_value = std::move(value);
        return;
    }
    const T old = std::exchange(m_value, std::move(value));
    if (m_didSet)
        m_didSet(old);
    if (m_didSetWatchers)
        m_didSetWatchers->send(old);
}

template<class T> template<class Change> void Published<T>::modify(Change &&change)
{
    if (m_willSet.hasSubscribers() || m_didSet || m_didSetWatchers) {
        T next = m_value;
        change(next);
        set(std::move(next));
        return;
    }
    if (m_ownerWillChange)
        m_ownerWillChange->send();
    change(m_value);
}

template<class T> Published<T> &Published<T>::operator=(T value)
{
    set(std::move(value));
    return *this;
}

template<class T> void Published<T>::setDidSet(std::function<void(const T &oldValue)> fn)
{
    m_didSet = std::move(fn);
}

template<class T>
Subscription Published<T>::subscribeDidSet(std::function<void(const T &oldValue)> fn) const
{
    if (!m_didSetWatchers)
        m_didSetWatchers = std::make_unique<Signal<T>>();
    return m_didSetWatchers->connect(std::move(fn));
}

template<class T> Subscription Published<T>::subscribe(std::function<void(const T &)> fn) const
{
    return m_willSet.connect(std::move(fn));
}

template<class T> Stream<T> Published<T>::publisher() const
{
    return Stream<T>([this](typename Stream<T>::Sink sink) {
        sink(m_value);
        return m_willSet.connect(std::move(sink));
    });
}

template<class T> Stream<T> Published<T>::changes() const
{
    return Stream<T>([this](typename Stream<T>::Sink sink) {
        return m_willSet.connect(std::move(sink));
    });
}

extern template class Published<bool>;
extern template class Published<int>;
extern template class Published<double>;
extern template class Published<qint64>;
extern template class Published<QString>;
extern template class Published<std::optional<QString>>;

} // namespace fingora
