// The quick pickers over a launched settings state: what each control writes (and that the
// write reaches the store), which blocks each picker shows for the settings, the appearance
// panel's panes and deep links, the speed card's figures, and the popover's opening and closing.

#include "ui/pickers/QuickPickers.h"
#include "model/counter/CounterSettings.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/input/InputSettings.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "support/Spin.h"
#include "ui/kit/FrameClock.h"
#include "ui/pickers/PickerKit.h"
#include "ui/pickers/PickerViews.h"
#include "ui/settings/KitSlider.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsPanelFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace fingora;
using namespace fingora::testing;

namespace {

class PickerHarness {
public:
    explicit PickerHarness(QuickPicker kind, QMap<QString, QVariant> stored = {})
        : h(std::move(stored))
        , state(h.launched())
        , context {*state, hub, [this](const SettingsDeepLink &link) { links << link; }}
    {
        hub.follow(state->objectWillChange);
        root.reset(PickerViews::build(kind, context));
        hub.setRoot(root.get());
        root->show();
        SettingsPanelFixture::settle();
    }

    template<class T = QWidget> T *find(const QString &name) const
    {
        T *w = root->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Clicks a control in the middle of its rectangle, then lets the pickers refresh.
    void clickOn(const QString &name)
    {
        if (QWidget *w = find(name)) {
            click(w, w->rect().center());
            SettingsPanelFixture::settle();
        }
    }
    // Whether the block shows, once a fade in progress (which carries an opacity effect) ends.
    bool shown(const QString &name) const
    {
        QWidget *w = find(name);
        if (!w)
            return false;
        QElapsedTimer waited;
        waited.start();
        while (w->graphicsEffect() && waited.elapsed() < 2000)
            serveEvents(10);
        return w->isVisibleTo(root.get());
    }
    // A fresh state read from what the store holds once pending saves have run.
    std::unique_ptr<AppState> reloadedAfterSave()
    {
        h.clock.advance(AppState::saveDebounceSeconds + 0.1);
        return h.launched();
    }

    AppStateHarness h;
    std::unique_ptr<AppState> state;
    RefreshHub hub;
    QList<SettingsDeepLink> links;
    PickerContext context;
    std::unique_ptr<QWidget> root;
};

struct BindingCase {
    const char *name;
    QuickPicker picker;
    QMap<QString, QVariant> stored;
    QString control;
    std::function<bool(const AppState &)> holds;
};

void PrintTo(const BindingCase &c, std::ostream *os)
{
    *os << c.name;
}

class PickerBindings : public ::testing::TestWithParam<BindingCase> { };

// A click writes the setting, and the write reaches the store with the next save, whether or not
// the control itself asks for one.
TEST_P(PickerBindings, AClickWritesItsSettingAndTheStoreKeepsIt)
{
    const BindingCase &c = GetParam();
    PickerHarness p(c.picker, c.stored);
    ASSERT_FALSE(c.holds(*p.state)) << "the case must start from another value";
    p.clickOn(c.control);
    EXPECT_TRUE(c.holds(*p.state));
    EXPECT_TRUE(c.holds(*p.reloadedAfterSave()));
}

const QMap<QString, QVariant> flat {{"keyboardLook", 0}};

INSTANTIATE_TEST_SUITE_P(EveryPicker, PickerBindings,
    ::testing::Values(BindingCase {"handsOff", QuickPicker::Hands, {}, "switch:Vis hender",
                          [](const AppState &s) { return !s.handsAndCoachSettings().showHandsOverlay(); }},
        BindingCase {"wholeFingerTurnsColoursOn", QuickPicker::Hands,
            {{"handPerFingerColors", false}}, "tile:colour:Helfinger",
            [](const AppState &s) {
                return s.handsAndCoachSettings().handPerFingerColors() && s.handsAndCoachSettings().handPerFingerStyle() == PerFingerStyle::fill;
            }},
        BindingCase {"colouringOffKeepsStyle", QuickPicker::Hands, {}, "tile:colour:Av",
            [](const AppState &s) {
                return !s.handsAndCoachSettings().handPerFingerColors() && s.handsAndCoachSettings().handPerFingerStyle() == PerFingerStyle::circle;
            }},
        BindingCase {"customPress", QuickPicker::Hands, {}, "tile:press:Egen",
            [](const AppState &s) {
                return s.handsAndCoachSettings().handActiveColorMode() == ActiveFingerColorMode::custom;
            }},
        BindingCase {"strokesUnit", QuickPicker::Speed, {}, "chip:Slag/min",
            [](const AppState &s) { return s.counterSettings().speedUnit() == 0; }},
        BindingCase {"counterOn", QuickPicker::Speed, {}, "switch:Vis speedometer",
            [](const AppState &s) { return s.counterSettings().counterWindowEnabled(); }},
        BindingCase {"pinSpeed", QuickPicker::Speed, {}, "switch:Fest tempo på tastaturet",
            [](const AppState &s) { return s.counterSettings().cpmPinned(); }},
        BindingCase {"followMode", QuickPicker::Placement, {}, "tile:placement.follow",
            [](const AppState &s) {
                return s.placementSettings().followActiveTextField() && !s.placementSettings().followClickFallback();
            }},
        BindingCase {"fixedKeepsFallback", QuickPicker::Placement, {}, "tile:placement.fixed",
            [](const AppState &s) {
                return !s.placementSettings().followActiveTextField() && s.placementSettings().followClickFallback();
            }},
        BindingCase {"parkBeside", QuickPicker::Placement, {}, "tile:settings.parkBeside.short",
            [](const AppState &s) { return s.placementSettings().parkBesideWindow(); }},
        BindingCase {"makeRoomOff", QuickPicker::Placement, {}, "tile:settings.makeRoom.short",
            [](const AppState &s) { return !s.placementSettings().makeRoomInApp(); }},
        BindingCase {"parkLeft", QuickPicker::Placement, {{"parkBesideWindow", true}},
            "chip:settings.parkSide.left", [](const AppState &s) { return s.placementSettings().parkSide() == 2; }},
        BindingCase {"restoreOnEnterOff", QuickPicker::Placement, {},
            "switch:settings.makeRoom.restoreOnEnter",
            [](const AppState &s) { return !s.placementSettings().makeRoomRestoreOnEnter(); }},
        BindingCase {"dockAreaOff", QuickPicker::Placement, {}, "switch:settings.useDockArea",
            [](const AppState &s) { return !s.placementSettings().useDockArea(); }},
        BindingCase {"fadeOn", QuickPicker::AutoHide, {}, "switch:settings.fadeBeforeHiding",
            [](const AppState &s) { return s.overlaySettings().adaptiveVisibility(); }},
        BindingCase {"holeOn", QuickPicker::AutoHide, {}, "switch:settings.hideKeyboardOnHover",
            [](const AppState &s) { return s.overlaySettings().hideKeyboardOnHover(); }},
        BindingCase {"autoHideOn", QuickPicker::AutoHide, {}, "switch:settings.hideWhenNotTyping",
            [](const AppState &s) { return s.overlaySettings().autoHideWhenIdle(); }},
        BindingCase {"clickOutsideOff", QuickPicker::AutoHide, {{"autoHideWhenIdle", true}},
            "switch:settings.hideOnClickOutsideShort",
            [](const AppState &s) { return !s.overlaySettings().autoHideOnClickOutside(); }},
        BindingCase {"flatLook", QuickPicker::Appearance, {}, "look:Flatt",
            [](const AppState &s) { return s.keyboardLookSettings().keyboardLook() == KeyboardLook::flat; }},
        BindingCase {"matteFrame", QuickPicker::Appearance, {}, "frame:Matt",
            [](const AppState &s) { return s.keyboardLookSettings().keyboardFrameStyle() == KeyboardFrameStyle::matte; }},
        BindingCase {"darkBackPanel", QuickPicker::Appearance, {}, "back:Mørk",
            [](const AppState &s) { return s.keyboardLookSettings().keyboardBackPanel() == BackPanelStyle::dark; }},
        BindingCase {"frameless", QuickPicker::Appearance, flat, "presence:Uten ramme",
            [](const AppState &s) { return s.keyboardLookSettings().keyboardFrameStyle() == KeyboardFrameStyle::none; }},
        BindingCase {"typingBarAbove", QuickPicker::AppearanceField, {}, "felt:typingbar.above",
            [](const AppState &s) { return s.inputSettings().typingBarMode() == TypingBarMode::aboveKeyboard; }}),
    [](const ::testing::TestParamInfo<BindingCase> &param) {
        return std::string(param.param.name);
    });

// Panes other than the first are hidden until chosen on the rail.
TEST(AppearancePanel, RailPanesWriteTheirSettings)
{
    PickerHarness p(QuickPicker::Appearance);
    p.clickOn("rail:Farge");
    p.clickOn("theme:Lys");
    EXPECT_EQ(p.state->keyboardLookSettings().keyboardThemeMode(), 2);
    EXPECT_EQ(p.state->keyboardLookSettings().keyboardTheme(), KeyboardTheme::light);
    p.clickOn("colour:" + KeyboardColorModes::displayNameKey(KeyboardColorMode::monotone));
    EXPECT_EQ(p.state->keyboardLookSettings().keyboardColorMode(), KeyboardColorMode::monotone);
    p.clickOn("rail:Markering");
    p.clickOn("highlight:Lett glød");
    EXPECT_EQ(p.state->keyboardLookSettings().keyHighlightMode(), KeyHighlightMode::glow);
    const auto reloaded = p.reloadedAfterSave();
    EXPECT_EQ(reloaded->keyboardLookSettings().keyboardThemeMode(), 2);
    EXPECT_EQ(reloaded->keyboardLookSettings().keyboardColorMode(), KeyboardColorMode::monotone);
    EXPECT_EQ(reloaded->keyboardLookSettings().keyHighlightMode(), KeyHighlightMode::glow);
}

TEST(AppearancePanel, EachPaneFooterLinksToItsPlace)
{
    const QList<std::pair<QString, SettingsDeepLink>> cases = {
        {"rail:Utseende", {"anchor:tastaturutseende", "visibility"}},
        {"rail:Farge", {"anchor:tastaturfarge", "visibility"}},
        {"rail:Markering", {"anchor:markering", "visibility"}},
        {"rail:Felt", {"anchor:skrivefelt", "keyboard"}},
    };
    PickerHarness p(QuickPicker::Appearance);
    for (const auto &[rail, link] : cases) {
        p.links.clear();
        p.clickOn(rail);
        p.clickOn("footer");
        ASSERT_EQ(p.links.size(), 1) << rail.toStdString();
        EXPECT_EQ(p.links[0], link) << rail.toStdString();
    }
}

TEST(AppearancePanel, TheTypingFieldPillOpensOnTheFeltPane)
{
    PickerHarness field(QuickPicker::AppearanceField);
    EXPECT_TRUE(field.shown("felt:typingbar.above"));
    EXPECT_FALSE(field.shown("look:Flatt"));
    PickerHarness look(QuickPicker::Appearance);
    EXPECT_TRUE(look.shown("look:Flatt"));
    EXPECT_FALSE(look.shown("felt:typingbar.above"));
}

TEST(AppearancePanel, FrameControlsFollowLookAndColourMode)
{
    // Stored codes: looks flat 0, raised 1, glass 3; colour modes coloured 0, minimal 1, rgb 4.
    struct Case {
        int look;
        int mode;
        bool chassis;
        bool presence;
    };
    // The frame styles and back panel belong to the raised looks; flat and glass offer only the
    // frame on or off.
    for (const Case &c : {Case {1, 0, true, false}, Case {0, 0, false, true},
             Case {3, 1, false, true}, Case {0, 4, false, false}, Case {1, 4, false, false}}) {
        PickerHarness p(
            QuickPicker::Appearance, {{"keyboardLook", c.look}, {"keyboardColorMode", c.mode}});
        EXPECT_EQ(p.shown("chassis"), c.chassis) << c.look << " " << c.mode;
        EXPECT_EQ(p.shown("presence"), c.presence) << c.look << " " << c.mode;
    }
}

TEST(AppearancePanel, WithFrameRestoresTheLastFrameStyle)
{
    PickerHarness p(QuickPicker::Appearance);
    p.clickOn("frame:Matt");
    p.clickOn("look:Flatt");
    EXPECT_TRUE(p.shown("presence"));
    p.clickOn("presence:Uten ramme");
    EXPECT_EQ(p.state->keyboardLookSettings().keyboardFrameStyle(), KeyboardFrameStyle::none);
    p.clickOn("presence:Med ramme");
    EXPECT_EQ(p.state->keyboardLookSettings().keyboardFrameStyle(), KeyboardFrameStyle::matte);
}

TEST(AppearancePanel, TheOpacitySliderShowsOnlyWithATypingField)
{
    PickerHarness p(QuickPicker::AppearanceField);
    EXPECT_FALSE(p.shown("opacity"));
    p.clickOn("felt:typingbar.onKeys");
    EXPECT_TRUE(p.shown("opacity"));
}

// The sliders' track stands out from the picker's ground in both themes, the light one too.
TEST(PickerKit, SliderTracksShowOnBothThemes)
{
    for (const KeyboardTheme theme : {KeyboardTheme::light, KeyboardTheme::dark}) {
        PickerHarness p(QuickPicker::Placement,
            {{QStringLiteral("keyboardTheme"), KeyboardThemes::rawValue(theme)}});
        const QColor ground = PickerStyle::of(*p.state).surface();
        double value = 0; // at its lowest, so the whole track is bare
        std::unique_ptr<QWidget> row(PickerKit::slider(p.context, [] { return QStringLiteral("Gap"); },
            Binding<double> {[&value] { return value; }, [&value](const double &v) { value = v; }}, 0, 1, 0.1,
            [](double v) { return QString::number(v); }));
        row->resize(300, 24);
        row->show();
        SettingsPanelFixture::settle();
        KitSlider *slider = nullptr;
        for (QWidget *child : row->findChildren<QWidget *>()) {
            if (auto *s = dynamic_cast<KitSlider *>(child))
                slider = s;
        }
        ASSERT_NE(slider, nullptr);
        QImage img(slider->size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(ground);
        slider->render(&img, {}, {}, QWidget::RenderFlags());
        const QColor track = img.pixelColor(img.width() - 10, img.height() / 2);
        EXPECT_GE(std::abs(track.lightness() - ground.lightness()), 18)
            << (theme == KeyboardTheme::light ? "light" : "dark") << " " << img.width() << "x" << img.height();
    }
}

TEST(HandsPicker, HidingTheHandsLeavesOnlyTheSwitchAndFooter)
{
    PickerHarness p(QuickPicker::Hands);
    EXPECT_TRUE(p.shown("handsBlock"));
    p.clickOn("switch:Vis hender");
    EXPECT_FALSE(p.shown("handsBlock"));
    EXPECT_TRUE(p.shown("footer"));
    p.clickOn("footer");
    ASSERT_EQ(p.links.size(), 1);
    EXPECT_EQ(p.links[0], (SettingsDeepLink {"anchor:perfingerfarger", "visibility"}));
}

TEST(HandsPicker, TheTipFollowsThePressColour)
{
    PickerHarness p(QuickPicker::Hands);
    auto *tip = p.find<QLabel>("tip");
    ASSERT_NE(tip, nullptr);
    for (const auto &[tile, key] : {std::pair {"tile:press:Av", "presscolor.tip.off"},
             {"tile:press:Egen", "presscolor.tip.custom"},
             {"tile:press:Fingerfarge", "presscolor.tip.finger"}}) {
        p.clickOn(tile);
        EXPECT_TRUE(tip->text().contains(L10n::text(key).toHtmlEscaped())) << tile;
    }
}

// A switch row answers a click anywhere in it, the space between title and switch included.
TEST(PickerKit, ASwitchRowTakesClicksAcrossItsWidth)
{
    PickerHarness p(QuickPicker::Speed);
    auto *row = p.find("switch:Vis speedometer");
    ASSERT_NE(row, nullptr);
    click(row, QPoint(row->width() / 2, row->height() / 2));
    EXPECT_TRUE(p.state->counterSettings().counterWindowEnabled());
    click(row, QPoint(2, row->height() / 2));
    EXPECT_FALSE(p.state->counterSettings().counterWindowEnabled());
}

TEST(PlacementPicker, BlocksFollowModeAndStrategies)
{
    PickerHarness p(QuickPicker::Placement);
    EXPECT_TRUE(p.shown("following"));
    EXPECT_TRUE(p.shown("group:makeRoom"));
    EXPECT_FALSE(p.shown("group:park"));
    EXPECT_FALSE(p.shown("group:compact"));
    EXPECT_FALSE(p.shown("group:dodge"));
    p.clickOn("tile:settings.dodgeCaret.short");
    EXPECT_TRUE(p.shown("group:dodge"));
    p.clickOn("tile:placement.fixed");
    EXPECT_FALSE(p.shown("following"));
    p.clickOn("footer");
    ASSERT_EQ(p.links.size(), 1);
    EXPECT_EQ(p.links[0], (SettingsDeepLink {"anchor:folgfelt", "placement"}));
}

TEST(AutoHidePicker, TheDefaultsShowOnlyTheSwitchesAndNotes)
{
    PickerHarness p(QuickPicker::AutoHide);
    for (const char *hidden :
        {"slider:settings.adaptiveDelay", "slider:settings.adaptiveMinOpacity", "warning",
            "fadeWhileTypingNote", "pointerDemo", "slider:settings.pointerHoleDiameter",
            "slider:settings.hideAfter", "switch:settings.hideOnClickOutsideShort"})
        EXPECT_FALSE(p.shown(hidden)) << hidden;
    p.clickOn("switch:settings.fadeBeforeHiding");
    EXPECT_TRUE(p.shown("slider:settings.adaptiveDelay"));
    EXPECT_TRUE(p.shown("slider:settings.adaptiveMinOpacity"));
    p.clickOn("switch:settings.hideKeyboardOnHover");
    EXPECT_TRUE(p.shown("pointerDemo"));
    EXPECT_TRUE(p.shown("slider:settings.pointerHoleFeather"));
}

TEST(AutoHidePicker, TheWarningMarksAFadeThatWouldComeTooLate)
{
    struct Case {
        bool fade;
        int mode;
        double fadeDelay;
        bool hide;
        double hideDelay;
        bool warns;
    };
    const Case cases[] = {
        {true, 0, 3.0, true, 2.5, true},
        {true, 0, 2.0, true, 2.0, true},
        {true, 0, 1.0, true, 4.0, false},
        {true, 0, 3.0, false, 2.5, false},
        {true, 1, 3.0, true, 2.5, false},
        {false, 0, 3.0, true, 2.5, false},
    };
    for (const Case &c : cases) {
        PickerHarness p(QuickPicker::AutoHide,
            {{"adaptiveVisibility", c.fade}, {"adaptiveFadeMode", c.mode},
                {"adaptiveFadeModeV2", true}, {"adaptiveFadeDelay", c.fadeDelay},
                {"autoHideWhenIdle", c.hide}, {"autoHideIdleDelay", c.hideDelay}});
        EXPECT_EQ(PickerViews::fadeAfterHideWarning(*p.state), c.warns)
            << c.fadeDelay << " " << c.hideDelay;
        EXPECT_EQ(p.shown("warning"), c.warns);
        EXPECT_EQ(p.shown("fadeWhileTypingNote"), c.fade && c.mode != 0);
    }
}

TEST(SpeedPicker, TheCardReadsTheSpeedInTheChosenUnit)
{
    struct Case {
        bool typing;
        long long speed;
        long long unit;
        QString number;
        double fraction;
    };
    for (const Case &c : {Case {false, 0, 0, "–", 0}, Case {true, 0, 0, "0", 0},
             Case {true, 520, 0, "520", 1}, Case {true, 104, 1, "104", 1},
             Case {true, 52, 1, "52", 0.52}, Case {false, 130, 0, "130", 0.26}}) {
        const PickerViews::SpeedCardReading r
            = PickerViews::speedCardReading(c.typing, c.speed, c.unit);
        EXPECT_EQ(r.number, c.number);
        EXPECT_DOUBLE_EQ(r.fraction, c.fraction);
    }
    EXPECT_DOUBLE_EQ(PickerViews::speedBarFill(0, 200), 5);
    EXPECT_DOUBLE_EQ(PickerViews::speedBarFill(1, 200), 200);
}

TEST(SpeedPicker, TappingTheSelectedUnitStillAsksForASave)
{
    PickerHarness p(QuickPicker::Speed);
    p.h.clock.advance(1);
    p.h.store.clearLog();
    p.clickOn("chip:Ord/min (WPM)");
    p.h.clock.advance(AppState::saveDebounceSeconds + 0.1);
    EXPECT_TRUE(p.h.store.writtenKeys().contains("speedUnit"));
}

class PopoverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        overlay.setGeometry(200, 500, 400, 150);
        overlay.show();
        SettingsPanelFixture::settle();
    }
    void TearDown() override { QuickPickers::closeAll(); }
    void open(QuickPicker kind)
    {
        QuickPickers::open(kind, *state, {}, QRect(380, 500, 60, 20), &overlay);
        SettingsPanelFixture::settle();
    }

