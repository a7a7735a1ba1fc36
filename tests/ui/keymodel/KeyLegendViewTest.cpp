#include "ui/keymodel/KeyLegendView.h"
#include "model/keymodel/KeyLegendImageStore.h"
#include "model/keymodel/KeyLegendLayout.h"
#include "ui/keymodel/FingoraBoltMark.h"
#include "ui/kit/SymbolIcons.h"
#include "ui/renderer/LegendPainter.h"

#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace fingora;

namespace key_legend_view_test {

using Kind = KeyLegend::Kind;

namespace {

const QString kStoredName = QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E.png");
const Color kAuto(0, 0, 1);

KeyLegend legend(Kind kind, const QString &value, double scale = 1.0,
    std::optional<QString> colorHex = std::nullopt)
{
    return KeyLegend {kind, value, scale, std::move(colorHex)};
}

QImage blank(QSize size)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

QImage render(const KeyLegendView &view, QSize size = QSize(200, 120))
{
    QImage img = blank(size);
    QPainter p(&img);
    view.paint(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return img;
}

// The drawn pixels: their bounds, how many there are, and the strongest alpha.
struct Ink {
    QRect bounds;
    int count = 0;
    int maxAlpha = 0;
};

Ink ink(const QImage &img, int threshold = 24)
{
    Ink out;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const int a = qAlpha(img.pixel(x, y));
            out.maxAlpha = std::max(out.maxAlpha, a);
            if (a < threshold)
                continue;
            ++out.count;
            out.bounds |= QRect(x, y, 1, 1);
        }
    }
    return out;
}

// Every well covered pixel has the colour (faint antialiased edges are left out).
void expectSolidPixelsAre(const QImage &img, const QColor &expected, const char *what)
{
    int solid = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.alpha() < 160)
                continue;
            ++solid;
            ASSERT_LE(std::abs(c.red() - expected.red()), 4) << what << " at " << x << "," << y;
            ASSERT_LE(std::abs(c.green() - expected.green()), 4) << what;
            ASSERT_LE(std::abs(c.blue() - expected.blue()), 4) << what;
        }
    }
    EXPECT_GT(solid, 8) << what;
}

QImage solidPicture(QSize size, const QColor &color)
{
    QImage img(size, QImage::Format_ARGB32);
    img.fill(color);
    return img;
}

// What an image legend without a picture draws.
QImage placeholder()
{
    return render(KeyLegendView {legend(Kind::image, QString()), kAuto, 40});
}

// A private image store folder for one test.
class StoreFolder {
public:
    StoreFolder()
    {
        QDir(m_root.path()).mkdir(QStringLiteral("store"));
        KeyLegendImageStore::overrideDirectory(folder());
    }
    ~StoreFolder() { KeyLegendImageStore::overrideDirectory(QString()); }
    QString folder() const { return m_root.path() + QStringLiteral("/store"); }
    QString root() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
};

} // namespace

// Text, symbol and bolt take the legend's own colour when it reads, else the automatic one.
TEST(KeyLegendView, DrawsInTheLegendColourElseTheAutomaticOne)
{
    struct Case {
        std::optional<QString> hex;
        QColor expected;
    };
    const Case colours[] = {
        {QStringLiteral("#FF0000"), QColor(255, 0, 0)},
        {QStringLiteral("00C000"), QColor(0, 192, 0)},
        {std::nullopt, QColor(0, 0, 255)},
        {QStringLiteral("not a colour"), QColor(0, 0, 255)},
    };
    const std::pair<Kind, QString> kinds[] = {{Kind::text, QStringLiteral("H")},
        {Kind::symbol, QStringLiteral("magnifyingglass")}, {Kind::brand, QString()}};
    for (const auto &[kind, value] : kinds) {
        for (const Case &c : colours) {
            const std::string what = KeyLegend::rawValue(kind).toStdString() + " "
                + c.hex.value_or(QStringLiteral("none")).toStdString();
            const QImage img = render(KeyLegendView {legend(kind, value, 1.0, c.hex), kAuto, 40});
            expectSolidPixelsAre(img, c.expected, what.c_str());
        }
    }
}

