#pragma once
// Whether the keyboard belongs to the user now, for a key source that reads the machine's input
// devices: the user's own login session is the active one on its seat (logind's Active), and
// its screen is not locked (logind's LockedHint, and org.freedesktop.ScreenSaver's ActiveChanged
// on the session bus). The gate given opens only while all of that is known to hold; it stays
// closed without logind, before the first answers and while an answer is missing.
//
// The session is the one of XDG_SESSION_ID, else the one this process runs in. Changes are
// taken only from the present owner of each service's bus name, so no other program on the bus
// can open the gate by sending a signal of the same shape.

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

private slots:
    void onSessionPropertiesChanged(const QDBusMessage &message);
    void onScreenSaverActiveChanged(const QDBusMessage &message);

private:
    void findSession();
    void readSession();
    void readScreenSaver();
    void askOwner(QDBusConnection &bus, const QString &service, QString &owner);
    void update();

    std::shared_ptr<KeyReadingGate> m_gate;
    QDBusConnection m_systemBus;
    QDBusConnection m_sessionBus;
    QDBusServiceWatcher *m_loginOwnerWatch = nullptr;
    QDBusServiceWatcher *m_screenSaverOwnerWatch = nullptr;
    QString m_loginOwner;
    QString m_screenSaverOwner;
    QString m_sessionPath;
    std::optional<bool> m_active;
    std::optional<bool> m_locked;
    bool m_screenSaver = false;
    bool m_screenSaverKnown = false;
};

} // namespace fingora