    AppStateHarness h;
    std::unique_ptr<AppState> state = h.launched();
    QWidget overlay;
};

TEST_F(PopoverTest, OpensBesideThePillAndClosesWithTheOverlay)
{
    // The switches' pickers hold the overlay up; the speed picker is only a glance at the meter.
    const struct {
        QuickPicker kind;
        bool holdsOverlay;
    } cases[] = {{QuickPicker::Hands, true}, {QuickPicker::Speed, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.kind));
        overlay.show();
        int closed = 0;
        QuickPickers::open(
            c.kind, *state, {}, QRect(380, 500, 60, 20), &overlay, [&closed] { ++closed; });
        SettingsPanelFixture::settle();
        ASSERT_TRUE(QuickPickers::isOpen());
        EXPECT_EQ(state->hoverPickerOpen(), c.holdsOverlay);
        QWidget *picker = QuickPickers::openPicker();
        ASSERT_NE(picker, nullptr);
        // Above the pill, centred on it.
        EXPECT_LE(picker->geometry().bottom(), 500);
        EXPECT_NEAR(picker->geometry().center().x(), 410, 2);
        EXPECT_EQ(closed, 0);
        overlay.hide();
        SettingsPanelFixture::settle();
        EXPECT_FALSE(QuickPickers::isOpen());
        EXPECT_FALSE(state->hoverPickerOpen());
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(PopoverTest, TheHandsPickerEasesToItsNewHeightAndStaysOnItsPill)
{
    double now = 7000;
    FrameClock::shared().setTimeSource([&now] { return now; });
    const auto run = [&now](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            now += 1.0 / 60;
            FrameClock::shared().advanceFrame();
        }
        SettingsPanelFixture::settle();
    };
    state->handsAndCoachSettings().showHandsOverlay = false;
    open(QuickPicker::Hands);
    QWidget *picker = QuickPickers::openPicker();
    ASSERT_NE(picker, nullptr);
    const QRect small = picker->geometry();

    state->handsAndCoachSettings().showHandsOverlay = true;
    SettingsPanelFixture::settle();
    run(0.06);
    const int midway = picker->height();
    EXPECT_GT(midway, small.height());
    run(0.5);
    EXPECT_GT(picker->height(), midway);
    const int grown = picker->height();
    // The arrow stays on the pill as it grows upwards.
    EXPECT_EQ(picker->geometry().bottom(), small.bottom());
    run(0.3);
    EXPECT_EQ(picker->height(), grown);

    // The block fades out first, then the picker eases back down.
    state->handsAndCoachSettings().showHandsOverlay = false;
    SettingsPanelFixture::settle();
    run(0.5);
    run(0.5);
    EXPECT_EQ(picker->geometry(), small);
    FrameClock::shared().setTimeSource(nullptr);
}

TEST_F(PopoverTest, TheFooterOpensTheSettingsAndClosesThePicker)
{
    QList<SettingsDeepLink> links;
    QuickPickers::open(
        QuickPicker::AutoHide, *state, [&links](const SettingsDeepLink &link) { links << link; },
        QRect(380, 500, 60, 20), &overlay);
    SettingsPanelFixture::settle();
    QWidget *picker = QuickPickers::openPicker();
    ASSERT_NE(picker, nullptr);
    QWidget *footer = picker->findChild<QWidget *>("footer");
    ASSERT_NE(footer, nullptr);
    click(footer, footer->rect().center());
    SettingsPanelFixture::settle();
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0], (SettingsDeepLink {"autohide", "autohide"}));
    EXPECT_FALSE(QuickPickers::isOpen());
}

