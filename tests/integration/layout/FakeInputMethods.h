#pragma once
// Stand-ins for the IBus daemon and Fcitx5 on a test bus: they own the frameworks' bus names and
// answer the few calls the layout source makes, the way the real ones shape their replies.

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QString>

#include <mutex>
#include <utility>
#include <vector>

namespace fingora {

// org.freedesktop.IBus on /org/freedesktop/IBus: the GlobalEngine property (an engine
// description) and the GlobalEngineChanged signal.
class FakeIBus : public QDBusVirtualObject {
public:
    explicit FakeIBus(const QString &busAddress);
    ~FakeIBus() override;
    bool isRegistered() const { return m_registered; }

    // Selects an engine (an empty name: none) and announces it as IBus does.
    void setGlobalEngine(const QString &name, const QString &longName);

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    QString m_connectionName;
    bool m_registered = false;
    mutable std::mutex m_mutex;
    QString m_name;
    QString m_longName;
};

// org.fcitx.Fcitx5 on /controller: the current input method and the current group's list.
class FakeFcitx5 : public QDBusVirtualObject {
public:
    explicit FakeFcitx5(const QString &busAddress);
    ~FakeFcitx5() override;
    bool isRegistered() const { return m_registered; }

    // Fcitx5 sends no signal when the current input method changes.
    void setCurrent(const QString &name);
    // (input method, layout) pairs; announced with InputMethodGroupsChanged.
    void setGroup(std::vector<std::pair<QString, QString>> items);

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    QString m_connectionName;
    bool m_registered = false;
    mutable std::mutex m_mutex;
    QString m_current;
    std::vector<std::pair<QString, QString>> m_group;
};

} // namespace fingora