// Emoji with a one-colour text form in the text fonts (❤️, ☀️) still draw in their own colours.
TEST(KeyLegendView, EmojiLegendsDrawInColour)
{
    if (!QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji")))
        GTEST_SKIP() << "the colour emoji font is not installed";
    for (const char32_t scalar : {char32_t(0x2764), char32_t(0x2600), char32_t(0x1F525)}) {
        const char32_t pair[] = {scalar, 0xFE0F};
        const QString emoji = QString::fromUcs4(pair, scalar < 0x10000 ? 2 : 1);
        // Drawn in pure blue, a text glyph has no red in it; the heart, the sun and the flame do.
        const QImage img = render(KeyLegendView {legend(Kind::text, emoji), kAuto, 40});
        int warm = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.alpha() > 200 && c.red() > 150 && c.red() > c.blue() + 60)
                    ++warm;
            }
        }
        EXPECT_GT(warm, 20) << std::hex << std::uint32_t(scalar);
    }
}

// A picture that cannot be loaded shows the photo symbol at 0.7 s, at half the legend colour.
TEST(KeyLegendView, MissingPictureShowsTheFadedPlaceholder)
{
    StoreFolder store;
    const QSize size(200, 120);
    QImage full = blank(size);
    {
        QPainter p(&full);
        SymbolIcons::paint(p, QStringLiteral("photo"),
            KeyLegendLayout::symbolRect(QRectF(QPointF(0, 0), QSizeF(size)), 0.7 * 40),
            Color(1, 0, 0));
    }
    const Ink reference = ink(full, 1);
    ASSERT_GT(reference.count, 20);
    for (const QString &name : {QString(), kStoredName}) {
        const QImage img = render(
            KeyLegendView {legend(Kind::image, name, 1.0, QStringLiteral("#FF0000")), kAuto, 40},
            size);
        const Ink drawn = ink(img, 1);
        EXPECT_EQ(drawn.bounds, reference.bounds) << name.toStdString();
        EXPECT_NEAR(drawn.maxAlpha, reference.maxAlpha / 2.0, 2) << name.toStdString();
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const QColor px = img.pixelColor(x, y);
                if (px.alpha() > 60) {
                    ASSERT_TRUE(px.red() > 240 && px.green() < 12 && px.blue() < 12);
                }
            }
        }
    }
}

TEST(KeyLegendView, UnknownSymbolsAndEmptyTextsDrawNothing)
{
    const KeyLegend nothing[] = {legend(Kind::symbol, QStringLiteral("no.such.symbol")),
        legend(Kind::symbol, QString()), legend(Kind::text, QString()),
        legend(Kind::text, QStringLiteral("H"), 0.0), legend(Kind::brand, QString(), -1.0)};
    for (const KeyLegend &l : nothing)
        EXPECT_EQ(ink(render(KeyLegendView {l, kAuto, 40}), 1).count, 0)
            << KeyLegend::rawValue(l.kind).toStdString() << " " << l.value.toStdString();
}

// Every kind grows with the base size times the legend's scale, and only with that product.
TEST(KeyLegendView, SizeFollowsBaseSizeTimesScale)
{
    StoreFolder store;
    ASSERT_TRUE(solidPicture(QSize(64, 32), Qt::green).save(store.folder() + "/" + kStoredName));
    const std::pair<Kind, QString> kinds[]
        = {{Kind::text, QStringLiteral("H")}, {Kind::text, QStringLiteral("Home")},
            {Kind::symbol, QStringLiteral("star.fill")}, {Kind::brand, QString()},
            {Kind::image, kStoredName}, {Kind::image, QStringLiteral("missing.png")}};
    for (const auto &[kind, value] : kinds) {
        const std::string what
            = KeyLegend::rawValue(kind).toStdString() + " " + value.toStdString();
        const Ink small = ink(render(KeyLegendView {legend(kind, value, 1.0), kAuto, 20}));
        const Ink scaled = ink(render(KeyLegendView {legend(kind, value, 2.0), kAuto, 20}));
        const Ink based = ink(render(KeyLegendView {legend(kind, value, 1.0), kAuto, 40}));
        ASSERT_GT(small.count, 0) << what;
        EXPECT_NEAR(scaled.bounds.height(), 2.0 * small.bounds.height(), 2.5) << what;
        EXPECT_NEAR(based.bounds.height(), scaled.bounds.height(), 1.5) << what;
        EXPECT_NEAR(based.bounds.width(), scaled.bounds.width(), 1.5) << what;
        EXPECT_NEAR(based.bounds.center().y(), 60, 5) << what;
    }
}

