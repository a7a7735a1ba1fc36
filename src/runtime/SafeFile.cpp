#include "runtime/SafeFile.h"

#include "runtime/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <dirent.h>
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

// A copy is named after its file: its name, this, and six letters or digits. (QSaveFile names
// its copy with a dot and six letters, as a user may name a backup, so a start could not tell
// the copies a kill left from the user's own files.)
constexpr QLatin1String copyMark(".saving-");
constexpr int copyLetters = 6;

// The file a write of `path` replaces: a symbolic link there (a dotfile manager's, say) stays,
// and the file it leads to is replaced, as an editor saving through the link would.
QString replacedFile(const QString &path)
{
    QFileInfo file(path);
    for (int depth = 0; depth < 128 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.isSymLink() ? path : file.filePath();
}

// Makes a fresh copy beside `target`, open for writing, with `mode` less the user's mask; -1 with
// errno set when none can be made.
int createCopy(const QByteArray &target, mode_t mode, QByteArray &name)
{
    static constexpr char letters[]
        = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + copyMark.latin1();
        for (int i = 0; i < copyLetters; ++i)
            name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        const int fd
            = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The name of the file `name` is a copy of; empty when it is named as no copy is.
QString copiedName(const QString &name)
{
    const qsizetype stem = name.size() - copyMark.size() - copyLetters;
    if (stem < 1 || !QStringView(name).sliced(stem).startsWith(copyMark))
        return {};
    for (const QChar c : QStringView(name).sliced(stem + copyMark.size())) {
        const char16_t u = c.unicode();
        if (!((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')))
            return {};
    }
    return name.left(stem);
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
    const QByteArray target = QFile::encodeName(replacedFile(path));
    struct stat existing { };
    const bool exists = ::stat(target.constData(), &existing) == 0;
    // A file the user made read-only is not replaced behind their back.
    if (exists && ::access(target.constData(), W_OK) != 0)
        return QStringLiteral("%1 is not writable").arg(path);
    // Private from the start, before it holds anything; a shared file takes the mode of the one
    // it replaces, a new one what the user's mask leaves of 0666.
    std::optional<mode_t> mode;
    if (access == Access::ownerOnly)
        mode = S_IRUSR | S_IWUSR;
    else if (exists)
        mode = existing.st_mode & 0777;
    QByteArray copy;
    const int fd = createCopy(target, mode ? 0600 : 0666, copy);
    if (fd < 0)
        return systemError(errno);
    std::optional<QString> failure;
    if (mode && ::fchmod(fd, *mode) != 0)
        failure = systemError(errno);
    for (qint64 done = 0; !failure && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n == 0)
            failure
                = QStringLiteral("only %1 of %2 bytes were written").arg(done).arg(bytes.size());
        else if (errno != EINTR)
            failure = systemError(errno);
    }
    // On disk before it takes the file's place: after a crash the file is the old one or the
    // new one, whole. A file system that cannot sync at all still takes the file.
    if (!failure && ::fdatasync(fd) != 0 && errno != EINVAL && errno != EOPNOTSUPP
        && errno != ENOSYS)
        failure = systemError(errno);
    if (::close(fd) != 0 && errno != EINTR && !failure)
        failure = systemError(errno);
    if (!failure && ::rename(copy.constData(), target.constData()) != 0)
        failure = systemError(errno);
    if (failure)
        ::unlink(copy.constData()); // the file keeps its previous content
    return failure;
}

int removeLeftovers(const QString &folder, const std::function<bool(const QString &name)> &isOurs)
{
    const int at
        = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (at < 0)
        return 0;
    struct stat info { };
    DIR *entries = nullptr;
    // Only in a folder of this user's: another's may hold anything under those names.
    if (::fstat(at, &info) == 0 && info.st_uid == ::getuid()) {
        const int listed = ::fcntl(at, F_DUPFD_CLOEXEC, 0);
        entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
        if (!entries && listed >= 0)
            ::close(listed);
    }
    int removed = 0;
    while (entries) {
        const dirent *entry = ::readdir(entries);
        if (!entry)
            break;
        const QString copied = copiedName(QFile::decodeName(entry->d_name));
        if (copied.isEmpty() || !isOurs(copied))
            continue;
        // Looked at and removed by name within the folder held open: a symbolic link is neither
        // followed nor removed.
        if (::fstatat(at, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)
            || info.st_uid != ::getuid())
            continue;
        if (::unlinkat(at, entry->d_name, 0) == 0) {
            qCInfo(lcStore) << "removed" << entry->d_name << "from" << folder
                            << "left by a write cut short";
            ++removed;
        }
    }
    if (entries)
        ::closedir(entries);
    ::close(at);
    return removed;
}

int removeLeftoversOf(const QString &path)
{
    const QFileInfo file(replacedFile(path));
    return removeLeftovers(file.absolutePath(),
        [name = file.fileName()](const QString &copied) { return copied == name; });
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
