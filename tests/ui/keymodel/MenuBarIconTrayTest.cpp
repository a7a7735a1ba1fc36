#include "model/keymodel/MenuBarIcon.h"

#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace fingora;

// The tray takes pixmaps from the icon, or has the icon paint itself: both give the drawing at
// the asked size, also at a higher device pixel ratio.
TEST(MenuBarIconTray, IconGivesTheDrawingAtTheAskedSize)
{
    const QIcon icon = MenuBarIcon::make(MenuBarIcon::Variant::dark);
    EXPECT_FALSE(icon.isNull());
    for (int side : {16, 22, 24, 48}) {
        const QImage fromIcon = icon.pixmap(side, side)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(fromIcon, MenuBarIcon::image(MenuBarIcon::Variant::dark, side)) << side;
    }

    QPixmap canvas(44, 44);
    canvas.setDevicePixelRatio(2.0);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        icon.paint(&p, QRect(0, 0, 22, 22));
    }
    EXPECT_EQ(canvas.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
        MenuBarIcon::image(MenuBarIcon::Variant::dark, 44));
}
