#pragma once
// Reading and replacing the program's own files so that neither a strange file nor a full disk
// can hurt: a read opens only a regular file and never waits on it (a FIFO or a device in its
// place is refused at once), and a replacement is written beside the file, checked to be
// complete on disk, and only then renamed over it, so a failed write leaves the previous file
// as it was, byte for byte.

#include <QByteArray>
#include <QString>

#include <optional>

namespace fingora::SafeFile {

struct ReadResult {
    enum class Status { ok, missing, notRegular, failed };
    Status status = Status::missing;
    QByteArray bytes; // ok only
    QString error; // notRegular and failed
};

// The whole file at `path`; files larger than `maxBytes` fail.
ReadResult read(const QString &path, qint64 maxBytes = 64 * 1024 * 1024);

// Replaces the file at `path` (creating its folder) with `bytes`; the reason it failed, or none.
std::optional<QString> write(const QString &path, const QByteArray &bytes);

} // namespace fingora::SafeFile
