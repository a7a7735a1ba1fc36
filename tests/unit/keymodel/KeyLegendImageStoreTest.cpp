#include "model/keymodel/KeyLegendImageStore.h"
#include "model/keymodel/L10n.h"
#include "support/FileSizeLimit.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

using namespace fingora;
using Store = KeyLegendImageStore;
using ErrorKind = Store::ImportError::Kind;

namespace {

const QString kUuid = QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E");

quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data) {
        crc ^= static_cast<quint8>(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray pngChunk(const char *type, const QByteArray &body)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(body.size()), out.data());
    const QByteArray typed = QByteArray(type) + body;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(typed), crc.data());
    return out + typed + crc;
}

// A PNG header declaring an RGBA picture of the given size, followed by a few bytes of image
// data: tiny on disk, but decoding it would need width x height x 4 bytes.
QByteArray declaredPng(quint32 width, quint32 height)
{
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(width, ihdr.data());
    qToBigEndian<quint32>(height, ihdr.data() + 4);
    ihdr[8] = 8; // bits per sample
    ihdr[9] = 6; // RGBA
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr)
        + pngChunk("IDAT", QByteArray("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9));
}

QImage filled(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Pixels that differ from their neighbours, so the PNG does not compress to almost nothing.
QImage noise(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    quint32 state = 12345;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, state | 0xFF000000u);
        }
    }
    return image;
}

class KeyLegendImageStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_folder = m_tmp.path() + QStringLiteral("/data/fingora/KeyImages");
        Store::overrideDirectory(m_folder);
    }
    void TearDown() override { Store::overrideDirectory(QString()); }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_tmp.path() + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QString writeImage(const QString &name, const QImage &image, const char *format = "png")
    {
        const QString path = m_tmp.path() + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    // A named pipe: opening it for reading would wait for a writer forever.
    QString fifo(const QString &name)
    {
        const QString path = m_tmp.path() + QLatin1Char('/') + name;
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }
    QStringList storedFiles() const
    {
        return QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // The stored picture of a successful import, read straight from disk.
    QImage importedImage(const Store::ImportResult &result)
    {
        const QString *name = std::get_if<QString>(&result);
        if (!name) {
            ADD_FAILURE() << "import failed";
            return {};
        }
        EXPECT_TRUE(Store::isStoredName(*name)) << name->toStdString();
        QImageReader reader(m_folder + QLatin1Char('/') + *name, "png");
        return reader.read();
    }

    QTemporaryDir m_tmp;
    QString m_folder;
};

} // namespace

TEST_F(KeyLegendImageStoreTest, DirectoryIsUnderTheDataFolderAndNotCreatedByReading)
{
    Store::overrideDirectory(QString());
    EXPECT_TRUE(Store::directory().endsWith(QStringLiteral("/fingora/KeyImages")));
    Store::overrideDirectory(m_folder);
    EXPECT_EQ(Store::directory(), m_folder);
    EXPECT_FALSE(QFileInfo::exists(m_folder));
}

TEST_F(KeyLegendImageStoreTest, StoresAtTheRenderedSize)
{
    struct Case {
        int w, h;
        QSize stored;
    };
    const Case cases[] = {
        {64, 32, {256, 128}},
        {1000, 10, {256, 2}},
        {1000, 1, {256, 1}},
        {10, 1000, {2, 256}},
        {3, 3, {256, 256}},
        {49, 37, {256, 193}},
    };
    for (const Case &c : cases) {
        const QString path = writeImage(QStringLiteral("in.png"), filled(c.w, c.h, Qt::red));
        const QImage stored = importedImage(Store::importImage(path));
        EXPECT_EQ(stored.size(), c.stored) << c.w << "x" << c.h;
        EXPECT_TRUE(stored.hasAlphaChannel());
        EXPECT_EQ(stored.pixel(0, 0), qRgba(255, 0, 0, 255));
    }
}