// With every strategy on, the placement picker is taller than the room beside its pill: it stays
// inside the work area on the roomier side, leaves its pill uncovered and scrolls down to its
// footer.
TEST_F(PopoverTest, APickerTallerThanTheScreenScrollsBesideItsPill)
{
    state->placementSettings().parkBesideWindow = true;
    state->placementSettings().compactUnderPressure = true;
    state->placementSettings().dodgeCaret = true;
    state->placementSettings().makeRoomInApp = true;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // A pill a third of the way down: more room below than above, and not enough on either side.
    const QRect pill(380, area.top() + area.height() / 3, 60, 20);
    QuickPickers::open(QuickPicker::Placement, *state, {}, pill, &overlay);
    SettingsPanelFixture::settle();
    QWidget *picker = QuickPickers::openPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(area.contains(picker->geometry())) << picker->height() << " in " << area.height();
    EXPECT_FALSE(picker->geometry().intersects(pill)) << "its pill stays in sight";
    EXPECT_GT(picker->geometry().top(), pill.bottom()) << "below, where there is more room";

    auto *scroll = picker->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    SettingsPanelFixture::settle();
    QWidget *footer = picker->findChild<QWidget *>("footer");
    ASSERT_NE(footer, nullptr);
    const QRect inView(footer->mapTo(scroll->viewport(), QPoint()), footer->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(inView)) << "the footer can be reached";
}

