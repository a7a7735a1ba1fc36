// Where the tour window goes: the full-size page where the work area has room, a smaller one
// (never below what the area allows) where it has not, with the window manager's frame counted
// so the title bar and the footer both stay on screen.

#include "app/TourHost.h"

#include <gtest/gtest.h>

using namespace fingora;

TEST(TourWindowPlacement, TheWholeFramedWindowFitsTheWorkArea)
{
    struct Case {
        const char *what;
        QRect available;
        QMargins frame;
        QSize content;
    };
    const Case cases[] = {
        {"room to spare", QRect(0, 0, 1920, 1080), QMargins(1, 23, 1, 1), QSize(940, 760)},
        {"no frame yet", QRect(0, 0, 1920, 1080), QMargins(), QSize(940, 760)},
        {"800 high under a title bar", QRect(0, 0, 1280, 800), QMargins(1, 23, 1, 1), QSize(940, 744)},
        {"a panel takes the top", QRect(0, 27, 1280, 773), QMargins(1, 23, 1, 1), QSize(940, 717)},
        {"second screen", QRect(1280, 0, 1024, 768), QMargins(2, 20, 2, 2), QSize(940, 714)},
        {"small and narrow", QRect(0, 0, 800, 480), QMargins(1, 23, 1, 1), QSize(766, 424)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TourHost::WindowPlacement placed = TourHost::placeWindow(c.available, c.frame);
        EXPECT_EQ(placed.content, c.content);
        EXPECT_EQ(placed.frame.size(), c.content.grownBy(c.frame));
        EXPECT_TRUE(c.available.contains(placed.frame));
        // Centred, to the pixel.
        EXPECT_LE(std::abs((placed.frame.left() - c.available.left())
                      - (c.available.right() - placed.frame.right())),
            1);
        EXPECT_LE(std::abs((placed.frame.top() - c.available.top())
                      - (c.available.bottom() - placed.frame.bottom())),
            1);
        // The window may never be held larger than the room it got.
        EXPECT_LE(placed.minimum.width(), placed.content.width());
        EXPECT_LE(placed.minimum.height(), placed.content.height());
    }
    // With room, the window keeps its usual smallest size.
    EXPECT_EQ(TourHost::placeWindow(QRect(0, 0, 1280, 800), QMargins(1, 23, 1, 1)).minimum,
        QSize(640, 540));
}