TEST_F(KeyLegendImageStoreTest, CropsToTheVisiblePixels)
{
    QImage image = filled(256, 128, Qt::transparent);
    for (int y = 32; y < 96; ++y) {
        for (int x = 64; x < 192; ++x)
            image.setPixel(x, y, qRgba(0, 0, 255, 255));
    }
    image.setPixel(5, 5, qRgba(255, 255, 255, 8)); // too faint to count
    const QImage stored = importedImage(Store::importImage(writeImage("border.png", image)));
    EXPECT_EQ(stored.size(), QSize(128, 64));
    EXPECT_EQ(stored.pixel(0, 0), qRgba(0, 0, 255, 255));
}

TEST_F(KeyLegendImageStoreTest, RefusesFilesWithoutAnythingVisibleOrReadable)
{
    QImage faint = filled(40, 40, Qt::transparent);
    for (int y = 10; y < 30; ++y)
        faint.setPixel(y, y, qRgba(0, 0, 0, 8));
    struct Case {
        const char *what;
        QString path;
        ErrorKind expected;
    };
    const Case cases[] = {
        {"transparent", writeImage("clear.png", filled(30, 20, Qt::transparent)), ErrorKind::empty},
        {"faint marks", writeImage("faint.png", faint), ErrorKind::empty},
        {"uniform alpha 8", writeImage("a8.png", filled(30, 20, QColor(9, 9, 9, 8))),
            ErrorKind::empty},
        {"not a picture", writeFile("notes.png", "hello, this is text"), ErrorKind::unreadable},
        {"truncated", writeFile("cut.png", declaredPng(64, 64)), ErrorKind::unreadable},
        {"missing", m_tmp.path() + "/nothing-here.png", ErrorKind::unreadable},
        {"a folder", m_tmp.path(), ErrorKind::unreadable},
        {"a pipe", fifo("pipe.png"), ErrorKind::unreadable},
        {"a drawing showing another file",
            writeFile("linked.svg",
                "<svg xmlns='http://www.w3.org/2000/svg' "
                "xmlns:xlink='http://www.w3.org/1999/xlink' width='8' height='8'>"
                "<image xlink:href='" + writeImage("secret.png", filled(8, 8, Qt::red)).toUtf8()
                    + "' width='8' height='8'/></svg>"),
            ErrorKind::unreadable},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Store::importImage(c.path), Store::ImportResult(Store::ImportError {c.expected}))
            << c.what;
    EXPECT_TRUE(storedFiles().isEmpty());
    // Alpha 9 is visible.
    EXPECT_TRUE(std::holds_alternative<QString>(
        Store::importImage(writeImage("a9.png", filled(30, 20, QColor(9, 9, 9, 9))))));
}

namespace {

QByteArray utf16WithMark(const QString &text)
{
    QByteArray out("\xFF\xFE", 2);
    out.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return out;
}

} // namespace

