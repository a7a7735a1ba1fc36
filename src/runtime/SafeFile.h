#pragma once
// Reading and replacing the program's own files so that neither a strange file nor a full disk
// can hurt: a read opens only a regular file and never waits on it (a FIFO or a device in its
// place is refused at once), and a replacement is written beside the file, checked to be
// complete on disk, and only then renamed over it, so a failed write leaves the previous file
// as it was, byte for byte. The copy beside the file bears a name only this program gives
// (the file's, ".saving-" and six letters or digits), so the copies that a process killed
// mid-write left can be told from the user's own files and removed.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace fingora::SafeFile {

struct ReadResult {
    enum class Status { ok, missing, notRegular, tooLarge, failed };
    Status status = Status::missing;
    QByteArray bytes; // ok only
    QString error; // notRegular, tooLarge and failed
    qint64 size = 0; // the size the file had (ok and tooLarge)
};

// The whole file at `path`; files larger than `maxBytes` are refused unread.
ReadResult read(const QString &path, qint64 maxBytes = 64 * 1024 * 1024);

// Who may read what is written: the user's private data (their folder 0700, the file 0600,
// both tightened if they were wider) or files other programs read (the user's file mode mask).
enum class Access { ownerOnly, shared };

// Replaces the file at `path` (creating its folder) with `bytes`; the reason it failed, or none.
// A symbolic link at `path` is kept and the file it leads to replaced. A shared file keeps the
// mode of the file it replaces; a new one gets the user's file mode mask.
std::optional<QString> write(const QString &path, const QByteArray &bytes, Access access);

// Removes from `folder` the copies that writes above cut short left of the files whose names
// `isOurs` takes: regular files of this user named as those copies are, in a folder of this
// user's, looked at and removed without following a symbolic link. Only for the one process
// that writes those files (the running program, once it holds the single-instance claim):
// another writer's copy in the making would go too. How many were removed.
int removeLeftovers(const QString &folder, const std::function<bool(const QString &name)> &isOurs);
// The same for the file at `path` alone, beside the file a symbolic link there leads to.
int removeLeftoversOf(const QString &path);

// Makes an existing file or folder of ours readable by its owner only; false when it cannot.
bool restrictToOwner(const QString &path);

// Marks a save under way (a write above, or a longer save that ends in some) for as long as it
// lives, on any thread: the time limit of a termination signal lets it finish.
class SaveUnderWay {
public:
    SaveUnderWay();
    ~SaveUnderWay();
    SaveUnderWay(const SaveUnderWay &) = delete;
    SaveUnderWay &operator=(const SaveUnderWay &) = delete;
};
// How many saves are under way now. Safe to call from a signal handler.
int savesUnderWay();

} // namespace fingora::SafeFile