// The appearance picker's rail stays under the pointer from tab to tab: the picker keeps its
// height, whichever pane shows.
TEST_F(PopoverTest, TheAppearancePickerKeepsItsRailStillFromTabToTab)
{
    open(QuickPicker::Appearance);
    QWidget *picker = QuickPickers::openPicker();
    ASSERT_NE(picker, nullptr);
    QList<QWidget *> rail;
    for (QWidget *w : picker->findChildren<QWidget *>()) {
        if (w->objectName().startsWith("rail:"))
            rail << w;
    }
    ASSERT_EQ(rail.size(), 4);
    const QRect first = picker->geometry();
    for (QWidget *tab : rail) {
        SCOPED_TRACE(tab->objectName().toStdString());
        const QPoint before = tab->mapToGlobal(QPoint());
        click(tab, tab->rect().center());
        SettingsPanelFixture::settle();
        EXPECT_EQ(picker->geometry(), first);
        EXPECT_EQ(tab->mapToGlobal(QPoint()), before);
    }
}

TEST_F(PopoverTest, EscapeClosesAndANewPickerReplacesTheOpenOne)
{
    open(QuickPicker::Hands);
    QPointer<QWidget> first = QuickPickers::openPicker();
    open(QuickPicker::Placement);
    SettingsPanelFixture::settle();
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    QWidget *second = QuickPickers::openPicker();
    ASSERT_NE(second, nullptr);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(second, &escape);
    SettingsPanelFixture::settle();
    EXPECT_FALSE(QuickPickers::isOpen());
    EXPECT_FALSE(state->hoverPickerOpen());
}

} // namespace
