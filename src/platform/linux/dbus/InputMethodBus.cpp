#include "platform/linux/dbus/InputMethodBus.h"

#include "runtime/SafeFile.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace fingora {

namespace {

const QString kIBusService = QStringLiteral("org.freedesktop.IBus");
const QString kIBusPath = QStringLiteral("/org/freedesktop/IBus");
const QString kIBusInterface = QStringLiteral("org.freedesktop.IBus");
const QString kFcitxService = QStringLiteral("org.fcitx.Fcitx5");
const QString kFcitxPath = QStringLiteral("/controller");
const QString kFcitxInterface = QStringLiteral("org.fcitx.Fcitx.Controller1");
constexpr int kCallTimeoutMs = 1000;

QString machineId()
{
    for (const char *path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        const SafeFile::ReadResult read = SafeFile::read(QString::fromLatin1(path), 4096);
        if (read.status == SafeFile::ReadResult::Status::ok) {
            const QString id = QString::fromLatin1(read.bytes).trimmed();
            if (!id.isEmpty())
                return id;
        }
    }
    return {};
}

// Whether a bus address may be connected to without waiting on something that is not a bus:
// a socket path must name a socket (a FIFO or a file in its place is refused).
bool addressLooksConnectable(const QString &address)
{
    for (const QString &part : address.split(u',')) {
        const QString key = QStringLiteral("path=");
        const qsizetype at = part.indexOf(key);
        if (!part.startsWith(QLatin1String("unix:")) || at < 0)
            continue;
        struct stat info = {};
        if (::stat(QFile::encodeName(part.mid(at + key.size())).constData(), &info) != 0
            || !S_ISSOCK(info.st_mode))
            return false;
    }
    return true;
}

// Unwraps nested variants down to the value inside.
QVariant unwrap(QVariant v)
{
    while (v.userType() == qMetaTypeId<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    return v;
}

// IBus sends an engine description as a serialized object: a structure of its type name, a
// dictionary of attachments, then the engine's name and long name among further fields.
std::optional<InputMethodEngine> engineFromDescription(const QVariant &value)
{
    const QVariant v = unwrap(value);
    if (v.userType() != qMetaTypeId<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument arg = v.value<QDBusArgument>();
    if (arg.currentType() != QDBusArgument::StructureType)
        return std::nullopt;
    // Every structure and map begun is ended on each way out: the reader of the enclosing
    // level is freed only by that end.
    const auto fields = [&arg]() -> std::optional<InputMethodEngine> {
        QString typeName;
        arg >> typeName;
        if (arg.currentType() != QDBusArgument::MapType)
            return std::nullopt;
        arg.beginMap();
        while (!arg.atEnd()) {
            arg.beginMapEntry();
            QString key;
            QDBusVariant attachment;
            arg >> key >> attachment;
            arg.endMapEntry();
        }
        arg.endMap();
        QString name;
        QString longName;
        arg >> name;
        if (!arg.atEnd())
            arg >> longName;
        if (name.isEmpty())
            return std::nullopt;
        return InputMethodEngine {
            QStringLiteral("ibus"), name, longName.isEmpty() ? name : longName};
    };
    arg.beginStructure();
    auto engine = fields();
    arg.endStructure();
    return engine;
}

} // namespace

InputMethodBus::InputMethodBus(InputMethodBusOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_session(QString())
{
    connectIBus();

    if (m_options.sessionBus)
        m_session = *m_options.sessionBus;
    else if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        m_session = QDBusConnection::sessionBus();
    QDBusConnection &bus = m_session;
    if (!bus.isConnected()) {
        settle(m_fcitxSettled);
        return;
    }
    auto *watcher = new QDBusServiceWatcher(
        kFcitxService, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] {
        m_fcitxGroupRequested = false;
        readFcitxCurrent();
    });
    connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        m_fcitxPoll.stop();
        m_fcitxGroup.clear();
        setFcitx(std::nullopt);
    });
    bus.connect(kFcitxService, kFcitxPath, kFcitxInterface,
        QStringLiteral("InputMethodGroupsChanged"), this, SLOT(onFcitxGroupsChanged()));
    m_fcitxPoll.setInterval(m_options.fcitxPollMilliseconds);
    connect(&m_fcitxPoll, &QTimer::timeout, this, &InputMethodBus::readFcitxCurrent);
    readFcitxCurrent();
}

