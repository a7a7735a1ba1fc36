#pragma once
// Redraws the settings window after the state it shows changed: it listens to the observable
// objects it is given (any of their changes), and once per main-queue turn runs the refresh
// functions its widgets registered and repaints the root. Published values signal before they
// are stored, so the refresh always runs a turn later and reads the stored values. While the
// root is hidden nothing runs; showing it refreshes once.

#include "runtime/Signal.h"
#include "runtime/Subscription.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace fingora {

class RefreshHub : public QObject {
    Q_OBJECT
public:
    explicit RefreshHub(QObject *parent = nullptr);

    // The widget whose tree is repainted; the refresh waits while it is hidden.
    void setRoot(QWidget *root);
    // Refreshes after every change signal of `source`.
    void follow(Signal<> &source);
    // Runs `fn` at every refresh while `owner` exists.
    void watch(QObject *owner, std::function<void()> fn);

    // Asks for a refresh in the next turn.
    void schedule();
    // Runs every refresh function now and repaints.
    void refreshNow();

private:
    struct Entry {
        QPointer<QObject> owner;
        std::function<void()> fn;
    };
    QPointer<QWidget> m_root;
    std::vector<Entry> m_entries;
    SubscriptionBag m_sources;
    bool m_pending = false;
};

} // namespace fingora
