#include "ui/renderer/BuyKeyFace.h"
#include "ui/renderer/BuyKeyButton.h"

#include "model/keymodel/PerformanceProfile.h"
#include "platform/fake/FakeMotionPreference.h"
#include "platform/fake/FakePowerState.h"
#include "runtime/VirtualScheduler.h"
#include "ui/kit/FrameClock.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <functional>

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

namespace {

class BuyKeyButtonTest : public ::testing::Test {
protected:
    BuyKeyButtonTest()
    {
        FrameClock::shared().setTimeSource([this] { return now; });
        BuyKeyFace face;
        face.text = QStringLiteral("Kjøp");
        face.shape = RoundedKeyShape {8, true};
        face.scale = 2;
        button.setFace(face);
        button.resize(button.sizeHint());
    }
    ~BuyKeyButtonTest() override { FrameClock::shared().setTimeSource(nullptr); }

    void send(QEvent::Type type, QPointF at, Qt::MouseButton b = Qt::NoButton)
    {
        const Qt::MouseButtons held
            = type == QEvent::MouseButtonPress ? Qt::MouseButtons(b) : Qt::MouseButtons();
        QMouseEvent e(type, at, button.mapToGlobal(at), b, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &e);
    }
    void send(QEvent::Type type)
    {
        QEvent e(type);
        QCoreApplication::sendEvent(&button, &e);
    }
    void key(QEvent::Type type)
    {
        QKeyEvent e(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(&button, &e);
    }
    void advance(double seconds)
    {
        now += seconds;
        FrameClock::shared().advanceFrame();
    }
    // The button's own drawing, without a window background.
    QImage drawing()
    {
        QImage img(button.size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        button.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        return img;
    }
    // The first row, down the keycap's middle, where the drawing is solid: the face's top edge.
    double drawnTop()
    {
        const QImage img = drawing();
        const int x = int(button.keycapFrame().center().x());
        for (int y = 0; y < img.height(); ++y) {
            if (img.pixelColor(x, y).alpha() > 128)
                return y;
        }
        return -1;
    }

    double now = 50;
    BuyKeyButton button;
};

} // namespace

// Each change of hover or press eases out from the look the keycap stands in to the new one over
// 0.12 s; the drawn face follows, and the frame clock stops once it has settled.
TEST_F(BuyKeyButtonTest, HoverLiftsPressSinksAndReleaseReturns)
{
    const QRectF cap = button.keycapFrame();
    const QPointF middle = cap.center();
    // Inside the widget but outside the keycap: the room left for the shadow.
    const QPointF shadowRoom(middle.x(), cap.bottom() + 4);
    ASSERT_TRUE(button.rect().contains(shadowRoom.toPoint()));
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });

    struct Step {
        const char *name;
        std::function<void()> act;
        BuyKeyInteraction after;
        double faceDy;
        Color faceColor;
    };
    const Step steps[] = {
        {"pointer onto the keycap", [&] { send(QEvent::MouseMove, middle); }, {true, false}, -4,
            BuyKeyPalette::hover[0]},
        {"pressed while hovered", [&] { send(QEvent::MouseButtonPress, middle, Qt::LeftButton); },
            {true, true}, 6, BuyKeyPalette::pressed[0]},
        {"released", [&] { send(QEvent::MouseButtonRelease, middle, Qt::LeftButton); },
            {true, false}, -4, BuyKeyPalette::hover[0]},
        {"pointer into the shadow's room", [&] { send(QEvent::MouseMove, shadowRoom); },
            {false, false}, 0, BuyKeyPalette::rest[0]},
        {"held down from the keyboard", [&] { key(QEvent::KeyPress); }, {false, true}, 6,
            BuyKeyPalette::pressed[0]},
        {"let go", [&] { key(QEvent::KeyRelease); }, {false, false}, 0, BuyKeyPalette::rest[0]},
        {"pointer back", [&] { send(QEvent::MouseMove, middle); }, {true, false}, -4,
            BuyKeyPalette::hover[0]},
        {"pointer out of the window", [&] { send(QEvent::Leave); }, {false, false}, 0,
            BuyKeyPalette::rest[0]},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        const BuyKeyPalette::Look before = button.currentLook();
        s.act();
        EXPECT_EQ(button.interaction(), s.after);
        const BuyKeyPalette::Look target = BuyKeyPalette::look(s.after, 2);
        if (before != target) {
            // Nothing jumps: the move starts where the keycap stood.
            EXPECT_EQ(button.currentLook(), before);
            EXPECT_TRUE(FrameClock::shared().isRunning());
            advance(0.06);
            const double dy = button.currentLook().geometry.faceDy;
            EXPECT_GT(dy, std::min(before.geometry.faceDy, s.faceDy) + 0.1);
            EXPECT_LT(dy, std::max(before.geometry.faceDy, s.faceDy) - 0.1);
        }
        advance(0.07);
        EXPECT_EQ(button.currentLook(), target);
        EXPECT_DOUBLE_EQ(button.currentLook().geometry.faceDy, s.faceDy);
        EXPECT_EQ(button.currentLook().face.stops[0].color, s.faceColor);
        EXPECT_FALSE(button.isAnimating());
        EXPECT_FALSE(FrameClock::shared().isRunning());
        EXPECT_NEAR(drawnTop(), cap.top() + s.faceDy, 1);
    }
    EXPECT_EQ(clicks, 2);
}

