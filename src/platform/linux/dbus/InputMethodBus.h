#pragma once
// The input-method frameworks on D-Bus: the global engine of IBus (on IBus's own bus, found
// through IBUS_ADDRESS or the address file IBus writes) and the current input method and group
// of Fcitx5 (on the session bus). Every read is asynchronous; answers arrive on the main thread
// and each change of what is known is reported once. A framework that is not running answers
// nothing.

#include "runtime/Signal.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

class QDBusMessage;
class QDBusPendingCallWatcher;

namespace fingora {

struct InputMethodEngine {
    QString framework; // "ibus" or "fcitx5"
    QString name; // the engine's own name: "hangul", "xkb:us::eng", "keyboard-us", "mozc"
    QString displayName;

    bool operator==(const InputMethodEngine &) const = default;
};

struct InputMethodBusOptions {
    // The session bus, where Fcitx5 lives; none: the session bus of DBUS_SESSION_BUS_ADDRESS
    // (when that is unset there is no session to ask, and none is started).
    std::optional<QDBusConnection> sessionBus;
    // IBus's bus address; empty: from IBUS_ADDRESS or IBus's address file for this display.
    QString ibusAddress;
    // How often Fcitx5's current input method is read again (it sends no change signal).
    int fcitxPollMilliseconds = 1000;
};

class InputMethodBus : public QObject {
    Q_OBJECT
public:
    explicit InputMethodBus(InputMethodBusOptions options = {}, QObject *parent = nullptr);
    ~InputMethodBus() override;

    // The engine typing right now: Fcitx5's current input method, else IBus's global engine.
    std::optional<InputMethodEngine> currentEngine() const;
    // The input methods of Fcitx5's current group (the sources the user switches between);
    // empty when Fcitx5 is not running.
    const std::vector<InputMethodEngine> &fcitxGroup() const { return m_fcitxGroup; }
    // Whether the first answers (or failures) of both frameworks are in.
    bool isSettled() const { return m_ibusSettled && m_fcitxSettled; }
    // Called after what is known changed, and once when the first answers are in.
    [[nodiscard]] Subscription onChange(std::function<void()> handler);

    // Connects to IBus when it was not running before (IBus started later); cheap to call.
    void retryIBus();

    // IBus's bus address for a display from IBus's address file under the config folder.
    static QString ibusAddressFromFile(
        const QString &configHome, const QString &machineId, const QString &display);

private slots:
    void onIBusEngineChanged(const QDBusMessage &message);
    void onIBusEngineReply(QDBusPendingCallWatcher *call);
    void onFcitxGroupsChanged();
    void onFcitxCurrentReply(QDBusPendingCallWatcher *call);
    void onFcitxGroupNameReply(QDBusPendingCallWatcher *call);
    void onFcitxGroupInfoReply(QDBusPendingCallWatcher *call);

private:
    void connectIBus();
    void readIBusEngine();
    void readFcitxCurrent();
    void readFcitxGroup();
    void setIBusEngine(std::optional<InputMethodEngine> engine);
    void setFcitx(std::optional<InputMethodEngine> current);
    void settle(bool &flag);

    InputMethodBusOptions m_options;
    QDBusConnection m_session;
    std::optional<QDBusConnection> m_ibus;
    QString m_ibusConnectionName;
    std::optional<InputMethodEngine> m_ibusEngine;
    std::optional<InputMethodEngine> m_fcitxCurrent;
    std::vector<InputMethodEngine> m_fcitxGroup;
    QTimer m_fcitxPoll;
    bool m_ibusSettled = false;
    bool m_fcitxSettled = false;
    bool m_fcitxGroupRequested = false;
    Signal<> m_changed;
};

} // namespace fingora
