// The filled settings sections offscreen: which entries exist for which settings, the three
// hand letter options that exclude one another, the statistics reset that asks first, the live
// speed figures, the heatmap switch, a choice made in a section reaching the store, and the size
// and opacity sliders' ends at their own size.

#include "ui/settings/SettingsSections.h"
#include "model/counter/CounterSettings.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/input/InputSettings.h"
#include "model/keymodel/DemoKeyLabels.h"
#include "model/keymodel/KeyEvent.h"
#include "model/keymodel/KeyStatistics.h"
#include "model/overlay/OverlaySettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "ui/previews/KeyPreviews.h"
#include "ui/previews/PreviewWidgets.h"
#include "ui/settings/CustomKeyboardEditorPage.h"
#include "ui/settings/InlineSection.h"
#include "ui/settings/KitSlider.h"
#include "ui/settings/SettingsPanelFixture.h"
#include "ui/settings/SliderRow.h"
#include "ui/settings/VisualOptionCard.h"
#include "ui/settings/sections/StatisticsParts.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace fingora;
using namespace fingora::testing;

namespace {

// The widgets of a kind under `root`, in creation order (the kit's widgets carry no meta-object
// of their own, so findChildren cannot tell them apart).
template<class T> QList<T *> widgetsOf(QWidget *root)
{
    QList<T *> found;
    for (QWidget *w : root->findChildren<QWidget *>())
        if (auto *t = dynamic_cast<T *>(w))
            found << t;
    return found;
}

class SettingsSectionsTest : public ::testing::Test, public SettingsPanelFixture {
protected:
    // Builds a section and lets the hub take the state in.
    InlineSection *build(InlineSection *(*make)(SettingsContext &))
    {
        m_section.reset(make(context));
        m_section->resize(620, 2000);
        hub.refreshNow();
        return m_section.get();
    }
    void refresh()
    {
        settle();
        hub.refreshNow();
    }
    bool exists(const char *name)
    {
        QWidget *w = m_section->findChild<QWidget *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w && w->isVisibleTo(m_section.get());
    }
    QList<VisualOptionCard *> cards(const char *row)
    {
        QWidget *w = m_section->findChild<QWidget *>(QString::fromLatin1(row));
        EXPECT_NE(w, nullptr) << row;
        return w ? widgetsOf<VisualOptionCard>(w) : QList<VisualOptionCard *> {};
    }
    static void press(QWidget *w) { click(w, w->rect().center()); }

