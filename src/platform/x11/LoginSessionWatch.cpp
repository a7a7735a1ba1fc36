#include "platform/x11/LoginSessionWatch.h"

#include "model/core/Log.h"
#include "platform/x11/DBusNames.h"
#include "platform/x11/EvdevInputEventSource.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QTimer>

#include <unistd.h>

namespace fingora {

namespace {

const QString loginService = QStringLiteral("org.freedesktop.login1");
const QString loginManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString loginSession = QStringLiteral("org.freedesktop.login1.Session");
const QString screenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
// How soon a question logind left unanswered is asked again.
constexpr int retryMs = 1000;

// logind is there but did not answer in time (busy at login): worth asking again.
bool unanswered(const QDBusError &error)
{
    return error.type() == QDBusError::NoReply || error.type() == QDBusError::Timeout
        || error.type() == QDBusError::TimedOut;
}

} // namespace

LoginSessionWatch::LoginSessionWatch(
    std::shared_ptr<KeyReadingGate> gate, QDBusConnection systemBus, QDBusConnection sessionBus)
    : m_gate(std::move(gate))
    , m_systemBus(std::move(systemBus))
    , m_sessionBus(std::move(sessionBus))
{
    update();
    if (m_systemBus.isConnected()) {
        m_loginOwnerWatch = new QDBusServiceWatcher(
            loginService, m_systemBus, QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_loginOwnerWatch, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &owner) {
                // A new logind knows nothing we may take for granted: ask it again.
                m_loginOwner = owner;
                m_active.reset();
                m_locked.reset();
                update();
                if (!owner.isEmpty())
                    readSession();
            });
        askOwner(m_systemBus, loginService, m_loginOwner);
        findSession();
    } else {
        qCWarning(lcApp) << "no system bus: keys are not read, since whether this session is the "
                            "active one cannot be known";
    }
    if (m_sessionBus.isConnected()) {
        m_screenSaverOwnerWatch = new QDBusServiceWatcher(
            screenSaverService, m_sessionBus, QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_screenSaverOwnerWatch, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &owner) {
                m_screenSaverOwner = owner;
                m_screenSaver = false;
                update();
                if (!owner.isEmpty())
                    readScreenSaver();
            });
        askOwner(m_sessionBus, screenSaverService, m_screenSaverOwner);
        m_sessionBus.connect(screenSaverService, QString(), screenSaverService,
            QStringLiteral("ActiveChanged"), this, SLOT(onScreenSaverActiveChanged(QDBusMessage)));
        readScreenSaver();
    }
}

LoginSessionWatch::~LoginSessionWatch()
{
    if (m_gate)
        m_gate->setOpen(false);
}

void LoginSessionWatch::askOwner(QDBusConnection &bus, const QString &service, QString &owner)
{
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("GetNameOwner"));
    ask.setArguments({service});
    const QDBusMessage reply = bus.call(ask, QDBus::Block, DBusNames::replyTimeoutMs);
    owner = DBusNames::failed(reply) ? QString() : reply.arguments().constFirst().toString();
}

void LoginSessionWatch::findSession()
{
    const QString id = qEnvironmentVariable("XDG_SESSION_ID");
    QDBusMessage ask = QDBusMessage::createMethodCall(loginService,
        QStringLiteral("/org/freedesktop/login1"), loginManager,
        id.isEmpty() ? QStringLiteral("GetSessionByPID") : QStringLiteral("GetSession"));
    if (id.isEmpty())
        ask.setArguments({static_cast<uint>(::getpid())});
    else
        ask.setArguments({id});
    auto *watcher = new QDBusPendingCallWatcher(
        m_systemBus.asyncCall(ask, DBusNames::replyTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (!reply.isValid()) {
            if (unanswered(reply.error())) {
                QTimer::singleShot(retryMs, this, [this] { findSession(); });
                return;
            }
            qCWarning(lcApp) << "logind does not name this login session: keys are not read"
                             << reply.error().message();
            return;
        }
        m_sessionPath = reply.value().path();
        m_systemBus.connect(loginService, m_sessionPath, DBusNames::properties,
            QStringLiteral("PropertiesChanged"), this,
            SLOT(onSessionPropertiesChanged(QDBusMessage)));
        readSession();
    });
}

void LoginSessionWatch::readSession()
{
    if (m_sessionPath.isEmpty())
        return;
    QDBusMessage ask = QDBusMessage::createMethodCall(
        loginService, m_sessionPath, DBusNames::properties, QStringLiteral("GetAll"));
    ask.setArguments({loginSession});
    auto *watcher = new QDBusPendingCallWatcher(
        m_systemBus.asyncCall(ask, DBusNames::replyTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QVariantMap> reply = *w;
        if (!reply.isValid()) {
            if (unanswered(reply.error()))
                QTimer::singleShot(retryMs, this, [this] { readSession(); });
            return;
        }
        const QVariantMap values = reply.value();
        if (values.contains(QStringLiteral("Active")))
            m_active = values.value(QStringLiteral("Active")).toBool();
        if (values.contains(QStringLiteral("LockedHint")))
            m_locked = values.value(QStringLiteral("LockedHint")).toBool();
        update();
    });
}

void LoginSessionWatch::readScreenSaver()
{
    const QDBusMessage ask = QDBusMessage::createMethodCall(screenSaverService,
        QStringLiteral("/org/freedesktop/ScreenSaver"), screenSaverService,
        QStringLiteral("GetActive"));
    auto *watcher = new QDBusPendingCallWatcher(
        m_sessionBus.asyncCall(ask, DBusNames::replyTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<bool> reply = *w;
        // No screen saver service: only logind's word counts.
        m_screenSaver = reply.isValid() && reply.value();
        m_screenSaverKnown = true;
        update();
    });
}

void LoginSessionWatch::onSessionPropertiesChanged(const QDBusMessage &message)
{
    if (m_loginOwner.isEmpty() || message.service() != m_loginOwner)
        return;
    const QVariantList args = message.arguments();
    if (args.size() < 3 || args.at(0).toString() != loginSession)
        return;
    const QVariantMap changed = qdbus_cast<QVariantMap>(args.at(1));
    const QStringList invalidated = args.at(2).toStringList();
    if (changed.contains(QStringLiteral("Active")))
        m_active = changed.value(QStringLiteral("Active")).toBool();
    if (changed.contains(QStringLiteral("LockedHint")))
        m_locked = changed.value(QStringLiteral("LockedHint")).toBool();
    if (invalidated.contains(QStringLiteral("Active"))
        || invalidated.contains(QStringLiteral("LockedHint"))) {
        // Closed until the new values are read.
        m_active.reset();
        readSession();
    }
    update();
}

void LoginSessionWatch::onScreenSaverActiveChanged(const QDBusMessage &message)
{
    if (m_screenSaverOwner.isEmpty() || message.service() != m_screenSaverOwner
        || message.arguments().isEmpty())
        return;
    m_screenSaver = message.arguments().constFirst().toBool();
    update();
}

void LoginSessionWatch::update()
{
    const bool open = m_active.value_or(false) && !m_locked.value_or(true) && !m_screenSaver
        && (m_screenSaverKnown || !m_sessionBus.isConnected());
    if (m_gate)
        m_gate->setOpen(open);
}

} // namespace fingora
