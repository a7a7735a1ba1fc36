// The permission primer: where its window opens, the step it shows for the permissions the
// desktop reports, its requests, its polling while open, and what its moving switch repaints.

#include "platform/fake/FakePermissionRequests.h"
#include "support/PaintLog.h"
#include "ui/kit/FrameClock.h"
#include "ui/primer/PermissionPrimerWindow.h"
#include "unit/app/AppStateHarness.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>

#include <gtest/gtest.h>

#include <algorithm>

using namespace fingora;
using namespace fingora::testing;

TEST(PermissionPrimer, OpensCentredOnTheFreeAreaNearItsTop)
{
    struct Case {
        QRect visible;
        QPoint origin;
    };
    const QSize window(700, 430);
    const Case cases[] = {
        // 28 % of the free height below the top: (900 - 430) * 0.28 = 131.6.
        {QRect(0, 0, 1440, 900), QPoint(370, 132)},
        // At least 60 below the top: (600 - 430) * 0.28 = 47.6.
        {QRect(0, 0, 1280, 600), QPoint(290, 60)},
        // A second screen to the right, below a 30 px panel.
        {QRect(1440, 30, 1920, 1050), QPoint(1440 + 610, 30 + 174)},
        // Narrower than the window and its margins: the far edge wins.
        {QRect(0, 0, 720, 900), QPoint(720 - 700 - 12, 132)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PermissionPrimerWindowController::placement(c.visible, window), c.origin)
            << c.visible.width() << "x" << c.visible.height();
}

TEST(PermissionPrimer, AsksForTheMissingPermissionsInOrderAndEndsOnASummary)
{
    AppStateHarness h;
    h.permissions.accessibility = true;
    auto state = h.launched();
    FakePermissionRequests requests;
    int closes = 0;
    PermissionPrimerView view({*state, &requests, h.clock, [&] { ++closes; }});
    auto title = [&] { return view.findChild<QLabel *>("primerTitle")->text(); };

    // Only Input Monitoring missing: still its step first.
    EXPECT_EQ(view.pending(), AppPermission::inputMonitoring);
    EXPECT_TRUE(title().contains(L10n::text("perm.inputMonitoring")));
    view.primaryAction();
    view.primaryAction();
    h.clock.advance(1);
    EXPECT_EQ(view.requested(), QSet<AppPermission> {AppPermission::inputMonitoring});
    EXPECT_EQ(requests.log.count("request inputMonitoring"), 2);
    EXPECT_EQ(closes, 0);

    h.permissions.inputMonitoring = true;
    h.permissions.accessibility = false;
    state->refreshPermissions();
    QApplication::processEvents();
    EXPECT_EQ(view.pending(), AppPermission::accessibility);
    EXPECT_TRUE(title().contains(L10n::text("perm.accessibility")));

    h.permissions.accessibility = true;
    state->refreshPermissions();
    QApplication::processEvents();
    EXPECT_FALSE(view.pending());
    EXPECT_EQ(title(), L10n::text("permPrimer.doneTitle"));
    view.primaryAction();
    EXPECT_EQ(closes, 1);
}

TEST(PermissionPrimer, KeyInputThatCannotBeReadNamesWhatIsMissingAndItsRemedy)
{
    struct Case {
        KeyInputGap gap;
        const char *description;
        const char *firstStep;
    };
    const Case cases[] = {
        {KeyInputGap::noKeyDevice, "perm.inputMonitoring.wayland.desc", "permPrimer.how.wayland.1"},
        {KeyInputGap::noLoginManager, "perm.inputMonitoring.noLoginManager.desc",
            "permPrimer.how.noLoginManager.1"},
        {KeyInputGap::noLoginSession, "perm.inputMonitoring.noLoginSession.desc",
            "permPrimer.how.noLoginSession.1"},
        {KeyInputGap::noSeat, "perm.inputMonitoring.noSeat.desc", "permPrimer.how.noSeat.1"},
        {KeyInputGap::keyStreamRefused, "perm.inputMonitoring.keyStreamRefused.desc",
            "permPrimer.how.keyStreamRefused.1"},
    };
    AppStateHarness h;
    h.permissions.accessibility = true;
    h.permissions.missingKeyInput = KeyInputGap::noXInput;
    auto state = h.launched();
    FakePermissionRequests requests;
    PermissionPrimerView view({*state, &requests, h.clock, {}});
    const auto shows = [&view](const char *key) {
        const QList<QLabel *> labels = view.findChildren<QLabel *>();
        return std::any_of(labels.begin(), labels.end(),
            [&](const QLabel *l) { return l->text() == L10n::text(key); });
    };
    // What is missing changes while the primer is open: it follows.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.description);
        h.permissions.missingKeyInput = c.gap;
        state->refreshPermissions();
        QApplication::processEvents();
        EXPECT_EQ(view.pending(), AppPermission::inputMonitoring);
        EXPECT_TRUE(shows(c.description));
        EXPECT_TRUE(shows(c.firstStep));
    }
}

