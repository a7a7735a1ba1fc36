#include "model/keymodel/KeyLegendImageStore.h"

#include "model/keymodel/L10n.h"
#include "runtime/SafeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QImageWriter>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>
#include <QXmlStreamReader>

#include <zlib.h>

#include <algorithm>

namespace fingora {

namespace {

QString &overriddenDirectory()
{
    static QString folder;
    return folder;
}

QHash<QString, QImage> &cache()
{
    static QHash<QString, QImage> images;
    return images;
}

// Faint pixels (alpha 1 to 8) count as transparent when trimming.
constexpr int kVisibleAlpha = 9;

// A reader that refuses to decode more than the pixel budget, also for a format that does not
// declare its size up front.
void limitAllocation(QImageReader &reader)
{
    constexpr qint64 bytes = KeyLegendImageStore::maxSourcePixels * 4;
    reader.setAllocationLimit(static_cast<int>(bytes / (1024 * 1024)));
}

bool declaresTooManyPixels(const QSize &declared)
{
    return declared.isValid()
        && qint64(declared.width()) * declared.height() > KeyLegendImageStore::maxSourcePixels;
}

// The size a picture of `size` is stretched to: the longer side becomes 256 px. Only for a
// size with both sides positive.
QSize storedSize(const QSizeF &size)
{
    const double longer = std::max(size.width(), size.height());
    const double side = KeyLegendImageStore::storedSide;
    return QSize(std::max(1, static_cast<int>(size.width() * side / longer)),
        std::max(1, static_cast<int>(size.height() * side / longer)));
}

// An inline picture a drawing may carry: base64 data (read as the drawing's renderer reads it,
// from the last "base64,") that decodes as a bitmap format. A drawing inside a drawing could
// link further, so it is refused like anything else.
bool isInlineBitmap(QStringView href)
{
    if (!href.startsWith(QLatin1String("data:")))
        return false;
    const qsizetype at = href.lastIndexOf(QLatin1String("base64,"));
    if (at < 0)
        return false;
    QByteArray payload = QByteArray::fromBase64(href.mid(at + 7).toLatin1());
    QBuffer buffer(&payload);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    static const QList<QByteArray> bitmaps {"png", "jpeg", "jpg", "gif", "bmp", "webp"};
    return bitmaps.contains(format);
}

// CSS that could fetch something: url() of anything but a fragment, an import, or an escape
// that could spell either.
bool cssReachesOut(QStringView css)
{
    if (css.contains(u'\\') || css.contains(QLatin1String("@import"), Qt::CaseInsensitive))
        return true;
    for (qsizetype at = css.indexOf(QLatin1String("url("), 0, Qt::CaseInsensitive); at >= 0;
         at = css.indexOf(QLatin1String("url("), at + 4, Qt::CaseInsensitive)) {
        QStringView target = css.mid(at + 4).trimmed();
        if (target.startsWith(u'"') || target.startsWith(u'\''))
            target = target.mid(1).trimmed();
        if (!target.startsWith(u'#'))
            return true;
    }
    return false;
}

// Whether a drawing refers to anything outside itself, read as the XML it is, in the encoding
// it declares, as its renderer reads it. Allowed: references to its own elements ("#id") and
// inline bitmaps in pictures. Refused: every other link, external entities and document types,
// style sheets, inclusions, and a document that cannot be read whole.
bool drawingReachesOut(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    xml.setNamespaceProcessing(false);
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD: {
            if (!xml.dtdSystemId().isEmpty() || !xml.dtdPublicId().isEmpty())
                return true;
            for (const QXmlStreamEntityDeclaration &entity : xml.entityDeclarations()) {
                if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty()
                    || !entity.notationName().isEmpty())
                    return true;
            }
            if (!xml.notationDeclarations().isEmpty())
                return true;
            break;
        }
        case QXmlStreamReader::EntityReference: // one the document does not define itself
            return true;
        case QXmlStreamReader::ProcessingInstruction:
            if (xml.processingInstructionTarget().compare(
                    QLatin1String("xml-stylesheet"), Qt::CaseInsensitive)
                == 0)
                return true;
            break;
        case QXmlStreamReader::StartElement: {
            const QStringView element = xml.qualifiedName();
            const qsizetype colon = element.lastIndexOf(u':');
            const QStringView local = colon < 0 ? element : element.mid(colon + 1);
            if (local == QLatin1String("include"))
                return true;
            // A picture shows a file unless it carries its bitmap inline.
            const bool picture
                = local == QLatin1String("image") || local == QLatin1String("feImage");
            for (const QXmlStreamAttribute &attribute : xml.attributes()) {
                const QStringView name = attribute.qualifiedName();
                const QStringView value = attribute.value();
                const bool link = name == QLatin1String("href") || name.endsWith(QLatin1String(":href"))
                    || name == QLatin1String("src");
                if (link) {
                    if (picture ? !isInlineBitmap(value)
                                : !value.isEmpty() && !value.startsWith(u'#'))
                        return true;
                    continue;
                }
                if (cssReachesOut(value))
                    return true;
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (cssReachesOut(xml.text()))
                return true;
            break;
        default:
            break;
        }
    }
    return xml.hasError();
}

// The bitmap formats a picture may be in, decided from its bytes. Each reader takes only what
// the file holds; any other reader a system may add (one that runs another program to draw,
// say) is never asked.
bool isBitmapFormat(const QByteArray &format)
{
    static const QList<QByteArray> formats {"png", "jpeg", "jpg", "gif", "bmp", "webp", "tiff",
        "tif", "ico", "cur", "icns", "tga", "wbmp", "mng", "pbm", "pgm", "ppm", "xbm", "xpm"};
    return formats.contains(format);
}

// Whether the bytes are a drawing, however the file is named: what the image readers take for
// one (they look for markup near the start, or for gzip), or XML whose first element is <svg>
// (in UTF-16, say, which the readers do not spot).
bool isDrawing(const QByteArray &bytes, const QByteArray &detected)
{
    if (detected.startsWith("svg") || bytes.startsWith("\x1f\x8b"))
        return true;
    QXmlStreamReader xml(bytes);
    xml.setNamespaceProcessing(false);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            const QStringView element = xml.qualifiedName();
            const qsizetype colon = element.lastIndexOf(u':');
            return (colon < 0 ? element : element.mid(colon + 1)) == QLatin1String("svg");
        }
    }
    return false;
}