// One character at s, up to three at 0.8 s, more at 0.62 s: capital heights show it.
TEST(KeyLegendView, TextStepsDownWithItsLength)
{
    const auto drawn = [](const QString &text) {
        return ink(
            render(KeyLegendView {legend(Kind::text, text), kAuto, 60}, QSize(500, 120)), 128)
            .bounds;
    };
    const QRect one = drawn(QStringLiteral("H"));
    EXPECT_NEAR(drawn(QStringLiteral("HHH")).height() / double(one.height()), 0.8, 0.04);
    EXPECT_NEAR(drawn(QStringLiteral("HHHHH")).height() / double(one.height()), 0.62, 0.04);
    // A letter with a combining accent counts as one character, so it keeps the full size.
    EXPECT_NEAR(drawn(QStringLiteral("H\u0301")).width(), one.width(), 1.5);
}

// A long text shrinks to stay inside the key, keeping the side insets, but not below 0.35.
TEST(KeyLegendView, LongTextShrinksWithinItsInsets)
{
    const double inset = KeyLegendLayout::textInset(40);
    const auto drawnIn = [](const QString &text, int width) {
        return ink(render(KeyLegendView {legend(Kind::text, text), kAuto, 40}, QSize(width, 80)));
    };
    const QString text = QStringLiteral("HHHHHH");
    const Ink wide = drawnIn(text, 600);
    const Ink narrow = drawnIn(text, 80);
    EXPECT_GE(narrow.bounds.left(), inset - 1);
    EXPECT_LE(narrow.bounds.right(), 80 - inset + 1);
    EXPECT_LT(narrow.bounds.height(), 0.9 * wide.bounds.height());
    EXPECT_GE(narrow.bounds.height(), 0.35 * wide.bounds.height() - 1);

    // Too long even at the smallest size: cut at the end, never drawn smaller or wider.
    const Ink cut = drawnIn(text + text + text, 60);
    EXPECT_GE(cut.bounds.height(), 0.35 * wide.bounds.height() - 1);
    EXPECT_GE(cut.bounds.left(), inset - 1);
    EXPECT_LE(cut.bounds.right(), 60 - inset + 1);
}

// A stored picture keeps its own pixels and aspect, fitted into 1.7 s x 1.25 s.
TEST(KeyLegendView, StoredPictureDrawsItsOwnPixelsFitted)
{
    StoreFolder store;
    ASSERT_TRUE(solidPicture(QSize(64, 32), Qt::green).save(store.folder() + "/" + kStoredName));
    const QImage img = render(KeyLegendView {
        legend(Kind::image, kStoredName, 1.0, QStringLiteral("#FF0000")), kAuto, 40});
    const Ink drawn = ink(img, 128);
    // 1.7 s = 68 wide, so 34 high, centred on (100, 60).
    EXPECT_NEAR(drawn.bounds.width(), 68, 1);
    EXPECT_NEAR(drawn.bounds.height(), 34, 1);
    EXPECT_NEAR(drawn.bounds.center().x(), 100, 1);
    EXPECT_NEAR(drawn.bounds.center().y(), 60, 1);
    expectSolidPixelsAre(img, QColor(0, 255, 0), "picture");
}

// The store is asked on every draw: a picture that turns up later is drawn then.
TEST(KeyLegendView, PictureThatAppearsLaterIsDrawn)
{
    StoreFolder store;
    const KeyLegendView view {legend(Kind::image, kStoredName), kAuto, 40};
    EXPECT_EQ(render(view), placeholder());
    ASSERT_TRUE(solidPicture(QSize(32, 32), Qt::green).save(store.folder() + "/" + kStoredName));
    const QImage img = render(view);
    EXPECT_EQ(ink(img).maxAlpha, 255);
    expectSolidPixelsAre(img, QColor(0, 255, 0), "late picture");
}