InputMethodBus::~InputMethodBus()
{
    if (m_ibus) {
        m_ibus.reset();
        QDBusConnection::disconnectFromBus(m_ibusConnectionName);
    }
}

std::optional<InputMethodEngine> InputMethodBus::currentEngine() const
{
    if (m_fcitxCurrent)
        return m_fcitxCurrent;
    return m_ibusEngine;
}

Subscription InputMethodBus::onChange(std::function<void()> handler)
{
    return m_changed.connect(std::move(handler));
}

QString InputMethodBus::ibusAddressFromFile(
    const QString &configHome, const QString &machineId, const QString &display)
{
    // IBus names the file after the display: "<machine id>-<host or unix>-<display number>".
    const qsizetype colon = display.lastIndexOf(u':');
    if (colon < 0 || machineId.isEmpty())
        return {};
    QString host = display.left(colon);
    if (host.isEmpty())
        host = QStringLiteral("unix");
    QString number = display.mid(colon + 1);
    number = number.left(number.indexOf(u'.') < 0 ? number.size() : number.indexOf(u'.'));
    // Any program of the user can put something else there: only a small regular file is read,
    // and never waited on.
    const SafeFile::ReadResult read = SafeFile::read(
        configHome + QStringLiteral("/ibus/bus/") + machineId + u'-' + host + u'-' + number,
        64 * 1024);
    if (read.status != SafeFile::ReadResult::Status::ok)
        return {};
    for (const QByteArray &line : read.bytes.split('\n')) {
        if (line.startsWith("IBUS_ADDRESS="))
            return QString::fromUtf8(line.mid(13)).trimmed();
    }
    return {};
}

void InputMethodBus::retryIBus()
{
    if (!m_ibus)
        connectIBus();
}

void InputMethodBus::connectIBus()
{
    QString address = m_options.ibusAddress;
    if (address.isEmpty())
        address = qEnvironmentVariable("IBUS_ADDRESS");
    if (address.isEmpty()) {
        QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (configHome.isEmpty())
            configHome = QDir::homePath() + QStringLiteral("/.config");
        address = ibusAddressFromFile(configHome, machineId(), qEnvironmentVariable("DISPLAY"));
    }
    if (address.isEmpty() || !addressLooksConnectable(address)) {
        settle(m_ibusSettled);
        return;
    }
    static int counter = 0;
    m_ibusConnectionName = QStringLiteral("fingora-ibus-%1").arg(++counter);
    QDBusConnection bus = QDBusConnection::connectToBus(address, m_ibusConnectionName);
    if (!bus.isConnected()) {
        QDBusConnection::disconnectFromBus(m_ibusConnectionName);
        settle(m_ibusSettled);
        return;
    }
    m_ibus = bus;
    bus.connect(QString(), kIBusPath, kIBusInterface, QStringLiteral("GlobalEngineChanged"), this,
        SLOT(onIBusEngineChanged(QDBusMessage)));
    readIBusEngine();
}

void InputMethodBus::readIBusEngine()
{
    if (!m_ibus)
        return;
    QDBusMessage get = QDBusMessage::createMethodCall(kIBusService, kIBusPath,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kIBusInterface << QStringLiteral("GlobalEngine");
    auto *watcher = new QDBusPendingCallWatcher(m_ibus->asyncCall(get, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &InputMethodBus::onIBusEngineReply);
}

void InputMethodBus::onIBusEngineChanged(const QDBusMessage &message)
{
    // Newer IBus names the engine in the signal; the description read next adds its name.
    const QList<QVariant> args = message.arguments();
    if (!args.isEmpty()) {
        const QString name = args.first().toString();
        setIBusEngine(name.isEmpty()
                ? std::nullopt
                : std::optional(InputMethodEngine {QStringLiteral("ibus"), name, name}));
    }
    readIBusEngine();
}

void InputMethodBus::onIBusEngineReply(QDBusPendingCallWatcher *call)
{
    // Taken before the watcher is handed to deletion.
    const QDBusMessage reply = call->reply();
    call->deleteLater();
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        // An unreadable description keeps the name the signal gave.
        if (auto engine = engineFromDescription(reply.arguments().first()))
            setIBusEngine(std::move(engine));
    } else if (reply.errorName() != u"org.freedesktop.DBus.Error.NoReply") {
        // IBus gone, or no global engine chosen yet.
        setIBusEngine(std::nullopt);
    }
    settle(m_ibusSettled);
}

void InputMethodBus::readFcitxCurrent()
{
    const QDBusMessage call = QDBusMessage::createMethodCall(
        kFcitxService, kFcitxPath, kFcitxInterface, QStringLiteral("CurrentInputMethod"));
    auto *watcher = new QDBusPendingCallWatcher(m_session.asyncCall(call, kCallTimeoutMs), this);
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this, &InputMethodBus::onFcitxCurrentReply);
}

