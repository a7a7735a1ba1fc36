#include "app/SingleInstance.h"

#include "platform/linux/proc/PeerCredentials.h"
#include "platform/linux/xdg/JsonFileSettingsStore.h"
#include "runtime/Log.h"
#include "runtime/SafeFile.h"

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
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace fingora {

// Named, not unnamed: the program's sources are compiled in batches.
namespace single_instance {

constexpr qint64 maximumMessageBytes = 64 * 1024;
constexpr qint64 maximumRecordBytes = 4096;

const QString lockName = QStringLiteral("instance.lock");
const QString socketName = QStringLiteral("instance.socket");

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

// Whether `path` is a folder of this user's that no one else may enter or write.
bool privateFolder(const QString &path)
{
    struct stat info { };
    return ::lstat(nativePath(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

// The folder, created if needed, when it belongs to this user: then made private to them.
bool preparePrivateFolder(const QString &path)
{
    QDir().mkpath(path);
    struct stat info { };
    if (::lstat(nativePath(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != ::getuid())
        return false;
    return SafeFile::restrictToOwner(path) && privateFolder(path);
}

// A socket of this user's in a folder no one else can write: no one else can have put it there.
bool ownSocket(const QString &path)
{
    struct stat info { };
    return !path.isEmpty() && privateFolder(QFileInfo(path).absolutePath())
        && ::lstat(nativePath(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode)
        && info.st_uid == ::getuid();
}

// Whose the socket's other end is: -1 when that cannot be told.
long peerUid(qintptr fd)
{
    return PeerCredentials::peerUid(static_cast<int>(fd));
}

struct Lock {
    enum class State { taken, held, failed };
    State state = State::failed;
    int fd = -1;
    bool writable = false;
    QString error;
};

// Locks the file at `path` (made if missing) for this process, without waiting. The system lets go
// of it when the process ends, however it ends, so a killed program's file blocks nobody.
Lock takeLock(const QString &path)
{
    Lock lock;
    const QByteArray name = nativePath(path);
    lock.fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    lock.writable = lock.fd >= 0;
    // A folder that cannot be written may still hold the file from before.
    if (lock.fd < 0 && (errno == EACCES || errno == EROFS))
        lock.fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    struct stat info { };
    if (lock.fd < 0) {
        lock.error = QString::fromLocal8Bit(std::strerror(errno));
    } else if (::fstat(lock.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        lock.error = QStringLiteral("not a regular file");
    } else if (::flock(lock.fd, LOCK_EX | LOCK_NB) == 0) {
        lock.state = Lock::State::taken;
        return lock;
    } else if (errno == EWOULDBLOCK) {
        lock.state = Lock::State::held;
    } else {
        lock.error = QString::fromLocal8Bit(std::strerror(errno));
    }
    if (lock.fd >= 0)
        ::close(lock.fd);
    lock.fd = -1;
    return lock;
}

// The socket the lock file names: the line the running program wrote there.
QString recordedSocket(const QString &lockPath)
{
    const SafeFile::ReadResult read = SafeFile::read(lockPath, maximumRecordBytes);
    if (read.status != SafeFile::ReadResult::Status::ok || !read.bytes.endsWith('\n'))
        return {};
    return QFile::decodeName(read.bytes.left(read.bytes.indexOf('\n')));
}

QByteArray encode(const QStringList &arguments)
{
    return QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact)
        + '\n';
}

} // namespace single_instance

using namespace single_instance;

SingleInstance::SingleInstance(Folders folders, QObject *parent)
    : QObject(parent)
    , m_folders(std::move(folders))
{ }

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close(); // removes the socket, before its folder
    if (!m_fallbackFolder.isEmpty())
        QDir().rmdir(m_fallbackFolder);
    if (m_runtimeLockFd >= 0)
        ::close(m_runtimeLockFd);
    if (m_storeLockFd >= 0)
        ::close(m_storeLockFd);
}

SingleInstance::Folders SingleInstance::defaultFolders()
{
    Folders folders;
    folders.store = QFileInfo(JsonFileSettingsStore::defaultPath()).absolutePath();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime))
        folders.runtime = runtime + QStringLiteral("/fingora");
    else
        folders.runtime = QDir::tempPath() + QStringLiteral("/fingora-%1").arg(::getuid());
    return folders;
}

SingleInstance::Role SingleInstance::claim(const QStringList &arguments)
{
    // The settings folder: made private to the user as the store makes it.
    if (QDir().mkpath(m_folders.store))
        SafeFile::restrictToOwner(m_folders.store);
    const Lock store = takeLock(m_folders.store + u'/' + lockName);
    if (store.state == Lock::State::held)
        return handOver(arguments);
    m_storeLockFd = store.fd;
    m_storeLockWritable = store.writable;

    const bool runtimeOurs = preparePrivateFolder(m_folders.runtime);
    if (!runtimeOurs && store.state == Lock::State::failed) {
        qCWarning(lcApp).noquote()
            << "cannot lock" << m_folders.store + u'/' + lockName << "(" << store.error << ") and"
            << m_folders.runtime << "is not this user's own folder";
        return Role::unguarded;
    }
    const bool sameFolder = QFileInfo(m_folders.runtime).canonicalFilePath()
        == QFileInfo(m_folders.store).canonicalFilePath();
    if (runtimeOurs && !sameFolder) {
        // Held too, for a program of an earlier version, which looks only here.
        const Lock runtime = takeLock(m_folders.runtime + u'/' + lockName);
        if (runtime.state == Lock::State::held) {
            if (m_storeLockFd >= 0)
                ::close(m_storeLockFd);
            m_storeLockFd = -1;
            return handOver(arguments);
        }
        m_runtimeLockFd = runtime.fd;
        if (store.state == Lock::State::failed) {
            if (runtime.state == Lock::State::failed) {
                qCWarning(lcApp).noquote()
                    << "cannot lock" << m_folders.store + u'/' + lockName << "(" << store.error
                    << ") nor" << m_folders.runtime + u'/' + lockName << "(" << runtime.error
                    << ")";
                return Role::unguarded;
            }
            qCWarning(lcApp).noquote()
                << "cannot lock" << m_folders.store + u'/' + lockName << "(" << store.error
                << "): only the lock in" << m_folders.runtime << "keeps a second program off";
        }
    }
    return becomePrimary(runtimeOurs);
}

SingleInstance::Role SingleInstance::becomePrimary(bool runtimeOurs)
{
    QString folder = m_folders.runtime;
    if (!runtimeOurs) {
        folder = privateFallbackFolder();
        qCWarning(lcApp).noquote() << m_folders.runtime
                                   << "is not this user's own folder: later launches find this "
                                      "program through"
                                   << (folder.isEmpty() ? QStringLiteral("nothing") : folder);
    }
    if (folder.isEmpty())
        return Role::primary;
    const QString path = folder + u'/' + socketName;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(path);
    if (!m_server->listen(path)) {
        qCWarning(lcApp) << "cannot listen for later launches:" << m_server->errorString();
        return Role::primary;
    }
    m_socketPath = path;
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::serve);
    // Later launches read where to find this one in the lock file.
    if (m_storeLockFd >= 0 && m_storeLockWritable) {
        const QByteArray record = nativePath(path) + '\n';
        if (::ftruncate(m_storeLockFd, 0) != 0
            || ::pwrite(m_storeLockFd, record.constData(), std::size_t(record.size()), 0)
                != record.size())
            qCWarning(lcApp) << "cannot tell later launches where this program listens";
    }
    return Role::primary;
}

QString SingleInstance::privateFallbackFolder()
{
    const QString prefix = QDir::tempPath() + QStringLiteral("/fingora-%1-").arg(::getuid());
    // The one a program before this one made, when it is still this user's alone.
    const QString before
        = QFileInfo(recordedSocket(m_folders.store + u'/' + lockName)).absolutePath();
    if (before.startsWith(prefix) && !before.mid(prefix.size()).contains(u'/')
        && privateFolder(before)) {
        m_fallbackFolder = before;
        return before;
    }
    QByteArray name = nativePath(prefix) + "XXXXXX";
    if (!::mkdtemp(name.data())) {
        qCWarning(lcApp) << "cannot make a private folder in" << QDir::tempPath();
        return {};
    }
    m_fallbackFolder = QFile::decodeName(name);
    return m_fallbackFolder;
}

QStringList SingleInstance::socketsToTry() const
{
    QStringList sockets;
    const QString recorded = recordedSocket(m_folders.store + u'/' + lockName);
    if (!recorded.isEmpty())
        sockets << recorded;
    const QString runtime = m_folders.runtime + u'/' + socketName;
    if (!sockets.contains(runtime))
        sockets << runtime;
    return sockets;
}

SingleInstance::Role SingleInstance::handOver(const QStringList &arguments)
{
    // The running program may still be starting: it answers once its launch is done.
    QDeadlineTimer deadline(handOverMilliseconds);
    const auto remaining
        = [&deadline] { return int(std::max<qint64>(1, deadline.remainingTime())); };
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        for (const QString &path : socketsToTry()) {
            if (!ownSocket(path))
                continue;
            socket.connectToServer(path);
            if (socket.waitForConnected(500)
                && peerUid(socket.socketDescriptor()) == static_cast<long>(::getuid()))
                break;
            socket.abort();
        }
        if (socket.state() != QLocalSocket::ConnectedState) {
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
        // Only this user's launches are heard.
        if (peerUid(socket->socketDescriptor()) != static_cast<long>(::getuid())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > maximumMessageBytes)
                    socket->abort();
                return;
            }
            const QStringList arguments = argumentsOfMessage(socket->readLine(maximumMessageBytes));
            socket->write("ok\n");
            socket->flush();
            socket->disconnectFromServer();
            emit activationRequested(arguments);
        });
    }
}

} // namespace fingora