// A legend value is never a way to another file: names not of the store's own form, also ones
// that exist, are not opened and show the placeholder.
TEST(KeyLegendView, ForeignImageNamesNeverReachOtherFiles)
{
    StoreFolder store;
    const QImage outside = solidPicture(QSize(32, 32), Qt::green);
    ASSERT_TRUE(outside.save(store.root() + "/outside.png"));
    ASSERT_TRUE(outside.save(store.folder() + "/picture.png"));
    ASSERT_TRUE(outside.save(store.folder() + "/" + kStoredName.toLower()));
    const QString names[] = {QStringLiteral("../outside.png"), store.root() + "/outside.png",
        QStringLiteral("picture.png"), kStoredName.toLower(), QStringLiteral("./") + kStoredName,
        QStringLiteral("file://") + store.root() + "/outside.png"};
    for (const QString &name : names) {
        const QImage img = render(KeyLegendView {legend(Kind::image, name), kAuto, 40});
        EXPECT_EQ(img, placeholder()) << name.toStdString();
    }
}

// The key painters draw designed legends through the view, for every kind.
TEST(KeyLegendView, LegendPainterDrawsThroughTheView)
{
    StoreFolder store;
    ASSERT_TRUE(solidPicture(QSize(40, 20), Qt::green).save(store.folder() + "/" + kStoredName));
    const KeyLegend legends[] = {legend(Kind::text, QStringLiteral("Ab"), 1.2),
        legend(Kind::symbol, QStringLiteral("heart.fill"), 0.9, QStringLiteral("#FF8800")),
        legend(Kind::brand, QStringLiteral("ignored"), 1.0), legend(Kind::image, kStoredName),
        legend(Kind::image, QStringLiteral("gone.png"))};
    const QRectF box(10, 5, 80, 60);
    for (const KeyLegend &l : legends) {
        QImage viaPainter = blank(QSize(100, 70));
        {
            QPainter p(&viaPainter);
            LegendPainter::customLegend(p, l, box, kAuto, 24);
        }
        QImage viaView = blank(QSize(100, 70));
        {
            QPainter p(&viaView);
            KeyLegendView {l, kAuto, 24}.paint(p, box);
        }
        EXPECT_GT(ink(viaView).count, 0) << KeyLegend::rawValue(l.kind).toStdString();
        EXPECT_EQ(viaPainter, viaView) << KeyLegend::rawValue(l.kind).toStdString();
    }
}

// A brand legend ignores its value and spans the width the key face offers, 1.05 s high.
TEST(KeyLegendView, BrandLegendIsTheBoltOverTheOfferedWidth)
{
    const Ink a = ink(render(KeyLegendView {legend(Kind::brand, QString()), kAuto, 40}), 128);
    const Ink b
        = ink(render(KeyLegendView {legend(Kind::brand, QStringLiteral("X")), kAuto, 40}), 128);
    EXPECT_EQ(a.bounds, b.bounds);
    EXPECT_EQ(a.count, b.count);
    EXPECT_NEAR(a.bounds.height(), 42, 3);
    EXPECT_NEAR(a.bounds.width(), 200, 3);
}

TEST(FingoraBoltMark, FillsTheBoltWithRoundSoftenedCorners)
{
    QImage img = blank(QSize(140, 140));
    {
        QPainter p(&img);
        FingoraBoltMark {Color(1, 0, 0)}.paint(p, QRectF(20, 20, 100, 100));
    }
    EXPECT_DOUBLE_EQ(FingoraBoltMark::lineWidth(QRectF(0, 0, 100, 40)), 2.0);
    const auto alphaAt = [&](double fx, double fy) {
        return qAlpha(img.pixel(int(20 + fx * 100), int(20 + fy * 100)));
    };
    // Inside both blades, and not in the notches beside them.
    EXPECT_EQ(alphaAt(0.5, 0.3), 255);
    EXPECT_EQ(alphaAt(0.48, 0.75), 255);
    EXPECT_EQ(alphaAt(0.2, 0.2), 0);
    EXPECT_EQ(alphaAt(0.8, 0.8), 0);
    // The 5-pixel stroke reaches a little past the top corner (round join), not the long spike
    // a mitred sharp corner would make.
    EXPECT_GT(qAlpha(img.pixel(91, 18)), 60);
    EXPECT_EQ(qAlpha(img.pixel(91, 13)), 0);
    expectSolidPixelsAre(img, QColor(255, 0, 0), "bolt");
}

} // namespace key_legend_view_test