TEST_F(KeyLegendImageStoreTest, DrawingsThatReachForAnythingOutsideThemselvesAreRefused)
{
    const QString secret = writeImage("secret.png", filled(8, 8, Qt::red));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        filled(8, 8, Qt::blue).save(&buffer, "png");
    }
    const QString open = "<svg xmlns='http://www.w3.org/2000/svg' "
                         "xmlns:xlink='http://www.w3.org/1999/xlink' width='8' height='8'>";
    const QString square = "<rect width='8' height='8' fill='blue'/>";
    const QString picture = "<image xlink:href='%1' width='8' height='8'/>";
    const QString inner = open + square + "</svg>";
    struct Case {
        const char *what;
        QByteArray drawing;
        bool refused;
    };
    const Case cases[] = {
        {"UTF-16 with a byte-order mark",
            utf16WithMark("<?xml version='1.0' encoding='UTF-16'?>" + open
                + picture.arg(secret) + "</svg>"),
            true},
        {"a plain href", (open + "<image href='" + secret + "' width='8' height='8'/></svg>").toUtf8(),
            true},
        {"a link spelled with an entity",
            ("<!DOCTYPE svg [<!ENTITY f '" + secret + "'>]>" + open + picture.arg("&f;")
                + "</svg>")
                .toUtf8(),
            true},
        {"a file URL", (open + picture.arg("file://" + secret) + "</svg>").toUtf8(), true},
        {"an external entity",
            ("<!DOCTYPE svg [<!ENTITY e SYSTEM '" + secret + "'>]>" + open + "<desc>&e;</desc>"
                + square + "</svg>")
                .toUtf8(),
            true},
        {"an external document type",
            ("<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN' "
             "'http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd'>"
                + open + square + "</svg>")
                .toUtf8(),
            true},
        {"a style sheet import",
            (open + "<style>@import 'other.css';</style>" + square + "</svg>").toUtf8(), true},
        {"a fill from another file",
            (open + "<rect width='8' height='8' style='fill:url(other.svg#g)'/></svg>").toUtf8(),
            true},
        {"an escaped url", (open + "<style>rect{fill:u\\72l(x.svg#g)}</style>" + square + "</svg>").toUtf8(),
            true},
        {"an inclusion",
            (open + "<xi:include xmlns:xi='http://www.w3.org/2001/XInclude' href='#a'/>" + square
                + "</svg>")
                .toUtf8(),
            true},
        {"a style sheet instruction",
            ("<?xml-stylesheet href='other.css'?>" + open + square + "</svg>").toUtf8(), true},
        {"a drawing inside as data",
            (open + picture.arg("data:image/svg+xml;base64," + inner.toUtf8().toBase64()) + "</svg>")
                .toUtf8(),
            true},
        {"a bitmap labelled as one but a drawing",
            (open + picture.arg("data:image/png;base64," + inner.toUtf8().toBase64()) + "</svg>")
                .toUtf8(),
            true},
        {"a link to a named pipe", (open + picture.arg(fifo("pipe")) + "</svg>").toUtf8(), true},
        {"not well-formed", (open + square).toUtf8(), true},
        // What stays allowed: its own elements, inline bitmaps, UTF-16 that stands alone.
        {"a bitmap inline",
            (open + picture.arg(QString::fromLatin1("data:image/png;base64," + png.toBase64()))
                + "</svg>")
                .toUtf8(),
            false},
        {"its own gradient",
            (open + "<defs><linearGradient id='g'><stop offset='0' stop-color='red'/>"
                    "</linearGradient></defs><rect id='r' width='8' height='8' fill='url(#g)'/>"
                    "<use xlink:href='#r' x='1'/></svg>")
                .toUtf8(),
            false},
        {"UTF-16 standing alone",
            utf16WithMark("<?xml version='1.0' encoding='UTF-16'?>" + open + square + "</svg>"),
            false},
    };
    for (const Case &c : cases) {
        const Store::ImportResult result = Store::importImage(writeFile("d.svg", c.drawing));
        if (c.refused)
            EXPECT_EQ(result, Store::ImportResult(Store::ImportError {ErrorKind::unreadable}))
                << c.what;
        else
            EXPECT_TRUE(std::holds_alternative<QString>(result)) << c.what;
    }
}

namespace {

// `data` as a gzip file, as a compressed drawing holds it.
QByteArray gzipped(const QByteArray &data)
{
    z_stream stream {};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// Imports on another thread, waiting at most 5 s: an import that waits on `pipe` is let go (a
// writer opens and closes the pipe) and fails the test instead of holding up the run.
Store::ImportResult importWithin5s(
    const QString &path, const QString &pipe, const std::string &what)
{
    auto import = std::async(std::launch::async, [path] { return Store::importImage(path); });
    if (import.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << what << ": still waiting after 5 s";
        while (import.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            const int writer
                = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0)
                ::close(writer);
        }
    }
    return import.get();
}

} // namespace

