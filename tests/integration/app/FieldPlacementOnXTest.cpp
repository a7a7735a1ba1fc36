// The built program following the focused text field on a desktop with a window manager, a
// compositor and the accessibility bus: with a GTK window's entry focused low on the screen the
// keyboard stands where the entry stays in sight, and when another window with an entry at its
// top takes the focus the keyboard moves again, leaving that entry in sight too.

#include "FieldDesktop.h"
#include "support/Spin.h"

#include <functional>

using namespace fingora;

namespace {

class FieldPlacementOnX : public FieldDesktop {
protected:
    // The overlay's frame once it has held still for a while where `wanted` holds for it (the
    // program places it once it has looked at the focused field, which a busy machine delays);
    // the last frame seen when that does not come.
    QRect settledWhere(const std::function<bool(const QRect &)> &wanted)
    {
        QRect last;
        int still = 0;
        spinUntil(
            [&] {
                serveEvents(200);
                const QRect now = overlayWindowFrame(*session, kWaitMs);
                still = (now == last && !now.isEmpty() && wanted(now)) ? still + 1 : 0;
                last = now;
                return still >= 3;
            },
            kWaitMs);
        return last;
    }
    static QRect textLine(const QRect &entry) { return entry.adjusted(0, 8, 0, -8); }
    // Whether the screen shows the window's text line as the window itself holds it: nothing
    // covers it.
    bool inSight(const GtkEntryWindow::Geometry &window, const QRect &line)
    {
        const QImage own = probe->windowImage(window.window);
        return !own.isNull()
            && sameColours(probe->image(line), own.copy(line.translated(-window.origin)));
    }
};

} // namespace

TEST_F(FieldPlacementOnX, TheKeyboardLeavesTheFocusedEntryInSightAndFollowsTheFocus)
{
    // A window low on the screen, its entry focused, before the program starts.
    GtkEntryWindow low(*session, {"--geometry", "500x160+100+560", "--title", "Low"});
    ASSERT_TRUE(low.waitFor(QStringLiteral("focus normal")));
    // Its text line: the keyboard body keeps its margin from the caret, while what hangs below
    // the body (the hands, the pill row under the pointer) may reach the box's border.
    const GtkEntryWindow::Geometry lowWindow = low.geometry();
    const QRect lowEntry = textLine(lowWindow.entry);
    ASSERT_FALSE(lowEntry.isEmpty());
    ASSERT_NE(lowWindow.window, 0u);

    startProgram();
    const QRect first = settledWhere([&](const QRect &frame) {
        return frame.center().y() < lowEntry.center().y() && inSight(lowWindow, lowEntry);
    });
    ASSERT_FALSE(first.isEmpty()) << "the overlay shows";
    EXPECT_TRUE(inSight(lowWindow, lowEntry)) << "the entry low on the screen is in sight";
    EXPECT_LT(first.center().y(), lowEntry.center().y()) << "the keyboard stands above it";

    // Another window, its entry at its top, takes the focus: the keyboard moves below that one.
    GtkEntryWindow top(*session, {"--geometry", "420x300+780+40", "--title", "Top"});
    ASSERT_TRUE(top.waitFor(QStringLiteral("focus normal")));
    const GtkEntryWindow::Geometry topWindow = top.geometry();
    const QRect topEntry = textLine(topWindow.entry);
    ASSERT_FALSE(topEntry.isEmpty());
    const QRect second = settledWhere([&](const QRect &frame) {
        return frame != first && frame.center().y() > topEntry.center().y()
            && inSight(topWindow, topEntry);
    });
    ASSERT_NE(second, first) << "the keyboard moved again";
    EXPECT_TRUE(inSight(topWindow, topEntry)) << "the entry at the top is in sight";
    EXPECT_GT(second.center().y(), topEntry.center().y()) << "the keyboard stands below it";
}
