#pragma once
// The pictures of image legends: any image file the user picks becomes a small, trimmed PNG of
// our own in one folder, named by a fresh UUID. Loads them back for drawing through a
// process-wide cache and deletes those no legend uses any more. Main thread only, except
// preparePicture, which any thread may run (a large drawing takes seconds to draw).

#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace fingora {

class KeyLegendImageStore {
public:
    // Why an import failed.
    struct ImportError {
        enum class Kind { tooLarge, unreadable, empty };
        Kind kind;
        // The source file's size in bytes (tooLarge only).
        qint64 fileSize = 0;

        // The text the editor shows for it, in the interface language.
        QString message() const;
        bool operator==(const ImportError &) const = default;
    };
    // The stored file name, or why there is none.
    using ImportResult = std::variant<QString, ImportError>;

    // Larger source files are refused unread.
    static constexpr qint64 maxFileBytes = 8 * 1024 * 1024;
    // Larger declared pixel sizes are refused before decoding: a small compressed file can
    // declare an enormous picture. 32 Mpx (128 MiB decoded at four bytes a pixel) still takes any
    // camera or phone photo, while the stored result is at most 256 px wide anyway.
    static constexpr qint64 maxSourcePixels = 32LL * 1024 * 1024;
    // The longer side of a stored picture.
    static constexpr int storedSide = 256;

    KeyLegendImageStore() = delete;

    // $XDG_DATA_HOME/fingora/KeyImages (the temporary folder when no data folder is known), or
    // the folder installed by overrideDirectory. Reading it creates nothing.
    static QString directory();
    // Points the store at another folder (tests); empty restores the default. Clears the cache.
    static void overrideDirectory(const QString &folder);

    // Whether `name` has the form the store gives its files: an upper-case UUID and ".png".
    // No other name is ever opened, so a stored legend value can never reach another path.
    static bool isStoredName(const QString &name);

    // The stored picture of that name, cached once it loads; none for a name of another form,
    // a missing or unreadable file (then the next call tries again).
    static std::optional<QImage> image(const QString &name);
    // Turns the picture at `path` into a stored PNG; does not fill the cache. The two steps
    // below, one after the other.
    static ImportResult importImage(const QString &path);
    // The PNG the picture at `path` becomes, or why there is none. Its kind is decided from its
    // bytes, whatever its name, and a drawing (compressed or not) is drawn only when it refers
    // to nothing outside itself, so no picture makes the program read, or wait on, another file.
    using PreparedPicture = std::variant<QByteArray, ImportError>;
    static PreparedPicture preparePicture(const QString &path);
    // Stores a prepared PNG under a new name.
    static ImportResult storePicture(const QByteArray &png);
    // The ".png" files in the folder whose names are not kept: what prune would delete.
    static QStringList prunable(const QSet<QString> &keeping);
    // Deletes every ".png" in the folder whose name is not kept, and forgets it in the cache.
    static void prune(const QSet<QString> &keeping);

private:
    // Stretched so that the longer side is 256 px; none when no bitmap can be made.
    static std::optional<QImage> render(const QImage &image);
    // Cropped to the pixels with an alpha of at least 9; none when there is no such pixel.
    static std::optional<QImage> trimTransparent(const QImage &bitmap);
};

} // namespace fingora
