// The tour's components: the forward button takes clicks in both looks, the embedded keyboard's
// fitted scale, the countdown dial's ring and texts, the answer cards, and the gaze pictures'
// swing.

#include "ui/hands/HandsOverlayWidget.h"
#include "ui/settings/SettingsPanelFixture.h"
#include "ui/tour/PlacementStage.h"
#include "ui/tour/TourBumpLesson.h"
#include "ui/tour/TourChoice.h"
#include "ui/tour/TourCountdown.h"
#include "ui/tour/TourHabitScene.h"
#include "ui/tour/TourKeyboard.h"
#include "ui/tour/TourLoopingVideo.h"
#include "ui/tour/TourPrimaryButton.h"
#include "ui/tour/TourSmallAnswer.h"
#include "ui/tour/TourStyle.h"

#include "model/keymodel/PerformanceProfile.h"
#include "model/overlay/OverlaySettings.h"
#include "platform/fake/FakeMotionPreference.h"
#include "platform/fake/FakePowerState.h"
#include "runtime/Resources.h"
#include "runtime/VirtualScheduler.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fingora;
using fingora::testing::click;

namespace {

TEST(TourPrimaryButton, NotReadyStillRunsItsAction)
{
    int clicks = 0;
    TourPrimaryButton button(QStringLiteral("Neste"), false, [&] { ++clicks; });
    button.resize(button.sizeHint());
    EXPECT_FALSE(button.accessibleDescription().isEmpty());
    click(&button, button.rect().center());
    EXPECT_EQ(clicks, 1);
    button.setReady(true);
    EXPECT_TRUE(button.accessibleDescription().isEmpty());
    click(&button, button.keycapFrame().center().toPoint());
    EXPECT_EQ(clicks, 2);
}

TEST(TourKeyboard, FittedScale)
{
    struct Case {
        double width;
        double maxScale;
        double expected;
    };
    const Case cases[] = {
        {222, 0.8, 0.26667}, // (222 − 22) / 750
        {100, 0.8, 0.2},     // never below 0.2 ...
        {100, 0.15, 0.15},   // ... unless the largest allowed scale is smaller
        {2000, 0.8, 0.8},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(TourKeyboard::widthScale(c.width, c.maxScale), c.expected, 1e-4) << c.width;
    EXPECT_DOUBLE_EQ(TourKeyboard::heightScale(170, false, false), 1.0);
    EXPECT_DOUBLE_EQ(TourKeyboard::heightScale(170, true, false), 170.0 / 218.0);
    EXPECT_DOUBLE_EQ(TourKeyboard::heightScale(218, false, true), 1.0);
}

TEST(TourKeyboard, FollowsTheStateItShows)
{
    fingora::testing::AppStateHarness h;
    auto state = h.make();
    TourKeyboard keyboard(*state, h.layout, h.clock, 170, 0.8);
    keyboard.resize(900, 170);
    keyboard.refresh();
    EXPECT_NEAR(keyboard.currentScale(), 0.8, 1e-9); // the width allows 1.17, the height 1.0
    state->overlaySettings().showNumberRow = true;
    keyboard.refresh();
    // The nominal rows allow 170 / 218; the keyboard as drawn (its case and walls) asks for less.
    EXPECT_LE(keyboard.currentScale(), 170.0 / 218.0);
    EXPECT_LE(keyboard.hands()->keyboardRect().height(), 170);
    EXPECT_GT(keyboard.hands()->keyboardRect().height(), 160);
}

TEST(PlacementStage, TheRoomKeyboardIsDrawnWholeAboveItsLabel)
{
    fingora::testing::AppStateHarness h;
    auto sandbox = h.make();
    // (number row, room made): every look of the room scene while the keyboard shows.
    for (const bool numberRow : {false, true}) {
        for (const bool roomMade : {false, true}) {
            SCOPED_TRACE(::testing::Message() << numberRow << roomMade);
            sandbox->overlaySettings().showNumberRow = numberRow;
            PlacementStage stage(*sandbox, h.layout, h.clock);
            stage.resize(790, PlacementStage::height);
            PlacementStageInput in;
            in.page = OnboardingJourney::Page::room;
            in.autoDemo = false;
            in.writing = true;
            in.textEmpty = false;
            in.makeRoomInApp = roomMade;
            stage.setInput(in, QStringLiteral("Hei"), {}, true);
            stage.settle();
            stage.keyboard()->refresh();
            HandsOverlayWidget *hands = stage.keyboard()->hands();
            const QRectF drawn
                = hands->keyboardRect().translated(hands->mapTo(&stage, QPoint(0, 0)));
            const QRectF slot = QRectF(stage.keyboard()->geometry());
            EXPECT_GE(drawn.top(), slot.top());
            EXPECT_LE(drawn.bottom(), slot.bottom()) << "nothing cut off at the bottom";
            EXPECT_LE(drawn.bottom(), PlacementStage::labelTop) << "clear of the label";
            EXPECT_GT(drawn.height(), 60) << "still a keyboard one can read";
        }
    }
}

TEST(TourCountdown, RingAndTexts)
{
    EXPECT_DOUBLE_EQ(TourCountdown::arcFraction(2, true), 0.5);
    EXPECT_DOUBLE_EQ(TourCountdown::arcFraction(6, true), 1.0);
    EXPECT_DOUBLE_EQ(TourCountdown::arcFraction(0, true), 0.0);
    EXPECT_DOUBLE_EQ(TourCountdown::arcFraction(0, false), 1.0);
    EXPECT_EQ(TourCountdown::accessibleText(2, true), QStringLiteral("2 sekunder til skjuling"));
    EXPECT_EQ(TourCountdown::accessibleText(2, false), QStringLiteral("Automatisk skjuling er av"));
}

TEST(TourChoice, ClickOnContentRunsTheAction)
{
    int clicks = 0;
    TourChoice card(true, [&] { ++clicks; });
    auto *content = new QWidget;
    content->setMinimumSize(100, 60);
    card.addContent(content);
    card.resize(200, 160);
    card.show();
    fingora::testing::SettingsPanelFixture::settle();
    click(&card, QPoint(100, 110));
    EXPECT_EQ(clicks, 1);
    card.setSelected(true);
    EXPECT_TRUE(card.isSelected());

    int chips = 0;
    TourSmallAnswer chip(QStringLiteral("Jeg er usikker"), [&] { ++chips; });
    chip.resize(chip.sizeHint());
    click(&chip, chip.rect().center());
    EXPECT_EQ(chips, 1);
}

TEST(TourHabitScene, GlancingPictureSwingsThroughTheScript)
{
    TourHabitScene scene(1);
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < 5; ++i) {
        const int hold = scene.stepSwing();
        seen.emplace_back(scene.swing(), hold);
    }
    const std::vector<std::pair<int, int>> expected {
        {0, 1100}, {1, 320}, {2, 1100}, {1, 320}, {0, 1100}};
    EXPECT_EQ(seen, expected);
    // The other pictures stand still; under reduced motion the glancing one shows still 1.
    EXPECT_EQ(TourHabitScene::opacities(0, false, 2), std::make_pair(0.0, 0.0));
    EXPECT_EQ(TourHabitScene::opacities(2, false, 0), std::make_pair(1.0, 1.0));
    EXPECT_EQ(TourHabitScene::opacities(1, true, 2), std::make_pair(1.0, 0.0));
}

// The gaze pictures with a clip for the glancing answer: a 64 × 48 blue clip of one second.
class TourGazeClip : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("Onboarding")));
        ASSERT_TRUE(QFile::copy(testsSourceDir() + QStringLiteral("/ui/tour/data/gaze-loop.mp4"),
            m_root.filePath(QStringLiteral("Onboarding/gaze-loop-1.mp4"))));
        Resources::overrideRoots({m_root.path()});
        TourGazePhotos::reset();
    }
    void TearDown() override
    {
        Resources::overrideRoots({});
        TourGazePhotos::reset();
    }

    QTemporaryDir m_root;
};

