#include "FakeInputMethods.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>

namespace {

// An IBus engine description as the daemon serialises it: type name, attachments, then the
// engine's fields in order.
struct EngineDescription {
    QString name;
    QString longName;
};

// One entry of a Fcitx5 input-method group: input method and layout.
struct GroupItem {
    QString name;
    QString layout;
};

} // namespace

Q_DECLARE_METATYPE(EngineDescription)
Q_DECLARE_METATYPE(GroupItem)

namespace {

QDBusArgument &operator<<(QDBusArgument &arg, const EngineDescription &d)
{
    arg.beginStructure();
    arg << QStringLiteral("IBusEngineDesc");
    arg.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QDBusVariant>());
    arg.endMap();
    arg << d.name << d.longName << QStringLiteral("description") << QStringLiteral("xx")
        << QStringLiteral("GPL") << QStringLiteral("author") << QStringLiteral("icon")
        << QStringLiteral("us") << 0u;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, EngineDescription &d)
{
    arg.beginStructure();
    QString typeName;
    arg >> typeName;
    arg.beginMap();
    while (!arg.atEnd()) {
        arg.beginMapEntry();
        QString key;
        QDBusVariant value;
        arg >> key >> value;
        arg.endMapEntry();
    }
    arg.endMap();
    arg >> d.name >> d.longName;
    while (!arg.atEnd()) {
        QVariant rest;
        arg >> rest;
    }
    arg.endStructure();
    return arg;
}

QDBusArgument &operator<<(QDBusArgument &arg, const GroupItem &item)
{
    arg.beginStructure();
    arg << item.name << item.layout;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, GroupItem &item)
{
    arg.beginStructure();
    arg >> item.name >> item.layout;
    arg.endStructure();
    return arg;
}

void registerTypes()
{
    static const bool once = [] {
        qDBusRegisterMetaType<EngineDescription>();
        qDBusRegisterMetaType<GroupItem>();
        qDBusRegisterMetaType<QList<GroupItem>>();
        return true;
    }();
    (void)once;
}

const QString kIBusPath = QStringLiteral("/org/freedesktop/IBus");
const QString kIBusInterface = QStringLiteral("org.freedesktop.IBus");
const QString kFcitxPath = QStringLiteral("/controller");
const QString kFcitxInterface = QStringLiteral("org.fcitx.Fcitx.Controller1");

int nextConnection()
{
    static int n = 0;
    return ++n;
}

} // namespace

namespace fingora {

FakeIBus::FakeIBus(const QString &busAddress)
{
    registerTypes();
    m_connectionName = QStringLiteral("fake-ibus-%1").arg(nextConnection());
    QDBusConnection bus = QDBusConnection::connectToBus(busAddress, m_connectionName);
    m_registered = bus.isConnected() && bus.registerVirtualObject(kIBusPath, this)
        && bus.registerService(QStringLiteral("org.freedesktop.IBus"));
}

FakeIBus::~FakeIBus()
{
    QDBusConnection::disconnectFromBus(m_connectionName);
}

void FakeIBus::setGlobalEngine(const QString &name, const QString &longName)
{
    {
        std::lock_guard lock(m_mutex);
        m_name = name;
        m_longName = longName;
    }
    QDBusMessage signal = QDBusMessage::createSignal(
        kIBusPath, kIBusInterface, QStringLiteral("GlobalEngineChanged"));
    signal << name;
    QDBusConnection(m_connectionName).send(signal);
}

QString FakeIBus::introspect(const QString &) const
{
    return {};
}

bool FakeIBus::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    if (message.interface() != u"org.freedesktop.DBus.Properties" || message.member() != u"Get"
        || message.arguments().value(1).toString() != u"GlobalEngine")
        return false;
    std::lock_guard lock(m_mutex);
    if (m_name.isEmpty()) {
        connection.send(
            message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                QStringLiteral("No global engine.")));
        return true;
    }
    // The property's own type is a variant, so Get wraps the description twice.
    const QVariant description = QVariant::fromValue(EngineDescription {m_name, m_longName});
    const QVariant property = QVariant::fromValue(QDBusVariant(description));
    connection.send(message.createReply(QVariant::fromValue(QDBusVariant(property))));
    return true;
}

FakeFcitx5::FakeFcitx5(const QString &busAddress)
{
    registerTypes();
    m_connectionName = QStringLiteral("fake-fcitx-%1").arg(nextConnection());
    QDBusConnection bus = QDBusConnection::connectToBus(busAddress, m_connectionName);
    m_registered = bus.isConnected() && bus.registerVirtualObject(kFcitxPath, this)
        && bus.registerService(QStringLiteral("org.fcitx.Fcitx5"));
}

FakeFcitx5::~FakeFcitx5()
{
    QDBusConnection::disconnectFromBus(m_connectionName);
}

void FakeFcitx5::setCurrent(const QString &name)
{
    std::lock_guard lock(m_mutex);
    m_current = name;
}

void FakeFcitx5::setGroup(std::vector<std::pair<QString, QString>> items)
{
    {
        std::lock_guard lock(m_mutex);
        m_group = std::move(items);
    }
    QDBusConnection(m_connectionName)
        .send(QDBusMessage::createSignal(
            kFcitxPath, kFcitxInterface, QStringLiteral("InputMethodGroupsChanged")));
}

QString FakeFcitx5::introspect(const QString &) const
{
    return {};
}

bool FakeFcitx5::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    if (message.interface() != kFcitxInterface)
        return false;
    std::lock_guard lock(m_mutex);
    const QString member = message.member();
    if (member == u"CurrentInputMethod") {
        connection.send(message.createReply(m_current));
    } else if (member == u"CurrentInputMethodGroup") {
        connection.send(message.createReply(QStringLiteral("Default")));
    } else if (member == u"InputMethodGroupInfo") {
        QList<GroupItem> items;
        for (const auto &[name, layout] : m_group)
            items << GroupItem {name, layout};
        QDBusMessage reply = message.createReply();
        reply << QStringLiteral("us") << QVariant::fromValue(items);
        connection.send(reply);
    } else {
        return false;
    }
    return true;
}

} // namespace fingora