TEST_F(KeyLegendImageStoreTest, NoPictureWhateverItsNameOrFormReadsOrWaitsOnAnotherFile)
{
    // A blue drawing, standing alone or linking a picture or a named pipe, under every name,
    // encoding and compression: only the one standing alone is stored, and as itself.
    const QString secret = writeImage("secret.png", filled(8, 8, Qt::red));
    const QString pipe = fifo("pipe.png");
    const QString open = "<svg xmlns='http://www.w3.org/2000/svg' "
                         "xmlns:xlink='http://www.w3.org/1999/xlink' width='8' height='8'>"
                         "<rect width='8' height='8' fill='blue'/>";
    const QString link = "<image xlink:href='%1' width='8' height='8'/>";
    struct Target {
        const char *what;
        QString drawing;
        bool stored;
    };
    const Target targets[] = {
        {"standing alone", open + "</svg>", true},
        {"linking a picture", open + link.arg(secret) + "</svg>", false},
        {"linking a named pipe", open + link.arg(pipe) + "</svg>", false},
    };
    struct Encoding {
        const char *what;
        QByteArray (*encode)(const QString &);
    };
    const Encoding encodings[] = {
        {"UTF-8", [](const QString &xml) { return xml.toUtf8(); }},
        {"UTF-16",
            [](const QString &xml) {
                return utf16WithMark("<?xml version='1.0' encoding='UTF-16'?>" + xml);
            }},
    };
    const QString suffixes[] = {".svg", ".svgz", ".png", ".PNG", ".jpg", ""};
    int files = 0;
    for (const Target &target : targets) {
        for (const Encoding &encoding : encodings) {
            for (const bool compressed : {false, true}) {
                for (const QString &suffix : suffixes) {
                    const QByteArray plain = encoding.encode(target.drawing);
                    const QString path
                        = writeFile(QStringLiteral("picture%1%2").arg(++files).arg(suffix),
                            compressed ? gzipped(plain) : plain);
                    const std::string what = std::string(target.what) + ", " + encoding.what
                        + (compressed ? ", gzip" : "") + ", named *" + suffix.toStdString();
                    const Store::ImportResult result = importWithin5s(path, pipe, what);
                    if (target.stored) {
                        const QImage stored = importedImage(result);
                        EXPECT_EQ(stored.size(), QSize(256, 256)) << what;
                        EXPECT_EQ(stored.pixel(128, 128), qRgba(0, 0, 255, 255)) << what;
                    } else {
                        EXPECT_EQ(
                            result, Store::ImportResult(Store::ImportError {ErrorKind::unreadable}))
                            << what;
                    }
                }
            }
        }
    }
    EXPECT_EQ(storedFiles().size(), qsizetype(std::size(encodings) * 2 * std::size(suffixes)));

    // A bitmap is read as what it is, whatever it is called.
    for (const QString name : {"bitmap.svg", "bitmap.svgz", "bitmap.jpg", "bitmap"}) {
        const QString path = writeFile(name, QByteArray());
        ASSERT_TRUE(filled(4, 2, Qt::green).save(path, "png"));
        EXPECT_EQ(importedImage(Store::importImage(path)).size(), QSize(256, 128))
            << name.toStdString();
    }
}

TEST_F(KeyLegendImageStoreTest, StoredPicturesAndTheirFolderAreTheUsersAlone)
{
    const mode_t previousMask = ::umask(022);
    const Store::ImportResult first
        = Store::importImage(writeImage("a.png", filled(8, 8, Qt::red)));
    ASSERT_TRUE(std::holds_alternative<QString>(first));
    // A folder left open by an older version is tightened by the next picture.
    ASSERT_EQ(::chmod(QFile::encodeName(m_folder).constData(), 0755), 0);
    const Store::ImportResult second
        = Store::importImage(writeImage("b.png", filled(8, 8, Qt::blue)));
    ::umask(previousMask);
    ASSERT_TRUE(std::holds_alternative<QString>(second));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(m_folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode_t(0700));
    for (const Store::ImportResult &r : {first, second}) {
        const QString file = m_folder + u'/' + std::get<QString>(r);
        ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode_t(0600));
    }
}

TEST_F(KeyLegendImageStoreTest, RefusesLargeFilesUnread)
{
    // A valid picture padded after its end: the padding does not stop it from decoding.
    QByteArray png;
    {
        QImage image = filled(16, 16, Qt::green);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "png");
    }
    const QByteArray atLimit = png + QByteArray(Store::maxFileBytes - png.size(), '\0');
    EXPECT_TRUE(
        std::holds_alternative<QString>(Store::importImage(writeFile("limit.png", atLimit))));

    const qint64 over = Store::maxFileBytes + 1;
    const Store::ImportResult result = Store::importImage(writeFile("over.png", atLimit + "x"));
    EXPECT_EQ(result, Store::ImportResult(Store::ImportError {ErrorKind::tooLarge, over}));
    EXPECT_EQ(storedFiles().size(), 1);

    // A compressed drawing counts by what it unpacks to.
    const QByteArray drawing = "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
        + QByteArray(Store::maxFileBytes, ' ') + "</svg>";
    EXPECT_EQ(Store::importImage(writeFile("spaces.svgz", gzipped(drawing))),
        Store::ImportResult(Store::ImportError {ErrorKind::tooLarge, drawing.size()}));
    EXPECT_EQ(storedFiles().size(), 1);
}