TEST_F(TourGazeClip, OnlyTheAnswerWithAClipPlaysOne)
{
    const QList<std::optional<QString>> &loops = TourGazePhotos::loops();
    ASSERT_EQ(loops.size(), 3);
    EXPECT_FALSE(loops[0]);
    EXPECT_TRUE(loops[1]);
    EXPECT_FALSE(loops[2]);
    TourHabitScene still(0);
    still.resize(240, 214);
    still.show();
    EXPECT_EQ(still.video(), nullptr);
}

TEST_F(TourGazeClip, TheClipPlaysSilentlyOverAndOverCoveringThePicture)
{
    TourHabitScene scene(1);
    scene.resize(240, 214);
    scene.show();
    TourLoopingVideo *video = scene.video();
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(scene.isSwinging()) << "the clip shows the motion";
    EXPECT_TRUE(video->isSilent());
    EXPECT_EQ(video->geometry(), scene.rect());
    // Ten frames a second for one second: more than ten shown means it began again.
    QElapsedTimer waited;
    waited.start();
    while (video->framesShown() <= 14 && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_GT(video->framesShown(), 14);
    EXPECT_TRUE(video->isPlaying());

    // Covered edge to edge, the wide band included (the clip is 4:3), in the clip's blue.
    const QImage shot = scene.grab().toImage();
    for (const QPoint at : {QPoint(120, 107), QPoint(4, 107), QPoint(235, 107), QPoint(120, 4)}) {
        const QColor c = shot.pixelColor(at);
        EXPECT_LT(std::abs(c.red() - 0x20), 24) << at.x() << "," << at.y();
        EXPECT_LT(std::abs(c.green() - 0x50), 24) << at.x() << "," << at.y();
        EXPECT_LT(std::abs(c.blue() - 0xd0), 24) << at.x() << "," << at.y();
    }

    scene.hide();
    EXPECT_FALSE(video->isPlaying()) << "paused off screen";
    scene.show();
    EXPECT_TRUE(video->isPlaying());
}

TEST_F(TourGazeClip, ReducedMotionShowsTheStillAndNoClip)
{
    FakePowerState power;
    FakeMotionPreference motion;
    motion.reduce = true;
    VirtualScheduler mainQueue;
    PerformanceProfile::install(std::make_shared<PerformanceProfile>(power, motion, mainQueue));
    ASSERT_TRUE(PerformanceProfile::shared().reduceMotion()());
    TourHabitScene scene(1);
    scene.resize(240, 214);
    scene.show();
    EXPECT_EQ(scene.video(), nullptr);
    EXPECT_FALSE(scene.isSwinging());
    PerformanceProfile::install(nullptr);
}

TEST(TourGazePhotos, ThreeStillsShip)
{
    const QList<QImage> &frames = TourGazePhotos::frames();
    ASSERT_EQ(frames.size(), 3);
    for (const QImage &image : frames)
        EXPECT_FALSE(image.isNull());
}

TEST(TourBumpLesson, TouchingFollowsTheFiveSecondCycle)
{
    // Any multiple of 5 s on the clock is the start of a cycle.
    const qint64 base = 1'700'000'000'000;
    struct Case {
        qint64 phaseMs;
        bool touching;
    };
    const Case cases[] = {{0, false}, {2000, false}, {2001, true}, {4999, true}, {5000, false}};
    for (const Case &c : cases)
        EXPECT_EQ(TourBumpLesson::touching(base + c.phaseMs, false), c.touching) << c.phaseMs;
    EXPECT_TRUE(TourBumpLesson::touching(base, true));
    EXPECT_EQ(TourBumpLesson::caption(true),
        QStringLiteral("Der er merket. Nå vet fingeren hvor den er."));
}

} // namespace

// Every symbol the tour and the primer name leaves ink, from the icon themes or our own
// outlines: a name that resolves to nothing would leave a card or a button bare.
TEST(TourSymbols, EveryNamedSymbolDraws)
{
    const QStringList names = {"envelope.fill", "chevron.left.forwardslash.chevron.right",
        "bubble.left.and.bubble.right.fill", "arrow.counterclockwise", "arrow.right",
        "arrow.up.left.and.arrow.down.right", "checkmark.circle.fill", "checkmark.seal.fill",
        "chevron.down", "chevron.left", "chevron.right", "circle", "clock", "cursorarrow.click",
        "hand.point.up.left.fill", "hand.raised.fill", "hand.raised.fingers.spread.fill", "keyboard",
        "lock.fill", "macwindow", "plus", "text.cursor", "xmark.circle.fill"};
    for (const QString &name : names) {
        QImage img(24, 24, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        {
            QPainter p(&img);
            TourStyle::symbol(p, name, QRectF(0, 0, 24, 24), Color(0, 0, 0));
        }
        int inked = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                inked += img.pixelColor(x, y).alpha() > 128;
        EXPECT_GT(inked, 20) << name.toStdString();
    }
}
