#pragma once
// Bus names, paths and interfaces that more than one backend talks to.

#include <QDBusMessage>
#include <QString>

namespace fingora::DBusNames {

inline const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");

// The desktop portal's settings, where the appearance and motion preferences are read.
inline const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
inline const QString portalSettings = QStringLiteral("org.freedesktop.portal.Settings");

// The accessibility bus: its registry, the root of its tree, and what every element answers to.
inline const QString atspiRegistry = QStringLiteral("org.a11y.atspi.Registry");
inline const QString atspiRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
inline const QString atspiAccessible = QStringLiteral("org.a11y.atspi.Accessible");

// Whether a call came back without an answer: an error, a time-out or no arguments.
inline bool failed(const QDBusMessage &reply)
{
    return reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty();
}

// How long a backend waits for a desktop service's answer before going on without it.
inline constexpr int replyTimeoutMs = 2000;

} // namespace fingora::DBusNames