// A press in the shadow's room is not a press of the keycap.
TEST_F(BuyKeyButtonTest, OnlyTheKeycapTakesThePointer)
{
    const QRectF cap = button.keycapFrame();
    const QPointF beside(cap.right() + 3, cap.bottom() + 6);
    ASSERT_TRUE(button.rect().contains(beside.toPoint()));
    send(QEvent::MouseMove, beside);
    send(QEvent::MouseButtonPress, beside, Qt::LeftButton);
    EXPECT_EQ(button.interaction(), (BuyKeyInteraction {false, false}));
    EXPECT_FALSE(FrameClock::shared().isRunning());
}

// A press that lands halfway through the lift turns from the half-lifted face.
TEST_F(BuyKeyButtonTest, AnInterruptedMoveTurnsFromWhereItStands)
{
    const QPointF middle = button.keycapFrame().center();
    send(QEvent::MouseMove, middle);
    advance(0.04);
    const BuyKeyPalette::Look halfway = button.currentLook();
    EXPECT_LT(halfway.geometry.faceDy, -0.5);
    EXPECT_GT(halfway.geometry.faceDy, -3.5);
    send(QEvent::MouseButtonPress, middle, Qt::LeftButton);
    EXPECT_EQ(button.currentLook(), halfway);
    advance(0.01);
    EXPECT_GT(button.currentLook().geometry.faceDy, halfway.geometry.faceDy);
    advance(0.2);
    EXPECT_EQ(button.currentLook(), BuyKeyPalette::look({true, true}, 2));
}

// With reduced motion every change shows at once and the clock never starts.
TEST_F(BuyKeyButtonTest, ReducedMotionJumps)
{
    FakePowerState power;
    FakeMotionPreference motion;
    motion.reduce = true;
    VirtualScheduler mainQueue;
    PerformanceProfile::install(std::make_shared<PerformanceProfile>(power, motion, mainQueue));
    ASSERT_TRUE(PerformanceProfile::shared().reduceMotion()());

    const QPointF middle = button.keycapFrame().center();
    send(QEvent::MouseMove, middle);
    EXPECT_EQ(button.currentLook(), BuyKeyPalette::look({true, false}, 2));
    send(QEvent::MouseButtonPress, middle, Qt::LeftButton);
    EXPECT_EQ(button.currentLook(), BuyKeyPalette::look({true, true}, 2));
    EXPECT_FALSE(FrameClock::shared().isRunning());
    EXPECT_NEAR(drawnTop(), button.keycapFrame().top() + 6, 1);
    PerformanceProfile::install(nullptr);
}

// The widget keeps room for the lifted face and the wall's shadow, so nothing is cut off; with
// `fillsWidth` the keycap spans the width it is given.
TEST_F(BuyKeyButtonTest, KeycapFitsItsWidgetAndCanFillTheWidth)
{
    const QRectF cap = button.keycapFrame();
    EXPECT_EQ(cap.size(), button.face().sizeHint());
    const QMarginsF room = button.face().overhang();
    EXPECT_GE(cap.top(), 4 - 1e-9); // the lift at scale 2
    EXPECT_EQ(button.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // The whole drawing, lifted, stays inside the widget: its outer rows and columns are clear.
    send(QEvent::MouseMove, cap.center());
    now += 1;
    FrameClock::shared().advanceFrame();
    const QImage img = drawing();
    for (int x = 0; x < img.width(); ++x) {
        EXPECT_LT(img.pixelColor(x, 0).alpha(), 4);
        EXPECT_LT(img.pixelColor(x, img.height() - 1).alpha(), 4);
    }
    for (int y = 0; y < img.height(); ++y) {
        EXPECT_LT(img.pixelColor(0, y).alpha(), 4);
        EXPECT_LT(img.pixelColor(img.width() - 1, y).alpha(), 4);
    }

    BuyKeyFace wide = button.face();
    wide.fillsWidth = true;
    button.setFace(wide);
    EXPECT_EQ(button.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    button.resize(button.sizeHint().width() + 200, button.sizeHint().height());
    const QRectF spread = button.keycapFrame();
    EXPECT_NEAR(spread.width(), button.width() - room.left() - room.right(), 1e-9);
    EXPECT_GT(spread.width(), cap.width() + 199);
    EXPECT_NEAR(spread.center().x(), button.width() / 2.0 - (room.right() - room.left()) / 2, 1e-9);
}
