#include "platform/linux/dbus/LoginSessionWatch.h"

#include "platform/linux/dbus/DBusNames.h"
#include "platform/linux/evdev/EvdevInputEventSource.h"
#include "runtime/Log.h"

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

// The id of logind's Seat property, a (seat id, object path) pair; empty for a session at none.
QString seatId(const QVariant &value)
{
    if (!value.canConvert<QDBusArgument>())
        return {};
    const QDBusArgument argument = value.value<QDBusArgument>();
    if (argument.currentType() != QDBusArgument::StructureType)
        return {};
    QString id;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> id >> path;
    argument.endStructure();
    return id;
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
                // A new logind knows nothing we may take for granted: ask it again, and look
                // for a session it did not name before.
                m_loginOwner = owner;
                m_active.reset();
                m_locked.reset();
                update();
                if (!owner.isEmpty()) {
                    if (m_sessionPath.isEmpty())
                        findSession();
                    else
                        readSession();
                }
                noteGap();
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
    m_toldGap = keyInputGap();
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

KeyInputGap LoginSessionWatch::keyInputGap() const
{
    if (!m_systemBus.isConnected() || m_loginOwner.isEmpty())
        return KeyInputGap::noLoginManager;
    if (m_sessionState == SessionState::missing)
        return KeyInputGap::noLoginSession;
    if (m_sessionState == SessionState::found && m_seatKnown && m_seat.isEmpty())
        return KeyInputGap::noSeat;
    return KeyInputGap::none;
}

void LoginSessionWatch::noteGap()
{
    const KeyInputGap gap = keyInputGap();
    if (gap == m_toldGap)
        return;
    m_toldGap = gap;
    emit keyInputGapChanged();
}

void LoginSessionWatch::findSession()
{
    m_sessionState = SessionState::asking;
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
            if (m_loginOwner.isEmpty())
                qCWarning(lcApp) << "no login manager (logind) answers: keys are not read";
            else
                qCWarning(lcApp) << "logind does not name this login session: keys are not read"
                                 << reply.error().message();
            m_sessionState = SessionState::missing;
            noteGap();
            return;
        }
        m_sessionState = SessionState::found;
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
            if (unanswered(reply.error())) {
                QTimer::singleShot(retryMs, this, [this] { readSession(); });
                return;
            }
            // A session whose state cannot be read is no session keys may be read for.
            qCWarning(lcApp) << "logind does not say what this login session is: keys are not read"
                             << reply.error().message();
            m_sessionState = SessionState::missing;
            noteGap();
            return;
        }
        m_sessionState = SessionState::found;
        const QVariantMap values = reply.value();
        if (values.contains(QStringLiteral("Active")))
            m_active = values.value(QStringLiteral("Active")).toBool();
        if (values.contains(QStringLiteral("LockedHint")))
            m_locked = values.value(QStringLiteral("LockedHint")).toBool();
        // A session whose answer names no seat sits at none: no keyboard is its own.
        const QString seat = seatId(values.value(QStringLiteral("Seat")));
        if (seat.isEmpty() && (!m_seatKnown || !m_seat.isEmpty()))
            qCWarning(lcApp) << "this login session sits at no seat: no keyboard is its own, "
                                "keys are not read";
        m_seat = seat;
        m_seatKnown = true;
        update();
        noteGap();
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
    // A session at no seat is active whoever is at the machine: none of its keyboards is ours.
    const bool open = !m_seat.isEmpty() && m_active.value_or(false) && !m_locked.value_or(true)
        && !m_screenSaver && (m_screenSaverKnown || !m_sessionBus.isConnected());
    if (m_gate) {
        m_gate->setSeat(m_seat);
        m_gate->setOpen(open);
    }
}

} // namespace fingora