// A gzip stream unpacked, up to `limit` bytes; beyond that, how far it went (counted up to a
// bound, without keeping it), or none when it is no sound gzip stream.
struct Unpacked {
    QByteArray bytes;
    qint64 size = 0;
    bool whole = false;
};
std::optional<Unpacked> gunzip(const QByteArray &packed, qint64 limit)
{
    z_stream stream {};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.constData()));
    stream.avail_in = static_cast<uInt>(packed.size());
    // Past the limit only the size is wanted, for the message; a bomb stops counting here.
    const qint64 countUpTo = limit * 64;
    Unpacked out;
    char chunk[64 * 1024];
    int status = Z_OK;
    while (status == Z_OK && out.size <= countUpTo) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        const qint64 produced = qint64(sizeof chunk) - stream.avail_out;
        if (out.size + produced <= limit)
            out.bytes.append(chunk, produced);
        out.size += produced;
        if (status == Z_BUF_ERROR && stream.avail_in == 0)
            break; // cut short
    }
    inflateEnd(&stream);
    if (out.size > limit) {
        out.bytes.clear();
        return out;
    }
    if (status != Z_STREAM_END)
        return std::nullopt;
    out.whole = true;
    return out;
}

} // namespace

QString KeyLegendImageStore::ImportError::message() const
{
    L10n &l10n = L10n::shared();
    switch (kind) {
    case Kind::tooLarge: {
        const QString size = QLocale(l10n.effectiveCode())
                                 .formattedDataSize(fileSize, 1, QLocale::DataSizeSIFormat);
        return l10n.string(QStringLiteral("kbedit.image.tooLarge"))
            .replace(QLatin1String("%@"), size);
    }
    case Kind::unreadable:
        return l10n.string(QStringLiteral("kbedit.image.unreadable"));
    case Kind::empty:
        return l10n.string(QStringLiteral("kbedit.image.empty"));
    }
    return QString();
}

QString KeyLegendImageStore::directory()
{
    if (!overriddenDirectory().isEmpty())
        return overriddenDirectory();
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return base + QStringLiteral("/fingora/KeyImages");
}

void KeyLegendImageStore::overrideDirectory(const QString &folder)
{
    overriddenDirectory() = folder;
    cache().clear();
}

bool KeyLegendImageStore::isStoredName(const QString &name)
{
    static const QRegularExpression form(
        QStringLiteral("\\A[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.png\\z"));
    return form.match(name).hasMatch();
}

std::optional<QImage> KeyLegendImageStore::image(const QString &name)
{
    if (!isStoredName(name))
        return std::nullopt;
    const auto cached = cache().constFind(name);
    if (cached != cache().constEnd())
        return *cached;

    // Read without waiting (a FIFO in its place is refused) and only ever as a PNG.
    SafeFile::ReadResult read = SafeFile::read(directory() + QLatin1Char('/') + name, maxFileBytes);
    if (read.status != SafeFile::ReadResult::Status::ok)
        return std::nullopt;
    QBuffer source(&read.bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source, "png");
    reader.setAutoDetectImageFormat(false);
    limitAllocation(reader);
    if (declaresTooManyPixels(reader.size()))
        return std::nullopt;
    const QImage loaded = reader.read();
    if (loaded.isNull())
        return std::nullopt;
    cache().insert(name, loaded);
    return loaded;
}

KeyLegendImageStore::ImportResult KeyLegendImageStore::importImage(const QString &path)
{
    const PreparedPicture prepared = preparePicture(path);
    if (const auto *error = std::get_if<ImportError>(&prepared))
        return *error;
    return storePicture(std::get<QByteArray>(prepared));
}

