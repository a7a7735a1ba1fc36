#pragma once
// The focused element of other applications through AT-SPI, spoken over D-Bus directly. The
// accessibility bus is found through the session bus (org.a11y.Bus); the registry is asked to
// have applications send their focus changes, and the last element each application reported
// focused is kept. An application whose focus was never reported is searched for its focused
// element; when none is found, the element last seen taking the focus anywhere (and still
// holding it) is read instead. An application that is not on the registry at all shows no
// tree; a bus or registry that does not answer leaves the answer open. Every focus change on
// the bus is told to every watcher. Every call to another application has a 0.3 s time-out.
//
// A read asks the application itself: the element it last reported focused is asked whether it
// still holds the focus, and if not, its tree is searched, since the report of a newer focus
// may still be on its way.
//
// Threads: observeFocus() and the focus events belong to the main thread; the reads of
// focusedField() and focusedElementOf() run on whatever thread calls them, under one lock for
// the shared tables.

#include "platform/ports/AccessibilityFocus.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <map>
#include <mutex>

class QDBusMessage;

namespace fingora {

class AtspiAccessibilityFocus final : public QObject, public AccessibilityFocus {
    Q_OBJECT
public:
    // `sessionBus` is where org.a11y.Bus lives.
    explicit AtspiAccessibilityFocus(QDBusConnection sessionBus = QDBusConnection::sessionBus());
    ~AtspiAccessibilityFocus() override;

    std::optional<Subscription> observeFocus(
        std::int64_t pid, std::function<void()> changed) override;
    FocusedField focusedField(std::optional<std::int64_t> pid) override;

    // Whether the accessibility bus answered the last time it was asked for; none before it
    // was first asked. Never waits.
    std::optional<bool> busReachable() const;

    // AT-SPI's role of password fields.
    static constexpr unsigned passwordTextRole = 40;

    // Where windows the X server cannot see take the focus too (a Wayland session), an
    // application or desktop whose focused element is not known answers unknown rather than
    // plain or noTree. Main thread, before the first read.
    void setFocusRequired(bool required) { m_focusRequired = required; }

    // What the element reads that share this connection and its focus table use (any thread):
    // the accessibility bus, connected on first use; the process of a bus name; the element
    // focused inside `pid` (with none, the one holding the desktop's focus) as (service, path).
    std::optional<QDBusConnection> connection() { return bus(); }
    std::optional<std::int64_t> processOf(const QString &service);
    std::optional<std::pair<QString, QString>> focusedElementOf(std::optional<std::int64_t> pid);
    // Counts the focus changes seen on the bus (and new connections to it): an answer about the
    // focus read before the count last moved may be out of date.
    std::uint64_t focusChanges() const { return m_focusChanges; }
    // The (service, path) pairs of an a(so) reply; none of a failed one.
    static QList<std::pair<QString, QString>> references(const QDBusMessage &reply);

private slots:
    void onStateChanged(const QDBusMessage &message);

private:
    struct Element {
        QString service;
        QString path;
    };
    struct Observer {
        std::int64_t pid;
        std::function<void()> changed;
    };

    // The accessibility bus, connected on first use; none when it cannot be reached.
    std::optional<QDBusConnection> bus();
    std::optional<std::int64_t> pidOf(const QDBusConnection &bus, const QString &service);
    // The element focused in `pid`; `registered` tells whether the process is on the registry
    // at all, none when the registry did not answer; `unknown` whether where the focus is could
    // not be told.
    std::optional<Element> focusedIn(const QDBusConnection &bus, std::int64_t pid,
        std::optional<bool> &registered, bool &unknown);
    // The element holding the focus in the tree of `service`; `failed` when it cannot be searched.
    std::optional<Element> searchFocused(
        const QDBusConnection &bus, const QString &service, bool &failed);
    // Whether the element holds the focus now; none when it does not answer.
    std::optional<bool> holdsFocus(const QDBusConnection &bus, const Element &element);
    void notify();

    QDBusConnection m_sessionBus;
    QString m_connectionName;

    std::atomic<bool> m_focusRequired {false};
    std::atomic<int> m_reachable {-1}; // -1 not asked yet, 0 no, 1 yes
    std::atomic<std::uint64_t> m_focusChanges {0};

    std::mutex m_lock; // guards everything below but the observers
    std::optional<QDBusConnection> m_bus;
    QHash<QString, Element> m_focused; // service -> its last focused element
    QString m_lastFocusedService;
    QHash<QString, std::int64_t> m_pids;
    // Applications whose tree has no collection to search (their toolkit does not offer one):
    // not asked for it again.
    QSet<QString> m_noCollection;

    std::map<int, Observer> m_observers; // main thread
    int m_nextObserver = 1;
};

} // namespace fingora
