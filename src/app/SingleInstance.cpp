#include "app/SingleInstance.h"

#include "runtime/Log.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fingora {

namespace {

constexpr qint64 maximumMessageBytes = 64 * 1024;

// The folder, created if needed, when it belongs to this user alone.
bool preparePrivateFolder(const QString &path)
{
    if (!QDir().mkpath(path))
        return false;
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid())
        return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray encode(const QStringList &arguments)
{
    return QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact)
        + '\n';
}

} // namespace

SingleInstance::SingleInstance(QString directory, QObject *parent)
    : QObject(parent)
    , m_directory(std::move(directory))
{ }

SingleInstance::~SingleInstance()
{
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

QString SingleInstance::defaultDirectory()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime))
        return runtime + QStringLiteral("/fingora");
    return QDir::tempPath() + QStringLiteral("/fingora-%1").arg(::getuid());
}

QString SingleInstance::socketPath() const
{
    return m_directory + QStringLiteral("/instance.socket");
}

SingleInstance::Role SingleInstance::claim(const QStringList &arguments)
{
    if (!preparePrivateFolder(m_directory)) {
        // Without a private folder there is no safe meeting point; run alone.
        qCWarning(lcApp) << "no private runtime folder at" << m_directory
                         << "- a second launch will start a second program";
        return Role::primary;
    }
    // Held for the whole run. The system lets go of it when the process ends, however it ends,
    // so a killed program's file blocks nobody; and nothing is written, so no wait for the disk.
    const QByteArray lockPath = QFile::encodeName(m_directory + QStringLiteral("/instance.lock"));
    m_lockFd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_lockFd >= 0 && ::flock(m_lockFd, LOCK_EX | LOCK_NB) == 0) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        QLocalServer::removeServer(socketPath());
        if (!m_server->listen(socketPath()))
            qCWarning(lcApp) << "cannot listen for later launches:" << m_server->errorString();
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::serve);
        return Role::primary;
    }
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;

    // The running program may still be starting: it answers once its launch is done.
    QDeadlineTimer deadline(handOverMilliseconds);
    const auto remaining = [&deadline] {
        return int(std::max<qint64>(1, deadline.remainingTime()));
    };
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (!socket.waitForConnected(500)) {
            QThread::msleep(50);
            continue;
        }
        socket.write(encode(arguments));
        if (!socket.waitForBytesWritten(remaining()))
            return Role::unreachable;
        while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState
            && !deadline.hasExpired())
            socket.waitForReadyRead(remaining());
        if (socket.canReadLine() && socket.readLine().trimmed() == "ok")
            return Role::handedOver;
        // Written but not confirmed: it lies in the running program's socket, which reads it
        // when it gets to it, unless the program went away meanwhile.
        return socket.state() == QLocalSocket::ConnectedState ? Role::unconfirmed
                                                              : Role::unreachable;
    }
    return Role::unreachable;
}

QStringList SingleInstance::argumentsOfMessage(const QByteArray &line)
{
    QStringList arguments;
    const QJsonDocument doc = QJsonDocument::fromJson(line);
    for (const QJsonValue &value : doc.array()) {
        if (value.isString())
            arguments << value.toString();
    }
    return arguments;
}

void SingleInstance::serve()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > maximumMessageBytes)
                    socket->abort();
                return;
            }
            const QStringList arguments
                = argumentsOfMessage(socket->readLine(maximumMessageBytes));
            socket->write("ok\n");
            socket->flush();
            socket->disconnectFromServer();
            emit activationRequested(arguments);
        });
    }
}

} // namespace fingora