void InputMethodBus::onFcitxCurrentReply(QDBusPendingCallWatcher *call)
{
    const QDBusPendingReply<QString> reply = *call;
    call->deleteLater();
    if (reply.isError()) {
        if (reply.error().type() != QDBusError::NoReply) {
            m_fcitxPoll.stop();
            m_fcitxGroup.clear();
            setFcitx(std::nullopt);
        }
        settle(m_fcitxSettled);
        return;
    }
    if (!m_fcitxPoll.isActive())
        m_fcitxPoll.start();
    const QString name = reply.value();
    setFcitx(name.isEmpty()
            ? std::nullopt
            : std::optional(InputMethodEngine {QStringLiteral("fcitx5"), name, name}));
    if (!m_fcitxGroupRequested) {
        m_fcitxGroupRequested = true;
        readFcitxGroup();
        return; // settled when the group is in
    }
    settle(m_fcitxSettled);
}

void InputMethodBus::onFcitxGroupsChanged()
{
    readFcitxGroup();
}

void InputMethodBus::readFcitxGroup()
{
    const QDBusMessage call = QDBusMessage::createMethodCall(
        kFcitxService, kFcitxPath, kFcitxInterface, QStringLiteral("CurrentInputMethodGroup"));
    auto *watcher = new QDBusPendingCallWatcher(m_session.asyncCall(call, kCallTimeoutMs), this);
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this, &InputMethodBus::onFcitxGroupNameReply);
}

void InputMethodBus::onFcitxGroupNameReply(QDBusPendingCallWatcher *call)
{
    const QDBusPendingReply<QString> reply = *call;
    call->deleteLater();
    if (reply.isError()) {
        settle(m_fcitxSettled);
        return;
    }
    QDBusMessage info = QDBusMessage::createMethodCall(
        kFcitxService, kFcitxPath, kFcitxInterface, QStringLiteral("InputMethodGroupInfo"));
    info << reply.value();
    auto *watcher = new QDBusPendingCallWatcher(m_session.asyncCall(info, kCallTimeoutMs), this);
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this, &InputMethodBus::onFcitxGroupInfoReply);
}

void InputMethodBus::onFcitxGroupInfoReply(QDBusPendingCallWatcher *call)
{
    // Taken before the watcher is handed to deletion.
    const QDBusMessage reply = call->reply();
    call->deleteLater();
    std::vector<InputMethodEngine> group;
    // Reply: the group's default layout, then its input methods as (name, layout) pairs.
    if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() >= 2) {
        const QVariant items = unwrap(reply.arguments().at(1));
        if (items.userType() == qMetaTypeId<QDBusArgument>()) {
            const QDBusArgument arg = items.value<QDBusArgument>();
            if (arg.currentType() == QDBusArgument::ArrayType) {
                arg.beginArray();
                while (!arg.atEnd()) {
                    QString name;
                    QString layout;
                    arg.beginStructure();
                    arg >> name >> layout;
                    arg.endStructure();
                    group.push_back({QStringLiteral("fcitx5"), name, name});
                }
                arg.endArray();
            }
        }
    }
    const bool changed = group != m_fcitxGroup;
    m_fcitxGroup = std::move(group);
    if (changed && isSettled())
        m_changed.send();
    settle(m_fcitxSettled);
}

void InputMethodBus::setIBusEngine(std::optional<InputMethodEngine> engine)
{
    if (engine == m_ibusEngine)
        return;
    m_ibusEngine = std::move(engine);
    if (isSettled())
        m_changed.send();
}

void InputMethodBus::setFcitx(std::optional<InputMethodEngine> current)
{
    if (current == m_fcitxCurrent)
        return;
    m_fcitxCurrent = std::move(current);
    if (isSettled())
        m_changed.send();
}

void InputMethodBus::settle(bool &flag)
{
    if (flag)
        return;
    flag = true;
    if (isSettled())
        m_changed.send();
}

} // namespace fingora
