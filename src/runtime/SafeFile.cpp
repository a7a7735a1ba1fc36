#include "runtime/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace fingora::SafeFile {

namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

ReadResult read(const QString &path, qint64 maxBytes)
{
    ReadResult result;
    // Non-blocking, so a FIFO without a writer does not hold the open.
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) {
            result.status = ReadResult::Status::missing;
        } else {
            result.status = ReadResult::Status::failed;
            result.error = systemError(errno);
        }
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.status = ReadResult::Status::notRegular;
        result.error = QStringLiteral("not a regular file");
        ::close(fd);
        return result;
    }
    if (info.st_size > maxBytes) {
        result.status = ReadResult::Status::tooLarge;
        result.error = QStringLiteral("larger than %1 bytes").arg(maxBytes);
        result.size = info.st_size;
        ::close(fd);
        return result;
    }
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(info.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.status = ReadResult::Status::failed;
            result.error = systemError(errno);
            ::close(fd);
            return result;
        }
        if (n == 0)
            break;
        bytes.append(chunk, n);
        if (bytes.size() > maxBytes) { // grew since it was measured
            result.status = ReadResult::Status::tooLarge;
            result.error = QStringLiteral("larger than %1 bytes").arg(maxBytes);
            result.size = bytes.size();
            ::close(fd);
            return result;
        }
    }
    ::close(fd);
    result.status = ReadResult::Status::ok;
    result.size = bytes.size();
    result.bytes = std::move(bytes);
    return result;
}

bool restrictToOwner(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0 || S_ISLNK(info.st_mode))
        return false;
    const mode_t wanted = S_ISDIR(info.st_mode) ? S_IRWXU : (S_IRUSR | S_IWUSR);
    if ((info.st_mode & 07777) == wanted)
        return true;
    return ::chmod(name.constData(), wanted) == 0;
}

std::optional<QString> write(const QString &path, const QByteArray &bytes, Access access)
{
    const SaveUnderWay saving;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create the folder %1").arg(folder);
    // A folder that is not ours to change still takes the file, which is private itself.
    if (access == Access::ownerOnly)
        restrictToOwner(folder);
    QSaveFile file(path);
    // Unbuffered: a write the disk refuses fails here, where it is seen, instead of in a flush
    // whose failure the commit would not report.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    // Set on the copy before it has content; renamed into place it keeps the mode.
    if (access == Access::ownerOnly
        && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const QString reason = file.errorString();
        file.cancelWriting();
        file.commit();
        return reason;
    }
    const qint64 written = file.write(bytes);
    if (written != bytes.size() || !file.flush() || file.size() != bytes.size()) {
        const QString reason = file.error() != QFileDevice::NoError
            ? file.errorString()
            : QStringLiteral("only %1 of %2 bytes were written").arg(written).arg(bytes.size());
        file.cancelWriting();
        file.commit(); // removes the partial copy; the file keeps its previous content
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

namespace {
// Read by a signal handler: it must need no lock.
std::atomic<int> g_savesUnderWay {0};
static_assert(std::atomic<int>::is_always_lock_free);
} // namespace

SaveUnderWay::SaveUnderWay()
{
    g_savesUnderWay.fetch_add(1);
}

SaveUnderWay::~SaveUnderWay()
{
    g_savesUnderWay.fetch_sub(1);
}

int savesUnderWay()
{
    return g_savesUnderWay.load();
}

} // namespace fingora::SafeFile