TEST(PermissionPrimer, PollsOnlyWhileOpenAndTellsItsCreatorEachClose)
{
    AppStateHarness h;
    auto state = h.launched();
    FakePermissionRequests requests;
    PermissionPrimerWindowController primer({*state, &requests, h.clock, {}});
    int closes = 0;
    primer.onClose = [&] { ++closes; };
    primer.show();
    const QPoint at = primer.window()->pos();
    primer.show();
    EXPECT_TRUE(primer.isPolling());
    EXPECT_EQ(primer.window()->pos(), at);

    // Granting both does not close it.
    h.permissions.inputMonitoring = h.permissions.accessibility = true;
    state->refreshPermissions();
    QApplication::processEvents();
    EXPECT_TRUE(primer.window()->isVisible());

    primer.window()->close();
    EXPECT_FALSE(primer.isPolling());
    EXPECT_EQ(closes, 1);
    primer.show();
    EXPECT_TRUE(primer.isPolling());
    primer.view()->primaryAction(); // done: closes through the view
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(primer.isPolling());
}

// A step change shows the old card fading out over the new one for 0.35 s, easing at both ends;
// once on the summary nothing moves any more, so the frame clock stops.
TEST(PermissionPrimer, AStepChangeCrossFadesAndThenTheClockRests)
{
    double now = 100;
    FrameClock::shared().setTimeSource([&now] { return now; });
    AppStateHarness h;
    h.permissions.accessibility = true;
    auto state = h.launched();
    FakePermissionRequests requests;
    PermissionPrimerView view({*state, &requests, h.clock, {}});
    view.show();
    QApplication::processEvents();
    EXPECT_EQ(view.fadingOut(), 0) << "the first step shows without a fade";

    h.permissions.inputMonitoring = true;
    state->refreshPermissions();
    QApplication::processEvents();
    ASSERT_FALSE(view.pending());
    EXPECT_EQ(view.fadingOut(), 1);
    const struct {
        double at;
        double low, high;
    } frames[] = {{0.05, 0.9, 1.0}, {0.175, 0.45, 0.55}, {0.3, 0.0, 0.1}, {0.36, 0, 0}};
    for (const auto &f : frames) {
        now = 100 + f.at;
        FrameClock::shared().advanceFrame();
        EXPECT_GE(view.fadingOut(), f.low) << f.at;
        EXPECT_LE(view.fadingOut(), f.high) << f.at;
    }
    // The old card is gone, and the summary has no switch to flip.
    for (QWidget *child : view.findChildren<QWidget *>()) {
        if (child->testAttribute(Qt::WA_TransparentForMouseEvents) && child->geometry() == view.rect()) {
            EXPECT_FALSE(child->isVisible());
        }
    }
    EXPECT_FALSE(FrameClock::shared().isRunning());
    FrameClock::shared().setTimeSource(nullptr);
}

// The miniature's switch flips for as long as the primer is open; a frame repaints only the
// switch, and every pixel that changes lies inside what it repaints.
TEST(PermissionPrimer, TheFlippingSwitchRepaintsOnlyItself)
{
    double now = 100;
    FrameClock::shared().setTimeSource([&now] { return now; });
    AppStateHarness h;
    auto state = h.launched();
    FakePermissionRequests requests;
    PermissionPrimerView view({*state, &requests, h.clock, {}});
    view.show();
    QApplication::processEvents();
    ASSERT_TRUE(view.pending());
    ASSERT_TRUE(FrameClock::shared().isRunning());

    // Every paint of the view and its children, in the view's coordinates.
    class Painted : public QObject {
    public:
        explicit Painted(QWidget &root)
            : m_root(root)
        {
            qApp->installEventFilter(this);
        }
        ~Painted() override { qApp->removeEventFilter(this); }
        QRegion region;
        bool recording = true;

    protected:
        bool eventFilter(QObject *o, QEvent *e) override
        {
            auto *w = qobject_cast<QWidget *>(o);
            if (recording && e->type() == QEvent::Paint && w
                && (w == &m_root || m_root.isAncestorOf(w)))
                region |= static_cast<QPaintEvent *>(e)->region().translated(
                    w->mapTo(&m_root, QPoint()));
            return QObject::eventFilter(o, e);
        }

    private:
        QWidget &m_root;
    } painted(view);
    // A picture of the whole view as it now is (its own paints are not the frame's).
    const auto picture = [&view, &painted] {
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        painted.recording = false;
        view.render(&image);
        painted.recording = true;
        return image;
    };
    QImage shown = picture();
    fingora::testing::RepaintMeasure all;
    for (int frame = 0; frame < 2 * 60; ++frame) {
        painted.region = QRegion();
        now += 1.0 / 60;
        FrameClock::shared().advanceFrame();
        QApplication::processEvents();
        const QImage next = picture();
        const auto m = fingora::testing::measureRepaint(shown, next, painted.region);
        EXPECT_EQ(m.missed, 0) << "frame " << frame;
        EXPECT_LE(
            painted.region.boundingRect().width() * painted.region.boundingRect().height(), 40 * 24)
            << "frame " << frame;
        all += m;
        shown = next;
    }
    EXPECT_GT(all.changed, 0) << "the switch moved";
    view.hide();
    EXPECT_FALSE(FrameClock::shared().isRunning());
    FrameClock::shared().setTimeSource(nullptr);
}
