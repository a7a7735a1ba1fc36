#pragma once
// Whether the keyboard belongs to the user now, for a key source that reads the machine's input
// devices: the user's own login session sits at a seat (logind's Seat, which the gate is told,
// so only that seat's keyboards are read), is the active one there (logind's Active), and its
// screen is not locked (logind's LockedHint, and org.freedesktop.ScreenSaver's ActiveChanged on
// the session bus). The gate given opens only while all of that is known to hold; it stays
// closed without logind, before the first answers and while an answer is missing.
//
// The session is the one of XDG_SESSION_ID, else the one this process runs in. Without logind,
// without a session, or with a session at no seat (logind's answer names none), keys cannot be
// read, and keyInputGap() says which; when the login manager's name gets an owner the session
// is looked for again. Changes are taken only from the present owner of each service's bus
// name, so no other program on the bus can open the gate by sending a signal of the same shape.

#include "platform/ports/KeyInputGap.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QDBusMessage;
class QDBusServiceWatcher;

namespace fingora {

class KeyReadingGate;

class LoginSessionWatch final : public QObject {
    Q_OBJECT
public:
    explicit LoginSessionWatch(std::shared_ptr<KeyReadingGate> gate,
        QDBusConnection systemBus = QDBusConnection::systemBus(),
        QDBusConnection sessionBus = QDBusConnection::sessionBus());
    ~LoginSessionWatch() override;

    std::optional<bool> sessionActive() const { return m_active; }
    std::optional<bool> locked() const { return m_locked; }
    bool screenSaverActive() const { return m_screenSaver; }
    // The session's object path on the system bus; empty until found.
    const QString &sessionPath() const { return m_sessionPath; }
    // The session's seat ("seat0"); empty until known, or for a session at none.
    const QString &seat() const { return m_seat; }
    // What keeps keys from being read as far as the session goes: no login manager, no session
    // (or none whose state logind tells), or a session at no seat. None while that is not known
    // yet.
    KeyInputGap keyInputGap() const;

signals:
    // keyInputGap() may say something else now.
    void keyInputGapChanged();

private slots:
    void onSessionPropertiesChanged(const QDBusMessage &message);
    void onScreenSaverActiveChanged(const QDBusMessage &message);

private:
    void findSession();
    void readSession();
    void readScreenSaver();
    void askOwner(QDBusConnection &bus, const QString &service, QString &owner);
    void update();
    // Tells keyInputGapChanged() when keyInputGap() says something else now.
    void noteGap();

    std::shared_ptr<KeyReadingGate> m_gate;
    QDBusConnection m_systemBus;
    QDBusConnection m_sessionBus;
    QDBusServiceWatcher *m_loginOwnerWatch = nullptr;
    QDBusServiceWatcher *m_screenSaverOwnerWatch = nullptr;
    QString m_loginOwner;
    QString m_screenSaverOwner;
    QString m_sessionPath;
    QString m_seat;
    bool m_seatKnown = false;
    // logind is asked which the session is, named it, or named none.
    enum class SessionState { asking, found, missing };
    SessionState m_sessionState = SessionState::asking;
    KeyInputGap m_toldGap = KeyInputGap::none;
    std::optional<bool> m_active;
    std::optional<bool> m_locked;
    bool m_screenSaver = false;
    bool m_screenSaverKnown = false;
};

} // namespace fingora