KeyLegendImageStore::PreparedPicture KeyLegendImageStore::preparePicture(const QString &path)
{
    // Only a regular file (a link to one is fine), opened without waiting: a pipe or device
    // could block or never end.
    SafeFile::ReadResult read = SafeFile::read(path, maxFileBytes);
    if (read.status == SafeFile::ReadResult::Status::tooLarge)
        return ImportError {ImportError::Kind::tooLarge, read.size};
    if (read.status != SafeFile::ReadResult::Status::ok)
        return ImportError {ImportError::Kind::unreadable};
    QByteArray bytes = std::move(read.bytes);
    const qint64 fileSize = bytes.size();

    // The kind comes from the bytes alone: a drawing named "x.png" is still a drawing, and
    // whichever reader decodes the file is the one chosen here.
    QByteArray format;
    {
        QBuffer probe(&bytes);
        probe.open(QIODevice::ReadOnly);
        format = QImageReader::imageFormat(&probe);
    }
    if (isDrawing(bytes, format)) {
        // A compressed drawing is unpacked here, so the check below reads what is drawn.
        if (bytes.startsWith("\x1f\x8b")) {
            const std::optional<Unpacked> unpacked = gunzip(bytes, maxFileBytes);
            if (!unpacked)
                return ImportError {ImportError::Kind::unreadable};
            if (!unpacked->whole)
                return ImportError {ImportError::Kind::tooLarge, unpacked->size};
            bytes = unpacked->bytes;
        }
        // Drawn only when it stands alone.
        if (drawingReachesOut(bytes))
            return ImportError {ImportError::Kind::unreadable};
        format = "svg";
    } else if (!isBitmapFormat(format)) {
        return ImportError {ImportError::Kind::unreadable};
    }

    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    limitAllocation(reader);
    const bool drawing = format == "svg";
    // A drawing is rasterised straight at the stored size instead of being enlarged from its
    // nominal one, which would blur it; then its nominal size costs nothing.
    QSize decoded = reader.size();
    // A picture that declares no area (a drawing of zero width, say) has nothing to show.
    if (decoded.isValid() && decoded.isEmpty())
        return ImportError {ImportError::Kind::empty};
    if (decoded.isValid() && drawing && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        decoded = storedSize(decoded);
        reader.setScaledSize(decoded);
    }
    if (declaresTooManyPixels(decoded))
        return ImportError {ImportError::Kind::tooLarge, std::max<qint64>(fileSize, 0)};
    const QImage decodedImage = reader.read();
    if (decodedImage.isNull() || decodedImage.width() <= 0 || decodedImage.height() <= 0)
        return ImportError {ImportError::Kind::unreadable};

    const std::optional<QImage> bitmap = render(decodedImage);
    if (!bitmap)
        return ImportError {ImportError::Kind::empty};
    const std::optional<QImage> trimmed = trimTransparent(*bitmap);
    if (!trimmed)
        return ImportError {ImportError::Kind::empty};

    QByteArray png;
    QBuffer buffer(&png);
    QImageWriter writer(&buffer, "png");
    if (!buffer.open(QIODevice::WriteOnly) || !writer.write(*trimmed))
        return ImportError {ImportError::Kind::unreadable};
    return png;
}

KeyLegendImageStore::ImportResult KeyLegendImageStore::storePicture(const QByteArray &png)
{
    const QString folder = directory();
    if (!QDir().mkpath(folder))
        return ImportError {ImportError::Kind::unreadable};
    const QString name
        = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(".png");
    // Written beside its final name and renamed into place, so a failed write (a full disk)
    // leaves no partial picture behind.
    if (SafeFile::write(folder + QLatin1Char('/') + name, png, SafeFile::Access::ownerOnly))
        return ImportError {ImportError::Kind::unreadable};
    return name;
}

QStringList KeyLegendImageStore::prunable(const QSet<QString> &keeping)
{
    QStringList names = QDir(directory()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeIf([&keeping](const QString &name) {
        return !name.endsWith(QLatin1String(".png")) || keeping.contains(name);
    });
    return names;
}

void KeyLegendImageStore::prune(const QSet<QString> &keeping)
{
    QDir folder(directory());
    for (const QString &name : prunable(keeping)) {
        folder.remove(name);
        cache().remove(name);
    }
}

std::optional<QImage> KeyLegendImageStore::render(const QImage &image)
{
    if (image.width() <= 0 || image.height() <= 0)
        return std::nullopt;
    const QSize size = storedSize(image.size());
    QImage bitmap = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (bitmap.isNull())
        return std::nullopt;
    return bitmap;
}

std::optional<QImage> KeyLegendImageStore::trimTransparent(const QImage &bitmap)
{
    if (bitmap.height() <= 0)
        return std::nullopt;
    const QImage argb = bitmap.format() == QImage::Format_ARGB32_Premultiplied
        ? bitmap
        : bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int left = argb.width(), top = argb.height(), right = -1, bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(row[x]) < kVisibleAlpha)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return std::nullopt;
    const QRect box(QPoint(left, top), QPoint(right, bottom));
    if (box == argb.rect())
        return bitmap;
    const QImage cropped = bitmap.copy(box);
    return cropped.isNull() ? bitmap : cropped;
}

} // namespace fingora
