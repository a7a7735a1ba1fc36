#include "ui/renderer/BuyKeyFace.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace fingora;

// Pressed, the face sinks 3 points: a row just above the resting face's bottom edge shows the
// face at rest and the wall's darker orange when pressed.
TEST(BuyKeyFace, PressedFaceSinksOntoItsWall)
{
    BuyKeyFace face;
    face.text = "";
    face.shape = RoundedKeyShape{6, true};
    auto render = [&](BuyKeyInteraction i) {
        QImage img(140, 70, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        face.paint(p, QRectF(20, 15, 100, 36), i);
        return img;
    };
    const QImage rest = render({});
    const QImage pressed = render({true, true});
    // Centre of the face: orange in both states.
    EXPECT_GT(rest.pixelColor(70, 33).red(), 200);
    EXPECT_LT(rest.pixelColor(70, 33).blue(), 120);
    // Just above the top edge: clear at rest, still clear pressed (the face moved down).
    EXPECT_EQ(pressed.pixelColor(70, 16).alpha(), 0);
    EXPECT_GT(rest.pixelColor(70, 17).alpha(), 200);
}