    std::unique_ptr<InlineSection> m_section;
};

TEST_F(SettingsSectionsTest, VisibilityCardEntriesFollowLookAndColourMode)
{
    struct Case {
        KeyboardLook look;
        KeyboardColorMode mode;
        bool chassis, presence, glass, rgbSpeed;
    };
    const Case cases[] = {
        {KeyboardLook::raised3D, KeyboardColorMode::colored, true, false, false, false},
        {KeyboardLook::raised3DTall, KeyboardColorMode::monotone, true, false, false, false},
        {KeyboardLook::raised3D, KeyboardColorMode::rgb, false, false, false, true},
        {KeyboardLook::flat, KeyboardColorMode::minimal, false, true, false, false},
        {KeyboardLook::flat, KeyboardColorMode::rgb, false, false, false, true},
        {KeyboardLook::glass, KeyboardColorMode::cutePink, false, true, true, false},
        {KeyboardLook::glass, KeyboardColorMode::rgb, false, false, true, true},
    };
    build(&SettingsSections::visibility);
    for (const Case &c : cases) {
        state->keyboardLookSettings().keyboardLook = c.look;
        state->keyboardLookSettings().keyboardColorMode = c.mode;
        refresh();
        const auto where = ::testing::Message() << "look " << int(c.look) << " mode " << int(c.mode);
        EXPECT_EQ(exists("visibility.chassis"), c.chassis) << where;
        EXPECT_EQ(exists("visibility.framePresence"), c.presence) << where;
        EXPECT_EQ(exists("visibility.glass"), c.glass) << where;
        EXPECT_EQ(exists("visibility.rgbSpeed"), c.rgbSpeed) << where;
    }
}

TEST_F(SettingsSectionsTest, HighlightStrengthEndsShowFAsTheLayoutLabelsIt)
{
    // On Dvorak the key where F sits types U.
    DemoKeyLabels::setCurrent({{QStringLiteral("F"), QStringLiteral("U")}});
    build(&SettingsSections::visibility);
    const auto image = [](const QSize &size, const std::function<void(QPainter &)> &draw) {
        QImage out(size, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter p(&out);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        draw(p);
        return out;
    };
    for (const double strength : {0.35, 1.0}) {
        SCOPED_TRACE(strength);
        int matches = 0;
        for (PreviewWidget *w : widgetsOf<PreviewWidget>(m_section.get())) {
            w->resize(46, 34);
            const QRectF r(0, 0, 46, 34);
            const QImage drawn = image(w->size(), [w](QPainter &p) { w->render(&p); });
            const QImage expected = image(w->size(), [&](QPainter &p) {
                HighlightKeySwatch {strength, Color(0.4, 0.8, 0.4), QStringLiteral("U")}.paint(
                    p, r);
            });
            matches += drawn == expected;
        }
        EXPECT_EQ(matches, 1) << "one end of the slider shows the layout's label";
    }
    DemoKeyLabels::reset();
}

// The keyboard-size slider's ends are mini keyboards at 0.55 and 0.9 of a 72 pt wide one, each
// at its own size on its 46 pt frame: the larger reaches past the frame equally on both sides,
// into the gap beside the slider and the card's margin, and nothing cuts it off.
TEST_F(SettingsSectionsTest, KeyboardSizeEndsKeepTheirOwnSizePastTheirFrames)
{
    build(&SettingsSections::visibility);
    m_section->show();
    settle();
    QWidget *slider = m_section->findChild<QWidget *>(QStringLiteral("visibility.size.slider"));
    ASSERT_NE(slider, nullptr);
    // The ends' frames lie 10 pt from the slider's sides, centred on it (in the section).
    const QRectF track(slider->mapTo(m_section.get(), QPoint()), QSizeF(slider->size()));
    const QRectF frames[] = {QRectF(track.left() - 10 - 46, track.center().y() - 17, 46, 34),
        QRectF(track.right() + 10, track.center().y() - 17, 46, 34)};
    const QImage shot = m_section->grab().toImage();
    const auto isPlate = [](QRgb c) { // the swatch's base, (0.12, 0.12, 0.14)
        return std::abs(qRed(c) - 31) <= 2 && std::abs(qGreen(c) - 31) <= 2
            && std::abs(qBlue(c) - 36) <= 2;
    };
    const double scales[] = {0.55, 0.9};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(scales[i]);
        const QPointF centre = frames[i].center();
        // Through the middle row of keys: the base shows in the padding at both ends.
        const int y = int(centre.y());
        int left = -1;
        int right = -1;
        for (int x = int(centre.x()) - 50; x < int(centre.x()) + 50; ++x) {
            if (x < 0 || x >= shot.width() || !isPlate(shot.pixel(x, y)))
                continue;
            if (left < 0)
                left = x;
            right = x;
        }
        ASSERT_GE(left, 0);
        const double half = 72 * scales[i] / 2;
        EXPECT_NEAR(centre.x() - left, half, 1.5);
        EXPECT_NEAR(right + 1 - centre.x(), half, 1.5);
    }
}

// A size the screen's work area does not hold is drawn at the largest one it holds: the slider
// keeps the chosen value and says at which size the keyboard is shown.
TEST_F(SettingsSectionsTest, TheSizeSliderSaysWhenTheKeyboardIsShownSmallerToFit)
{
    build(&SettingsSections::visibility);
    state->overlaySettings().overlayScale = 2.0;
    refresh();
    EXPECT_FALSE(exists("visibility.size.fitted")) << "no limit measured";
    state->overlayScaleLimit = 1.72;
    refresh();
    ASSERT_TRUE(exists("visibility.size.fitted"));
    const auto *note = m_section->findChild<QLabel *>(QStringLiteral("visibility.size.fitted"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), QStringLiteral("Shown at 172% to fit this screen"));
    EXPECT_DOUBLE_EQ(state->overlaySettings().overlayScale(), 2.0);
    state->overlaySettings().overlayScale = 1.5;
    refresh();
    EXPECT_FALSE(exists("visibility.size.fitted")) << "a size within the limit is shown as chosen";
}

TEST_F(SettingsSectionsTest, CustomDesignEditorShowsOnlyWhileTheColourModeIsCustom)
{
    build(&SettingsSections::visibility);
    state->keyboardLookSettings().keyboardColorMode = KeyboardColorMode::colored;
    refresh();
    EXPECT_FALSE(exists("visibility.customEditor"));
    EXPECT_TRUE(widgetsOf<CustomKeyboardEditorPage>(m_section.get()).isEmpty());
    state->keyboardLookSettings().keyboardColorMode = KeyboardColorMode::custom;
    refresh();
    EXPECT_TRUE(exists("visibility.customEditor"));
    EXPECT_EQ(widgetsOf<CustomKeyboardEditorPage>(m_section.get()).size(), 1);
}

TEST_F(SettingsSectionsTest, VisibilityColourRowsExistOnlyForTheirCustomModeAndKeepTheColour)
{
    build(&SettingsSections::visibility);
    state->keyboardLookSettings().keyHighlightMode = KeyHighlightMode::custom;
    state->keyboardLookSettings().keyLabelColorMode = KeyLabelColorMode::custom;
    state->handsAndCoachSettings().handActiveColorMode = ActiveFingerColorMode::custom;
    state->keyboardLookSettings().keyHighlightColor = Color(1, 0, 0, 1);
    refresh();
    EXPECT_TRUE(exists("visibility.highlightColor"));
    EXPECT_TRUE(exists("visibility.textColor"));
    EXPECT_TRUE(exists("visibility.activeColor"));

    state->keyboardLookSettings().keyHighlightMode = KeyHighlightMode::glow;
    state->keyboardLookSettings().keyLabelColorMode = KeyLabelColorMode::matchKey;
    state->handsAndCoachSettings().handActiveColorMode = ActiveFingerColorMode::finger;
    refresh();
    EXPECT_FALSE(exists("visibility.highlightColor"));
    EXPECT_FALSE(exists("visibility.textColor"));
    EXPECT_FALSE(exists("visibility.activeColor"));
    EXPECT_EQ(state->keyboardLookSettings().keyHighlightColor(), Color(1, 0, 0, 1));
}

TEST_F(SettingsSectionsTest, FramePresenceCardsRestoreTheLastFramedStyle)
{
    state->keyboardLookSettings().keyboardLook = KeyboardLook::raised3D;
    state->keyboardLookSettings().keyboardFrameStyle = KeyboardFrameStyle::matte;
    state->keyboardLookSettings().keyboardLook = KeyboardLook::flat;
    build(&SettingsSections::visibility);
    const QList<VisualOptionCard *> presence = cards("visibility.framePresence");
    ASSERT_EQ(presence.size(), 2);
    press(presence[1]); // "Uten ramme"
    EXPECT_EQ(state->keyboardLookSettings().keyboardFrameStyle(), KeyboardFrameStyle::none);
    refresh();
    EXPECT_TRUE(presence[1]->isSelected());
    press(presence[0]); // "Med ramme"
    EXPECT_EQ(state->keyboardLookSettings().keyboardFrameStyle(), KeyboardFrameStyle::matte);
}

TEST_F(SettingsSectionsTest, HandLetterOptionsExcludeOneAnother)
{
    // Rows in order: see-through letters, pressed key on top, letter on fingertip.
    struct Case {
        std::array<bool, 3> before;
        int row;
        bool choose;
        std::array<bool, 3> after;
    };
    const Case cases[] = {
        {{true, false, false}, 1, true, {false, true, false}},
        {{false, true, false}, 2, true, {false, false, true}},
        {{false, false, true}, 0, true, {true, false, false}},
        {{false, true, false}, 1, true, {false, true, false}}, // already chosen: nothing changes
        {{false, true, false}, 1, false, {false, false, false}}, // off turns nothing on
        {{false, false, false}, 0, false, {false, false, false}},
    };
    build(&SettingsSections::hands);
    const char *rows[] = {"hands.seeThroughLetters", "hands.pressedKeyOnTop", "hands.letterOnFingertip"};
    Published<bool> *settings[] = {&state->handsAndCoachSettings().handSeeThroughLetters,
        &state->handsAndCoachSettings().showPressedKeyOnTop,
        &state->handsAndCoachSettings().showLetterOnFingertip};
    for (const Case &c : cases) {
        // Set through the properties one by one, the true one last so the rule leaves it on.
        for (int i = 0; i < 3; ++i)
            if (!c.before[i])
                *settings[i] = false;
        for (int i = 0; i < 3; ++i)
            if (c.before[i])
                *settings[i] = true;
        refresh();
        const QList<VisualOptionCard *> pair = cards(rows[c.row]);
        ASSERT_EQ(pair.size(), 2);
        press(pair[c.choose ? 1 : 0]);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ((*settings[i])(), c.after[i]) << "row " << c.row << " choose " << c.choose << " setting " << i;
    }
}

TEST_F(SettingsSectionsTest, KeyboardEntriesFollowTheirSettings)
{
    build(&SettingsSections::keyboard);
    state->keyboardLookSettings().keyboardFormOverride = 0;
    state->overlaySettings().showFunctionRow = false;
    state->overlaySettings().showSpaceRow = true;
    state->inputSettings().typingBarMode = TypingBarMode::off;
    refresh();
    EXPECT_TRUE(exists("keyboard.detectedForm"));
    EXPECT_FALSE(exists("keyboard.manualForm"));
    EXPECT_FALSE(exists("keyboard.touchID"));
    EXPECT_FALSE(exists("keyboard.spaceRowNote"));
    EXPECT_FALSE(exists("keyboard.typingBarOpacity"));

    state->keyboardLookSettings().keyboardFormOverride = 3;
    state->overlaySettings().showFunctionRow = true;
    state->keyboardLookSettings().touchIDOverride = 2;
    state->overlaySettings().showSpaceRow = false;
    state->inputSettings().typingBarMode = TypingBarMode::aboveKeyboard;
    refresh();
    EXPECT_FALSE(exists("keyboard.detectedForm"));
    EXPECT_TRUE(exists("keyboard.manualForm"));
    EXPECT_TRUE(exists("keyboard.touchID"));
    EXPECT_FALSE(exists("keyboard.detectedTouchID"));
    EXPECT_TRUE(exists("keyboard.spaceRowNote"));
    EXPECT_TRUE(exists("keyboard.typingBarOpacity"));

    state->keyboardLookSettings().touchIDOverride = 0;
    refresh();
    EXPECT_TRUE(exists("keyboard.detectedTouchID"));
}

TEST_F(SettingsSectionsTest, OpenPracticeButtonPostsTheHubCommand)
{
    QStringList hubRequests;
    const Subscription watch = center.observe(
        QStringLiteral("practiceHubRequested"), [&](const Notification &n) { hubRequests << n.name; });
    build(&SettingsSections::keyboard);
    press(m_section->findChild<QWidget *>(QStringLiteral("keyboard.openHub")));
    EXPECT_EQ(hubRequests.size(), 1);
}

TEST_F(SettingsSectionsTest, LiveSpeedTextShowsADashUntilSomethingIsMeasured)
{
    struct Case {
        qint64 cpm;
        bool typing;
        const char *chars;
        const char *words;
    };
    const Case cases[] = {
        {0, false, "\u2013", "\u2013"},
        {0, true, "0", "0"},
        {2, true, "2", "0"},
        {3, true, "3", "1"},
        {247, true, "247", "49"},
        {248, false, "248", "50"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(StatisticsParts::liveSpeedText(c.cpm, c.typing, false), QString::fromUtf8(c.chars)) << c.cpm;
        EXPECT_EQ(StatisticsParts::liveSpeedText(c.cpm, c.typing, true), QString::fromUtf8(c.words)) << c.cpm;
    }
}

// The unit tile shows the speedometer in the meters' blue above its sample figure.
TEST(SpeedUnitPreview, ShowsTheSpeedometerAboveTheSample)
{
    QImage img(120, 60, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    {
        QPainter p(&img);
        StatisticsParts::paintSpeedUnitPreview(p, QRectF(0, 0, 120, 60), QStringLiteral("245"), QStringLiteral("cpm"));
    }
    int blueTop = 60, whiteTop = 60;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // The symbol's thin strokes blend into the ground: bluish is enough.
            if (c.blue() > 90 && c.blue() > c.red() + 50)
                blueTop = std::min(blueTop, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
                whiteTop = std::min(whiteTop, y);
        }
    }
    ASSERT_LT(blueTop, 60) << "the symbol is drawn";
    ASSERT_LT(whiteTop, 60) << "the sample is drawn";
    EXPECT_LT(blueTop + 8, whiteTop) << "the symbol stands above the figure";
}

TEST_F(SettingsSectionsTest, StatisticsResetAsksBeforeErasingTheRecord)
{
    for (int i = 0; i < 30; ++i)
        state->statistics.recordKeyPress(KeyEvent::make(0, "a", {}, h.clock.now()), h.clock.now());
    ASSERT_GT(state->statistics.totalKeyPresses(), 0);
    build(&SettingsSections::statistics);
    auto *reset = dynamic_cast<ResetStatisticsButton *>(m_section->findChild<QWidget *>(QStringLiteral("statistics.reset")));
    ASSERT_NE(reset, nullptr);

    press(reset);
    EXPECT_TRUE(reset->armed());
    EXPECT_GT(state->statistics.totalKeyPresses(), 0);
    // Left alone, it falls back to idle; the next single tap only arms again.
    h.clock.advance(3.1);
    EXPECT_FALSE(reset->armed());
    press(reset);
    EXPECT_GT(state->statistics.totalKeyPresses(), 0);
    press(reset);
    EXPECT_EQ(state->statistics.totalKeyPresses(), 0);
    EXPECT_FALSE(reset->armed());
}

TEST_F(SettingsSectionsTest, ModeButtonClosesThePanelAndSwitchesBetweenKeyboardAndHeatmap)
{
    build(&SettingsSections::statistics);
    QWidget *mode = m_section->findChild<QWidget *>(QStringLiteral("statistics.mode"));
    ASSERT_NE(mode, nullptr);
    state->overlaySettings().currentMode = DisplayMode::colorsOnly;
    state->showSettingsPanel = true;
    press(mode);
    EXPECT_FALSE(state->showSettingsPanel());
    EXPECT_EQ(state->overlaySettings().currentMode(), DisplayMode::statisticsHeatmap);
    state->showSettingsPanel = true;
    press(mode);
    EXPECT_FALSE(state->showSettingsPanel());
    EXPECT_EQ(state->overlaySettings().currentMode(), DisplayMode::handsOverlay);
}

TEST_F(SettingsSectionsTest, SpeedometerShowsHandPickedLooksAndTheSnoozeOnlyWhenTheyApply)
{
    QStringList cancels;
    const Subscription watch = center.observe(QStringLiteral("cancelCounterSnoozeRequested"),
        [&](const Notification &n) { cancels << n.name; });
    build(&SettingsSections::speedometer);
    state->counterSettings().counterThemeMode = 0;
    state->counterSettings().counterSnoozedUntil = std::nullopt;
    refresh();
    EXPECT_FALSE(exists("speedometer.pickedLooks"));
    EXPECT_FALSE(exists("speedometer.snooze"));

    state->counterSettings().counterThemeMode = 2;
    state->counterSettings().counterSnoozedUntil = h.clock.now() + 30 * 60;
    refresh();
    EXPECT_TRUE(exists("speedometer.pickedLooks"));
    EXPECT_TRUE(exists("speedometer.snooze"));
    press(m_section->findChild<QWidget *>(QStringLiteral("speedometer.cancelSnooze")));
    EXPECT_EQ(cancels.size(), 1);
}

TEST_F(SettingsSectionsTest, ReloadPostsOnlyAfterTheClickHasBeenHandled)
{
    QStringList reloads;
    const Subscription watch = center.observe(
        QStringLiteral("reloadOverlay"), [&](const Notification &n) { reloads << n.name; });
    std::unique_ptr<QWidget> footer(SettingsSections::footer(context));
    press(footer->findChild<QWidget *>(QStringLiteral("footer.reload")));
    EXPECT_TRUE(reloads.isEmpty());
    h.clock.runPending();
    EXPECT_EQ(reloads.size(), 1);
}

TEST_F(SettingsSectionsTest, ALookChosenInTheSectionReachesTheStore)
{
    state->keyboardLookSettings().keyboardLook = KeyboardLook::raised3D;
    h.clock.advance(1);
    build(&SettingsSections::visibility);
    QList<KeyboardLookTile *> tiles = widgetsOf<KeyboardLookTile>(m_section.get());
    ASSERT_EQ(tiles.size(), 4);
    press(tiles[3]);
    EXPECT_EQ(state->keyboardLookSettings().keyboardLook(), KeyboardLook::glass);
    h.clock.advance(0.5);
    EXPECT_EQ(h.store.object(QStringLiteral("keyboardLook")).toLongLong(),
        KeyboardLooks::rawValue(KeyboardLook::glass));
}

} // namespace

// The opacity slider's ends are both the mini keyboard at 0.7 of a 72 pt wide one, the low end
// faint and fading in from the left: each keeps its own size on its 46 pt frame, reaching past
// it on both sides, and nothing cuts off the faint one's right edge, where it shows most.
TEST_F(SettingsSectionsTest, OpacityEndsAreWholeMiniKeyboardsPastTheirFrames)
{
    build(&SettingsSections::visibility);
    m_section->show();
    settle();
    QWidget *slider = m_section->findChild<QWidget *>(QStringLiteral("visibility.opacity.slider"));
    ASSERT_NE(slider, nullptr);
    const QRectF track(slider->mapTo(m_section.get(), QPoint()), QSizeF(slider->size()));
    const QRectF frames[] = {QRectF(track.left() - 10 - 46, track.center().y() - 17, 46, 34),
        QRectF(track.right() + 10, track.center().y() - 17, 46, 34)};
    const QImage shot = m_section->grab().toImage();
    const double half = 72 * 0.7 / 2;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "the faint end" : "the full end");
        const QPointF centre = frames[i].center();
        // Through the middle row of keys, against the row's own background above the picture,
        // up to the slider 10 pt past the frame.
        const int y = int(centre.y());
        const QRgb background = shot.pixel(int(centre.x()), y - 20);
        const auto drawn = [&](int x) {
            const QRgb c = shot.pixel(x, y);
            return std::max({std::abs(qRed(c) - qRed(background)),
                       std::abs(qGreen(c) - qGreen(background)),
                       std::abs(qBlue(c) - qBlue(background))})
                >= 2;
        };
        int left = -1;
        int right = -1;
        for (int x = int(centre.x()) - 32; x < int(centre.x()) + 32; ++x) {
            if (!drawn(x))
                continue;
            if (left < 0)
                left = x;
            right = x;
        }
        ASSERT_GE(left, 0);
        EXPECT_NEAR(right + 1 - centre.x(), half, 1.0);
        // The faint end fades to nothing at its left edge.
        if (i == 1)
            EXPECT_NEAR(centre.x() - left, half, 1.0);
    }
}
