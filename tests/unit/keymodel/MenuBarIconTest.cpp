#include "model/keymodel/MenuBarIcon.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>

using namespace fingora;
using Variant = MenuBarIcon::Variant;

namespace {

constexpr int kScale = 8; // pixels per point
constexpr int kPixels = 18 * kScale;

// The pixel under a point given with the origin at the bottom left, y up.
QColor at(const QImage &image, double x, double y)
{
    const int px = static_cast<int>(x * kScale);
    const int py = static_cast<int>((18 - y) * kScale);
    return image.pixelColor(px, py);
}

} // namespace

TEST(MenuBarIcon, LayersHaveTheirOpacities)
{
    const QImage image = MenuBarIcon::image(Variant::light, kPixels);
    ASSERT_EQ(image.size(), QSize(kPixels, kPixels));
    // Outer square 0.33; the side over it 0.33 + 0.42 x 0.67; the keycap top solid.
    struct Case {
        const char *where;
        double x, y;
        int alpha;
    };
    const Case cases[] = {
        {"corner outside the square", 0.3, 0.3, 0},
        {"top right corner", 17.6, 17.6, 0},
        {"outer square only", 1.8, 9.0, 84},
        {"outer square above the top", 9.0, 16.6, 84},
        {"keycap side", 9.0, 3.0, 156},
        {"side under the top's rounded corner", 3.9, 5.2, 156},
        {"keycap top", 5.0, 14.0, 255},
        {"keycap top, right", 13.5, 7.0, 255},
        {"bolt, upper half", 8.66, 10.9, 0},
        {"bolt over the side", 9.0, 8.6, 0},
        {"bolt, lower tip", 8.2, 7.0, 0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(at(image, c.x, c.y).alpha(), c.alpha, 2) << c.where;
}

TEST(MenuBarIcon, NothingOutsideTheOuterSquare)
{
    QPainterPath grown;
    grown.addRoundedRect(QRectF(0.8, 0.8, 16.4, 16.4), 4.7, 4.7);
    const QImage image = MenuBarIcon::image(Variant::dark, kPixels);
    int outside = 0;
    for (int py = 0; py < kPixels; ++py) {
        for (int px = 0; px < kPixels; ++px) {
            const QPointF p((px + 0.5) / kScale, 18 - (py + 0.5) / kScale);
            if (grown.contains(p))
                continue;
            ++outside;
            EXPECT_EQ(image.pixelColor(px, py).alpha(), 0) << p.x() << "," << p.y();
        }
    }
    EXPECT_GT(outside, 0);
}

TEST(MenuBarIcon, InkFollowsThePanel)
{
    struct Case {
        Variant variant;
        int ink;
    };
    for (const Case c : {Case {Variant::light, 0}, Case {Variant::dark, 255}}) {
        const QImage image = MenuBarIcon::image(c.variant, kPixels);
        const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
        for (const auto &[x, y] : {std::pair {5.0, 14.0}, {9.0, 3.0}, {1.8, 9.0}}) {
            const QRgb px
                = straight.pixel(static_cast<int>(x * kScale), static_cast<int>((18 - y) * kScale));
            EXPECT_GT(qAlpha(px), 0);
            EXPECT_NEAR(qRed(px), c.ink, 2);
            EXPECT_NEAR(qGreen(px), c.ink, 2);
            EXPECT_NEAR(qBlue(px), c.ink, 2);
        }
    }
}

TEST(MenuBarIcon, DrawsAtTheSizesTraysUse)
{
    for (int pixels : {16, 18, 22, 36}) {
        const QImage image = MenuBarIcon::image(Variant::light, pixels);
        ASSERT_EQ(image.size(), QSize(pixels, pixels));
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        // The solid keycap top is there at every size.
        EXPECT_EQ(image.pixelColor(pixels * 5 / 18, pixels * 4 / 18).alpha(), 255) << pixels;
    }
}