TEST_F(KeyLegendImageStoreTest, RefusesHugeDeclaredPixelSizesBeforeDecoding)
{
    // 8192 x 4096 is exactly the budget: it is decoded (and fails, being truncated); one more
    // row is refused as too large without being decoded.
    struct Case {
        quint32 w, h;
        ErrorKind expected;
    };
    const Case cases[] = {
        {8192, 4096, ErrorKind::unreadable},
        {8192, 4097, ErrorKind::tooLarge},
        {100000, 100000, ErrorKind::tooLarge},
    };
    for (const Case &c : cases) {
        const QByteArray bytes = declaredPng(c.w, c.h);
        const Store::ImportResult result = Store::importImage(writeFile("bomb.png", bytes));
        const Store::ImportError expected {
            c.expected, c.expected == ErrorKind::tooLarge ? bytes.size() : 0};
        EXPECT_EQ(result, Store::ImportResult(expected)) << c.w << "x" << c.h;
    }
}

TEST_F(KeyLegendImageStoreTest, DrawingsAreRasterisedAtTheStoredSize)
{
    // Left half red: drawn at 256 px the edge is sharp, so the crop is exactly half the width.
    // A huge nominal size costs nothing for a drawing.
    for (const char *side : {"24", "100000"}) {
        const QByteArray svg = QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='") + side
            + "' height='" + side + "' viewBox='0 0 24 24'>"
            + "<rect x='0' y='0' width='12' height='24' fill='red'/></svg>";
        const QImage stored = importedImage(Store::importImage(writeFile("half.svg", svg)));
        EXPECT_EQ(stored.size(), QSize(128, 256)) << side;
    }
}

TEST_F(KeyLegendImageStoreTest, DrawingWithoutAreaIsRefused)
{
    // Sides that round to nothing would divide 0 by 0 on the way to the stored size.
    for (const char *size :
        {"width='0.3' height='0.3'", "width='0.3' height='24'", "width='24' height='0.3'"}) {
        const QByteArray svg = QByteArray("<svg xmlns='http://www.w3.org/2000/svg' ") + size
            + "><rect x='0' y='0' width='12' height='24' fill='red'/></svg>";
        EXPECT_EQ(Store::importImage(writeFile("flat.svg", svg)),
            Store::ImportResult(Store::ImportError {ErrorKind::empty}))
            << size;
    }
    EXPECT_EQ(storedFiles(), QStringList());
}

TEST_F(KeyLegendImageStoreTest, FailedWriteLeavesNoFile)
{
    const QString path = writeImage("noise.png", noise(256, 256));
    const Store::ImportResult result = [&] {
        // Let no file grow beyond 1 KiB: writing the picture fails part way.
        FileSizeLimit limit(1024);
        EXPECT_TRUE(limit.isActive());
        return Store::importImage(path);
    }();

    EXPECT_EQ(result, Store::ImportResult(Store::ImportError {ErrorKind::unreadable}));
    EXPECT_TRUE(QFileInfo(m_folder).isDir());
    EXPECT_EQ(storedFiles(), QStringList());
    // With room again the same picture is stored whole.
    EXPECT_EQ(importedImage(Store::importImage(path)).size(), QSize(256, 256));
}

