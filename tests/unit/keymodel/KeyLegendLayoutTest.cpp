#include "model/keymodel/KeyLegendLayout.h"
#include "model/keymodel/FingoraBoltShape.h"

#include <gtest/gtest.h>

using namespace fingora;
namespace L = KeyLegendLayout;

// Text legends step down by what the user sees as characters, not by UTF-16 units.
TEST(KeyLegendLayout, TextSizeStepsByPerceivedCharacters)
{
    struct Case {
        QString text;
        int length;
        double factor;
    };
    const Case cases[] = {
        {QStringLiteral(""), 0, 1.0},
        {QStringLiteral("A"), 1, 1.0},
        {QStringLiteral("e\u0301"), 1, 1.0}, // e + combining acute
        {QStringLiteral("😀"), 1, 1.0}, // a surrogate pair
        {QStringLiteral("🇳🇴"), 1, 1.0}, // a flag: two regional indicators
        {QStringLiteral("👩‍💻"), 1, 1.0}, // joined by a zero-width joiner
        {QStringLiteral("Fn"), 2, 0.8},
        {QStringLiteral("Esc"), 3, 0.8},
        {QStringLiteral("😀😀😀"), 3, 0.8},
        {QStringLiteral("Home"), 4, 0.62},
        {QStringLiteral("Hello"), 5, 0.62},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(L::perceivedLength(c.text), c.length) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(L::textFontSize(c.text, 20), 20 * c.factor) << c.text.toStdString();
    }
}

TEST(KeyLegendLayout, SizesFollowScaleTimesBaseSize)
{
    const KeyLegend legend {KeyLegend::Kind::symbol, QStringLiteral("star.fill"), 1.5, {}};
    const double s = L::legendSize(legend, 12);
    EXPECT_DOUBLE_EQ(s, 18);
    EXPECT_DOUBLE_EQ(L::symbolFontSize(s), 18 * 0.86);
    EXPECT_DOUBLE_EQ(L::placeholderFontSize(s), 18 * 0.7);
    EXPECT_DOUBLE_EQ(L::textInset(12), 12 * 0.12);
    EXPECT_EQ(
        L::brandRect(QRectF(10, 0, 60, 40), s), QRectF(10, 20 - 18 * 1.05 / 2, 60, 18 * 1.05));

    const Color faded = L::placeholderColor(Color(0.2, 0.4, 0.6, 0.8));
    EXPECT_DOUBLE_EQ(faded.alpha(), 0.4);
    EXPECT_DOUBLE_EQ(faded.green(), 0.4);
}

TEST(KeyLegendLayout, FitScaleShrinksOnlyDownToTheFloor)
{
    EXPECT_DOUBLE_EQ(L::fitScale(40, 50), 1.0);
    EXPECT_DOUBLE_EQ(L::fitScale(50, 50), 1.0);
    EXPECT_DOUBLE_EQ(L::fitScale(100, 50), 0.5);
    EXPECT_DOUBLE_EQ(L::fitScale(1000, 50), L::minTextScale);
    EXPECT_DOUBLE_EQ(L::fitScale(10, 0), L::minTextScale);
    EXPECT_DOUBLE_EQ(L::fitScale(10, -4), L::minTextScale);
}

// Pictures keep their aspect inside 1.7 s x 1.25 s (or a smaller key face), centred.
TEST(KeyLegendLayout, ImageFitsItsFrameKeepingItsAspect)
{
    const QRectF box(0, 0, 100, 100);
    struct Case {
        QSizeF image;
        QRectF box;
        QSizeF expected;
    };
    const Case cases[] = {
        {{256, 128}, box, {34, 17}}, // wide: the width limit 1.7 s holds
        {{128, 256}, box, {12.5, 25}}, // tall: the height limit 1.25 s holds
        {{10, 10}, box, {25, 25}}, // small pictures are enlarged
        {{256, 256}, QRectF(0, 0, 100, 8), {8, 8}}, // a low key face limits the height
        {{0, 10}, box, {0, 0}},
        {{10, 10}, QRectF(0, 0, 0, 50), {0, 0}},
    };
    for (const Case &c : cases) {
        const QRectF r = L::imageRect(c.image, c.box, 20);
        EXPECT_NEAR(r.width(), c.expected.width(), 1e-9);
        EXPECT_NEAR(r.height(), c.expected.height(), 1e-9);
        if (!r.isEmpty()) {
            EXPECT_NEAR(r.center().x(), c.box.center().x(), 1e-9);
            EXPECT_NEAR(r.center().y(), c.box.center().y(), 1e-9);
        }
    }
}

TEST(FingoraBoltShape, IsTheClosedSixCornerPolygonOverTheRect)
{
    const QRectF rect(10, 20, 100, 200);
    const QPainterPath path = FingoraBoltShape::path(rect);
    EXPECT_EQ(path.fillRule(), Qt::WindingFill);
    const QPolygonF polygon = path.toFillPolygon();
    ASSERT_EQ(polygon.size(), 7);
    EXPECT_EQ(polygon.first(), polygon.last());
    const QPointF expected[]
        = {{81, 20}, {66.7, 102}, {110, 102}, {38.6, 220}, {55.2, 136.8}, {10, 136.8}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(polygon[i].x(), expected[i].x(), 1e-9) << i;
        EXPECT_NEAR(polygon[i].y(), expected[i].y(), 1e-9) << i;
    }
    EXPECT_EQ(path.boundingRect(), rect);
    // The upper blade and the lower one, not the notches beside them.
    EXPECT_TRUE(path.contains(QPointF(10 + 0.5 * 100, 20 + 0.3 * 200)));
    EXPECT_TRUE(path.contains(QPointF(10 + 0.48 * 100, 20 + 0.75 * 200)));
    EXPECT_FALSE(path.contains(QPointF(10 + 0.2 * 100, 20 + 0.2 * 200)));
    EXPECT_FALSE(path.contains(QPointF(10 + 0.8 * 100, 20 + 0.8 * 200)));
}