TEST_F(KeyLegendImageStoreTest, OpensOnlyNamesOfItsOwnForm)
{
    const QImage dot = filled(4, 4, Qt::black);
    writeImage("data/fingora/KeyImages/" + kUuid, dot);
    writeImage("data/fingora/x.png", dot);
    writeImage("data/fingora/KeyImages/a/b.png", dot);
    writeImage("data/fingora/KeyImages/x.png", dot);
    writeImage("data/fingora/KeyImages/" + kUuid.toLower(), dot);
    writeImage("data/fingora/KeyImages/" + kUuid + ".PNG", dot);
    writeImage("data/fingora/KeyImages/" + kUuid + ".png", dot);

    const QString refused[] = {
        QString(),
        "../x.png",
        "a/b.png",
        "x.png",
        kUuid,
        kUuid.toLower(),
        kUuid.toLower() + ".png",
        kUuid + ".PNG",
        kUuid + ".png\n",
        " " + kUuid + ".png",
        "{" + kUuid + "}.png",
        m_folder + "/" + kUuid + ".png",
        "./" + kUuid + ".png",
        "../KeyImages/" + kUuid + ".png",
    };
    for (const QString &name : refused) {
        EXPECT_FALSE(Store::isStoredName(name)) << name.toStdString();
        EXPECT_FALSE(Store::image(name)) << name.toStdString();
    }
    EXPECT_TRUE(Store::isStoredName(kUuid + ".png"));
    EXPECT_EQ(Store::image(kUuid + ".png")->size(), QSize(4, 4));
}

TEST_F(KeyLegendImageStoreTest, LoadsCachesAndPrunes)
{
    const QString path = writeImage("in.png", filled(8, 8, Qt::blue));
    const QString kept = std::get<QString>(Store::importImage(path));
    const QString dropped = std::get<QString>(Store::importImage(path));
    EXPECT_NE(kept, dropped);

    // A name whose file shows up later loads then: failures are not cached.
    const QString late = kUuid + ".png";
    EXPECT_FALSE(Store::image(late));
    writeImage("data/fingora/KeyImages/" + late, filled(2, 2, Qt::red));
    EXPECT_TRUE(Store::image(late));

    // Once loaded, a picture is served from the cache even after its file is gone.
    ASSERT_TRUE(Store::image(dropped));
    QFile::remove(m_folder + "/" + dropped);
    EXPECT_TRUE(Store::image(dropped));

    writeFile("data/fingora/KeyImages/notes.txt", "keep me");
    writeFile("data/fingora/KeyImages/stray.png", "not ours");
    QDir(m_folder).mkdir(QStringLiteral("folder.png"));
    ASSERT_TRUE(QFile::copy(m_folder + "/" + kept, m_folder + "/" + dropped));

    Store::prune({kept});
    EXPECT_EQ(storedFiles(), (QStringList {kept, "notes.txt"}));
    EXPECT_FALSE(Store::image(dropped)); // gone from disk and from the cache
    EXPECT_TRUE(Store::image(kept));

    Store::prune({});
    EXPECT_EQ(storedFiles(), QStringList {"notes.txt"});
    EXPECT_TRUE(QFileInfo(m_folder + "/folder.png").isDir());

    // A missing folder is nothing to prune.
    Store::overrideDirectory(m_tmp.path() + "/absent");
    Store::prune({});
    EXPECT_FALSE(QFileInfo::exists(m_tmp.path() + "/absent"));
}

TEST_F(KeyLegendImageStoreTest, ErrorTextsInTheInterfaceLanguage)
{
    struct Case {
        AppLanguage language;
        Store::ImportError error;
        const char *expected;
    };
    const Case cases[] = {
        {AppLanguage::en, {ErrorKind::tooLarge, 8388609},
            "This picture is too large (8.4 MB). Choose a smaller one."},
        {AppLanguage::nb, {ErrorKind::tooLarge, 8388609},
            "Bildet er for stort (8,4 MB). Velg et mindre bilde."},
        {AppLanguage::en, {ErrorKind::unreadable}, "This file could not be read as a picture."},
        {AppLanguage::nb, {ErrorKind::empty}, "Bildet har ikke noe synlig innhold."},
    };
    auto previous = L10n::installShared(L10n::create(L10nEnvironment {}));
    for (const Case &c : cases) {
        L10n::shared().apply(c.language);
        EXPECT_EQ(c.error.message(), QString::fromUtf8(c.expected));
    }
    L10n::installShared(std::move(previous));
}
