// The overlay's own controls in the real root view over the real settings state: the corner
// controls and the snooze menu, the quick-controls row and its pills, the typing bar, the
// banners, the badge and the meter, with the regions that make them take clicks.

#include "model/app/CommandNotifications.h"
#include "model/app/NotificationCenter.h"
#include "model/counter/CounterSettings.h"
#include "model/input/InputSettings.h"
#include "model/keymodel/KeyEvent.h"
#include "model/keymodel/L10n.h"
#include "model/overlay/AppStateOverlayLinks.h"
#include "model/overlay/OverlaySettings.h"
#include "model/renderer/SystemColors.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "platform/fake/FakePanelWindowSystem.h"
#include "platform/fake/FakePointerMonitor.h"
#include "ui/kit/FrameClock.h"
#include "ui/overlay/ChromeChip.h"
#include "ui/overlay/LayerTransition.h"
#include "ui/overlay/OverlayBanners.h"
#include "ui/overlay/OverlayChromeHost.h"
#include "ui/overlay/OverlayContentView.h"
#include "ui/overlay/OverlayCornerControls.h"
#include "ui/overlay/OverlayWindow.h"
#include "ui/overlay/PinnedSpeedMeterView.h"
#include "ui/overlay/QuickControlsRow.h"
#include "ui/overlay/SecureInputBadge.h"
#include "ui/overlay/SecureInputDimEffect.h"
#include "ui/overlay/SnoozeMenuCard.h"
#include "ui/overlay/TypingBarView.h"
#include "ui/pickers/QuickPickers.h"
#include "unit/app/AppStateHarness.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QScopeGuard>

#include <gtest/gtest.h>

using namespace fingora;

namespace overlay_chrome_widgets_test {

using Kind = OverlayChrome::QuickControlItem::Kind;

namespace {

void click(QWidget *w, QPointF at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

void clickCentre(QWidget *w)
{
    click(w, QRectF(w->rect()).center());
}

void hover(QWidget *w, bool in)
{
    if (in) {
        QEnterEvent enter(QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)), w->mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(w, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w, &leave);
    }
}

// Which widgets of one window paint, and the area they paint in its coordinates.
class ChromePaintLog : public QObject {
public:
    explicit ChromePaintLog(QWidget *window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~ChromePaintLog() override { qApp->removeEventFilter(this); }
    QStringList painters;
    QRegion area;
    void clear()
    {
        painters.clear();
        area = {};
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Paint || !o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (w->window() != m_window)
            return false;
        if (!painters.contains(o->metaObject()->className()))
            painters << o->metaObject()->className();
        area += static_cast<QPaintEvent *>(e)->region().translated(w->mapTo(m_window, QPoint()));
        return false;
    }

private:
    QWidget *m_window;
};

class OverlayChromeWidgets : public ::testing::Test {
protected:
    OverlayChromeWidgets()
        : state(h.launched())
        , links(overlayStateLinks(*state))
        , window(links, h.clock, windows, &pointer)
    {
        state->inputMonitoringGranted = true;
        state->accessibilityGranted = true;
        OverlayChromeContext context {*state, center, *window.contentView(),
            [this] { return front; }, [this] { return held; }, nullptr,
            [this] { ++reveals; }};
        host = new OverlayChromeHost(context, &window);
        for (const QString &name :
            {CommandNotifications::hideOverlayRequested, CommandNotifications::snoozeOverlayRequested,
                CommandNotifications::cancelSnoozeRequested,
                CommandNotifications::excludeFrontAppRequested,
                CommandNotifications::permissionPrimerRequested,
                CommandNotifications::practiceHubRequested})
            records += center.observe(name, [this](const Notification &n) { posted << n; });
        settle();
    }
    ~OverlayChromeWidgets() override { QuickPickers::closeAll(); }

    OverlayContentView &root() { return *window.contentView(); }
    void settle()
    {
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
            root().evaluate();
        }
    }
    void setHovering(bool hovering)
    {
        root().nativeHoverChanged(hovering);
        settle();
    }
    QStringList postedNames() const
    {
        QStringList names;
        for (const auto &n : posted)
            names << n.name;
        return names;
    }
    bool hasRegion(const QString &name) { return root().pointerRegions().contains(name); }

    fingora::testing::AppStateHarness h;
    std::unique_ptr<AppState> state;
    OverlayStateLinks links;
    FakePanelWindowSystem windows;
    FakePointerMonitor pointer;
    OverlayWindow window;
    NotificationCenter center;
    OverlayChromeHost *host = nullptr;
    std::optional<RunningApplication> front;
    bool held = false;
    int reveals = 0;
    QList<Notification> posted;
    SubscriptionBag records;
};

} // namespace

TEST_F(OverlayChromeWidgets, CornerControlsFollowTheHoverAndTakeClicksOnlyWhereThey)
{
    EXPECT_FALSE(host->dismissControls()->isVisibleTo(&root()));
    EXPECT_FALSE(hasRegion("dismissControls"));
    EXPECT_FALSE(hasRegion("settingsControl"));

    setHovering(true);
    EXPECT_TRUE(host->dismissControls()->isVisibleTo(&root()));
    EXPECT_TRUE(host->settingsLayer()->isVisibleTo(&root()));
    ASSERT_TRUE(hasRegion("dismissControls"));
    ASSERT_TRUE(hasRegion("settingsControl"));
    // The regions cover the controls with their 6 pt padding, at the keyboard's corners.
    const QRectF keyboard = root().pointerRegions().value("keyboard");
    const QRectF dismiss = root().pointerRegions().value("dismissControls");
    const QRectF settings = root().pointerRegions().value("settingsControl");
    EXPECT_EQ(dismiss.topLeft(), keyboard.topLeft());
    EXPECT_EQ(settings.topRight(), keyboard.topRight());
    EXPECT_EQ(settings.size(), QSizeF(34, 34));

    // With the settings panel open the gear goes; outside shortcuts-only mode nothing replaces it.
    state->showSettingsPanel = true;
    settle();
    EXPECT_FALSE(hasRegion("settingsControl"));
    EXPECT_FALSE(host->shortcutsBadgeLayer()->isVisibleTo(&root()));
    state->showSettingsPanel = false;

    // Shortcuts-only mode without the pointer: the badge, which takes no clicks.
    setHovering(false);
    state->shortcutSettings().shortcutsOnlyMode = true;
    settle();
    EXPECT_TRUE(host->shortcutsBadgeLayer()->isVisibleTo(&root()));
    EXPECT_FALSE(hasRegion("settingsControl"));
    EXPECT_FALSE(hasRegion("dismissControls"));
}

TEST_F(OverlayChromeWidgets, ShortcutsOnlyBadgeTint)
{
    struct Case {
        std::optional<QString> hex;
        Color fill;
    };
    const Case cases[] = {
        {std::nullopt, Color(0.16, 0.50, 1.00, 0.9)},
        {QString("#FF0000"), Color(1, 0, 0, 0.9)},
        {QString("not a colour"), SystemColors::accent.withAlpha(0.9)},
    };
    for (const Case &c : cases) {
        if (c.hex) {
            AppShortcutProfile profile;
            profile.displayName = "Editor";
            profile.accentHex = *c.hex;
            state->activeAppProfile = profile;
        } else {
            state->activeAppProfile = std::nullopt;
        }
        const ChipStyle s = shortcutsOnlyBadgeStyle(*state);
        EXPECT_EQ(s.fill, c.fill) << (c.hex ? c.hex->toStdString() : "none");
        EXPECT_EQ(s.text, c.hex ? QString("Editor") : QString("Shortcuts only"));
    }
}

TEST_F(OverlayChromeWidgets, HideButtonAndSnoozeMenuPostTheirCommands)
{
    setHovering(true);
    clickCentre(host->dismissControls()->hideButton()->chip());
    EXPECT_EQ(postedNames(), QStringList {"hideOverlayRequested"});

    // The snooze button opens the menu; the panel keeps the row in place meanwhile.
    front = RunningApplication {7, "org.gnome.TextEditor", "Text Editor"};
    clickCentre(host->dismissControls()->snoozeButton());
    settle();
    ASSERT_TRUE(root().showSnoozeMenu());
    EXPECT_TRUE(root().panel().controlsMenuOpen);
    SnoozeMenuPopup *menu = host->dismissControls()->snoozeMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->card()->excludeRow(), nullptr);
    // The controls stay while the menu is open, even without the pointer.
    setHovering(false);
    EXPECT_TRUE(host->dismissControls()->isVisibleTo(&root()));

    clickCentre(menu->card()->optionRow(10));
    settle();
    ASSERT_EQ(posted.size(), 2);
    EXPECT_EQ(posted[1].name, "snoozeOverlayRequested");
    EXPECT_EQ(posted[1].userInfo.value("minutes").toInt(), 10);
    EXPECT_FALSE(root().showSnoozeMenu());
    EXPECT_FALSE(root().panel().controlsMenuOpen);
}

TEST_F(OverlayChromeWidgets, ExcludeRowPostsTheFrontApplicationOnlyWhenItMayBeExcluded)
{
    setHovering(true);
    // This program itself is never offered: by its identifier, or, as its windows present
    // themselves on X11 (their window class), by its process.
    const std::int64_t ownPid = QCoreApplication::applicationPid();
    for (const RunningApplication &own : {RunningApplication {1, "com.fingora.app", "Fingora"},
             RunningApplication {ownPid, "fingora", "Fingora"}}) {
        SCOPED_TRACE(own.appId.toStdString());
        front = own;
        clickCentre(host->dismissControls()->snoozeButton());
        settle();
        ASSERT_NE(host->dismissControls()->snoozeMenu(), nullptr);
        EXPECT_EQ(host->dismissControls()->snoozeMenu()->card()->excludeRow(), nullptr);
        host->dismissControls()->snoozeMenu()->close();
        settle();
        EXPECT_FALSE(root().showSnoozeMenu()); // closed by the platform: the flag follows
    }

    const RunningApplication editor {7, "org.gnome.TextEditor", "Text Editor"};
    front = editor;
    clickCentre(host->dismissControls()->snoozeButton());
    settle();
    clickCentre(host->dismissControls()->snoozeMenu()->card()->excludeRow());
    ASSERT_EQ(postedNames(), QStringList {"excludeFrontAppRequested"});
    EXPECT_EQ(posted[0].object.value<RunningApplication>(), editor);
}

TEST_F(OverlayChromeWidgets, SnoozedOverlayOffersTheStopPill)
{
    state->overlaySettings().snoozedUntil
        = Date::fromSecondsSince1970(h.clock.now().secondsSince1970 + 40 * 60);
    setHovering(true);
    EXPECT_FALSE(host->dismissControls()->snoozeButton()->isVisibleTo(&root()));
    ASSERT_TRUE(host->dismissControls()->stopSnoozePill()->isVisibleTo(&root()));
    EXPECT_FALSE(host->dismissControls()->stopSnoozePill()->toolTip().isEmpty());
    // The hide button beside the taller pill stays a whole round button.
    DismissControls *corner = host->dismissControls();
    corner->adjustSize();
    QApplication::processEvents();
    const QRect hide = corner->hideButton()->geometry();
    EXPECT_EQ(hide.size(), QSize(22, 22));
    EXPECT_TRUE(corner->rect().contains(hide));
    clickCentre(host->dismissControls()->stopSnoozePill());
    EXPECT_EQ(postedNames(), QStringList {"cancelSnoozeRequested"});
}

TEST_F(OverlayChromeWidgets, SnoozeCardHoverKeepsOneRowLit)
{
    SnoozeMenuCard card(KeyboardTheme::dark, [](int) {}, std::nullopt, [] {});
    EXPECT_EQ(card.excludeRow(), nullptr);
    hover(card.optionRow(1), true);
    hover(card.optionRow(10), true); // the next row reports first
    hover(card.optionRow(1), false);
    EXPECT_EQ(card.hoveredOption(), 10);
    hover(card.optionRow(10), false);
    EXPECT_EQ(card.hoveredOption(), std::nullopt);

    SnoozeMenuCard light(KeyboardTheme::light, [](int) {}, QString("A very long application name indeed"), [] {});
    EXPECT_EQ(light.surfaceColor(), Color::gray(0.97));
    EXPECT_EQ(card.surfaceColor(), Color::gray(0.15));
    EXPECT_LE(light.excludeRow()->sizeHint().height(), card.optionRow(1)->sizeHint().height());
}

TEST_F(OverlayChromeWidgets, TypingBarKeepsTheEndOfALongTextWithin380)
{
    state->inputSettings().typingBarMode = TypingBarMode::aboveKeyboard;
    settle();
    TypingBarView *bar = host->typingBar();
    EXPECT_TRUE(bar->showsPlaceholder());
    EXPECT_TRUE(bar->showsCaret());
    const double shortWidth = bar->barRect().width();
    EXPECT_LT(shortWidth, TypingBarView::maxBarWidth);

    const QString text = QString("the quick brown fox jumps over the lazy dog ").repeated(4) + "END";
    state->live.typedText = text;
    settle();
    EXPECT_DOUBLE_EQ(bar->barRect().width(), TypingBarView::maxBarWidth);
    const QString shown = bar->shownText();
    EXPECT_TRUE(shown.startsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("lazy dog END")) << shown.toStdString();
    EXPECT_LT(shown.size(), text.size());

    // Nothing typed shows while keys are held back: a lock, or one not yet ruled out.
    held = true;
    EXPECT_TRUE(bar->showsPlaceholder());
    held = false;
    state->secureInputLock = SecureInputLock {SecureInputLock::Source::field, QString("Keyring")};
    EXPECT_TRUE(bar->showsPlaceholder());
    EXPECT_FALSE(bar->shownText().contains("fox"));

    state->inputSettings().typingBarMode = TypingBarMode::overlayOnKeyboard;
    EXPECT_FALSE(bar->showsCaret());
}

TEST_F(OverlayChromeWidgets, TypingBarTurnedOnAfterTypingShowsWhatWasTypedAtItsFullSize)
{
    // Typed while the bar is off, it is neither measured nor drawn; turned on, it shows it all.
    state->inputSettings().typingBarMode = TypingBarMode::off;
    settle();
    state->live.typedText = QString("the quick brown fox jumps over the lazy dog ").repeated(4);
    settle();
    state->inputSettings().typingBarMode = TypingBarMode::aboveKeyboard;
    settle();
    TypingBarView *bar = host->typingBar();
    EXPECT_TRUE(bar->shownText().endsWith("lazy dog ")) << bar->shownText().toStdString();
    EXPECT_DOUBLE_EQ(bar->barRect().width(), TypingBarView::maxBarWidth);
    EXPECT_GE(bar->width(), int(TypingBarView::maxBarWidth));
    EXPECT_EQ(bar->height(), bar->sizeHint().height());
}

TEST_F(OverlayChromeWidgets, SecureInputBadgeShowsOverTheKeyboardWithoutTakingClicks)
{
    EXPECT_FALSE(host->secureBadge()->isVisibleTo(&root()));
    state->secureInputLock = SecureInputLock {SecureInputLock::Source::system, std::nullopt};
    settle();
    ASSERT_TRUE(host->secureBadge()->isVisibleTo(&root()));
    EXPECT_TRUE(host->secureBadge()->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QSize full = host->secureBadge()->sizeHint();
    state->overlaySettings().overlayScale = 0.5;
    state->secureInputLock = SecureInputLock {SecureInputLock::Source::field, QString("Keyring")};
    settle();
    EXPECT_TRUE(host->secureBadge()->title().contains("Keyring"));
    EXPECT_LT(host->secureBadge()->sizeHint().height(), full.height());
}

TEST_F(OverlayChromeWidgets, RowPillsOpenTheirPickersAndGearsOpenTheSettings)
{
    QList<QuickPicker> opened;
    host->quickControls()->pickerOpener = [&](QuickPicker kind, QRect anchor, auto) {
        opened << kind;
        EXPECT_FALSE(anchor.isEmpty());
    };
    setHovering(true);
    QuickControlsRow *row = host->quickControls();
    EXPECT_TRUE(row->isVisibleTo(&root()));
    ASSERT_EQ(row->pills().size(), 7); // the hands mode

    struct Case {
        Kind kind;
        QuickPicker picker;
    };
    const Case cases[] = {
        {Kind::autoHide, QuickPicker::AutoHide},
        {Kind::appearance, QuickPicker::Appearance},
        {Kind::hands, QuickPicker::Hands},
        {Kind::field, QuickPicker::AppearanceField},
        {Kind::placement, QuickPicker::Placement},
        {Kind::speed, QuickPicker::Speed},
    };
    for (const Case &c : cases) {
        opened.clear();
        HoverPill *pill = row->pill(c.kind);
        ASSERT_NE(pill, nullptr);
        click(pill, QPointF(4, pill->height() / 2.0));
        EXPECT_EQ(opened, QList<QuickPicker> {c.picker}) << int(c.kind);
    }

    // The gear of a hovered pill opens the settings at the pill's place.
    HoverPill *appearance = row->pill(Kind::appearance);
    hover(appearance, true);
    ASSERT_TRUE(appearance->showsGear());
    click(appearance, appearance->gearRect().center());
    EXPECT_EQ(state->pendingSettingsScroll(),
        (SettingsDeepLink {"anchor:tastaturutseende", "visibility"}));
    EXPECT_TRUE(state->showSettingsPanel());
    // The practice pill has no gear and asks for the hub.
    HoverPill *practice = row->pill(Kind::practice);
    hover(practice, true);
    EXPECT_FALSE(practice->showsGear());
    clickCentre(practice);
    EXPECT_EQ(postedNames(), QStringList {"practiceHubRequested"});
}

TEST_F(OverlayChromeWidgets, APillKnowsWhenItsPickerClosesAndOnlyASwitchHoldsTheOverlay)
{
    setHovering(true);
    QuickControlsRow *row = host->quickControls();
    HoverPill *hands = row->pill(Kind::hands);
    HoverPill *speed = row->pill(Kind::speed);
    ASSERT_TRUE(hands && speed);

    click(hands, QPointF(4, hands->height() / 2.0));
    QApplication::processEvents();
    ASSERT_TRUE(QuickPickers::isOpen());
    EXPECT_TRUE(hands->pickerOpen());
    EXPECT_TRUE(state->hoverPickerOpen());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(QuickPickers::openPicker(), &escape);
    QApplication::processEvents();
    EXPECT_FALSE(QuickPickers::isOpen());
    EXPECT_FALSE(hands->pickerOpen());
    EXPECT_FALSE(state->hoverPickerOpen());

    // The speed picker replaces an open switch picker and lets the overlay go.
    click(hands, QPointF(4, hands->height() / 2.0));
    click(speed, QPointF(4, speed->height() / 2.0));
    QApplication::processEvents();
    ASSERT_TRUE(QuickPickers::isOpen());
    EXPECT_FALSE(hands->pickerOpen());
    EXPECT_TRUE(speed->pickerOpen());
    EXPECT_FALSE(state->hoverPickerOpen());
    QuickPickers::closeAll();
    QApplication::processEvents();
    EXPECT_FALSE(speed->pickerOpen());

    // Reopening the same pill's picker leaves the pill marked open.
    click(hands, QPointF(4, hands->height() / 2.0));
    click(hands, QPointF(4, hands->height() / 2.0));
    QApplication::processEvents();
    EXPECT_TRUE(hands->pickerOpen());
    EXPECT_TRUE(state->hoverPickerOpen());
}

TEST_F(OverlayChromeWidgets, SpeedPillTooltipsFollowThePointer)
{
    setHovering(true);
    auto *speed = static_cast<CpmPill *>(host->quickControls()->pill(Kind::speed));
    ASSERT_NE(speed, nullptr);
    const double s = host->quickControls()->scale();
    const auto tipAt = [speed](QPointF at) {
        QMouseEvent move(QEvent::MouseMove, at, speed->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        QApplication::sendEvent(speed, &move);
        return speed->toolTip();
    };
    hover(speed, true);
    ASSERT_TRUE(speed->showsGear());
    struct Case {
        const char *where;
        QPointF at;
        QString tip;
    };
    const Case cases[] = {
        {"speed", QPointF(12, 6) * s, L10n::text("help.toggleUnit")},
        {"pin", QPointF(speed->pinRect().center().x(), speed->pinRect().top() + 2) * s,
            L10n::text("help.pinCpm")},
        {"gear", speed->gearRect().center(),
            L10n::shared().format(
                QStringLiteral("pill.openSettingsFor"), {L10n::text("stats.wpm")})},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tipAt(c.at), c.tip) << c.where;
    EXPECT_NE(L10n::text("help.toggleUnit"), L10n::text("help.pinCpm"));
}

TEST_F(OverlayChromeWidgets, RowFollowsTheStateAndKeepsItsPlaceWhenHidden)
{
    state->overlaySettings().currentMode = DisplayMode::colorsOnly;
    setHovering(true);
    QuickControlsRow *row = host->quickControls();
    EXPECT_EQ(row->pills().size(), 6);
    const QRectF region = root().pointerRegions().value("quickControls");
    const QSize fitting = root().sizeHint();
    setHovering(false);
    EXPECT_FALSE(row->isVisibleTo(&root()));
    EXPECT_EQ(root().pointerRegions().value("quickControls"), region);
    EXPECT_EQ(root().sizeHint(), fitting);

    // The shortcuts-only switch turns the mode off and becomes the auto-hide switch.
    state->shortcutSettings().shortcutsOnlyMode = true;
    setHovering(true);
    HoverPill *first = row->pills().front();
    EXPECT_EQ(first->item().kind, Kind::shortcutsOnly);
    clickCentre(first);
    settle();
    EXPECT_FALSE(state->shortcutSettings().shortcutsOnlyMode());
    EXPECT_EQ(row->pills().front()->item().kind, Kind::autoHide);

    // The pill's fill for its states.
    const Color tint(0.25, 0.78, 0.45);
    EXPECT_EQ(HoverPill::fillFor(false, true, tint), Color::gray(0.42));
    EXPECT_EQ(HoverPill::fillFor(false, false, tint), Color::gray(0, 0.6));
    EXPECT_EQ(HoverPill::fillFor(true, false, tint), tint.withAlpha(0.85));

    // The row draws at the keyboard's scale, never below 0.45.
    state->overlaySettings().overlayScale = 0.3;
    settle();
    EXPECT_NEAR(row->scale(), 0.45, 0.01);
}

TEST_F(OverlayChromeWidgets, SpeedPillPinsTheMeter)
{
    setHovering(true);
    auto *speed = static_cast<CpmPill *>(host->quickControls()->pill(Kind::speed));
    ASSERT_NE(speed, nullptr);
    EXPECT_FALSE(host->meter()->isVisibleTo(&root()));
    const double s = host->quickControls()->scale();
    click(speed, speed->pinRect().center() * s);
    settle();
    EXPECT_TRUE(state->counterSettings().cpmPinned());
    EXPECT_TRUE(host->meter()->isVisibleTo(&root()));
    EXPECT_EQ(host->meter()->liveNumber(), "\u2013");
    EXPECT_FALSE(state->hoverPickerOpen()); // the speed pill never holds the overlay
    click(speed, speed->pinRect().center() * s);
    EXPECT_FALSE(state->counterSettings().cpmPinned());
}

namespace {

// Counts the paints a widget gets.
class MeterPaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// The meters tick once a second for 10 s after typing, but only while a speed figure is on
// screen, and a tick repaints only when a figure it shows has changed.
TEST_F(OverlayChromeWidgets, TheSpeedTickerRunsWhileASpeedShowsAndRepaintsOnlyChanges)
{
    ASSERT_TRUE(state->metersTicking());
    EXPECT_FALSE(host->isTicking()) << "no speed on screen";
    setHovering(true);
    EXPECT_TRUE(host->isTicking()) << "the row's speed pill shows";
    setHovering(false);
    EXPECT_FALSE(host->isTicking());
    state->counterSettings().cpmPinned = true;
    settle();
    EXPECT_TRUE(host->isTicking()) << "the pinned meter shows";

    window.show();
    const Date now = h.clock.now();
    state->statistics.recordKeyPress(KeyEvent::make(0, QStringLiteral("a"), {}, now), now);
    settle();
    QApplication::processEvents(); // the last evaluation's own repaint
    MeterPaintCounter counter;
    host->meter()->installEventFilter(&counter);
    host->tick();
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0) << "nothing it shows has changed";
    h.clock.advance(5); // typing has stopped: the live figure dims
    host->tick();
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    host->tick();
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    host->meter()->removeEventFilter(&counter);

    state->metersTicking = false;
    settle();
    EXPECT_FALSE(host->isTicking());
}

TEST_F(OverlayChromeWidgets, ReEvaluatingWithNothingChangedRepaintsNothingAndAChangeItsWidget)
{
    // The hover's fades (the typing bar's tip among them) run on a clock the test moves, so they
    // are over before the watching starts however loaded the machine is.
    double now = FrameClock::shared().now();
    FrameClock::shared().setTimeSource([&now] { return now; });
    const auto realClock = qScopeGuard([] { FrameClock::shared().setTimeSource(nullptr); });
    // No caret, so no blink repaints while we watch.
    state->inputSettings().typingBarMode = TypingBarMode::overlayOnKeyboard;
    window.show();
    QApplication::processEvents();
    setHovering(true);
    auto *speed = static_cast<CpmPill *>(host->quickControls()->pill(Kind::speed));
    ASSERT_NE(speed, nullptr);
    for (int frame = 0; frame < 600 && FrameClock::shared().activeCount() > 0; ++frame) {
        now += 1.0 / 60;
        FrameClock::shared().advanceFrame();
    }
    ASSERT_EQ(FrameClock::shared().activeCount(), 0) << "the hover's fades settle";
    QApplication::processEvents();
    ChromePaintLog log(&window);
    const auto flush = [this] {
        settle();
        QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QApplication::processEvents();
    };
    flush();

    struct Case {
        const char *name;
        std::function<void()> change;
        const char *painter; // nullptr: nothing on screen changes
        QWidget *within;
    };
    const Case cases[] = {
        {"the same state evaluated again", [] {}, nullptr, nullptr},
        {"the speed unit",
            [this] {
                state->counterSettings().speedUnit
                    = state->counterSettings().speedUnit() == 0 ? 1 : 0;
            },
            "fingora::CpmPill", host->quickControls()},
        {"the meter's pin", [this] { state->counterSettings().cpmPinned = true; },
            "fingora::CpmPill", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        c.change();
        flush();
        if (!c.painter) {
            EXPECT_TRUE(log.painters.isEmpty()) << log.painters.join(' ').toStdString();
            continue;
        }
        EXPECT_TRUE(log.painters.contains(c.painter)) << log.painters.join(' ').toStdString();
        if (c.within) {
            // The widget's band: it may widen or narrow, but nothing above or below repaints.
            const QRect allowed(0, c.within->mapTo(&window, QPoint()).y(), window.width(), c.within->height());
            EXPECT_TRUE(allowed.contains(log.area.boundingRect())) << log.painters.join(' ').toStdString();
        }
    }
}

TEST_F(OverlayChromeWidgets, RevealPillLiftsThePanelOnHover)
{
    PointerVisibilityState &pointerState = root().panel().pointerVisibility();
    pointerState.controlsNeedReveal = true;
    setHovering(true);
    ASSERT_TRUE(host->revealPill()->isVisibleTo(&root()));
    EXPECT_TRUE(hasRegion("revealControls"));
    hover(host->revealChip(), true);
    EXPECT_EQ(reveals, 1);
    clickCentre(host->revealChip());
    EXPECT_EQ(reveals, 2) << host->revealChip()->width() << "x" << host->revealChip()->height();
    pointerState.controlsRevealed = true;
    settle();
    EXPECT_FALSE(host->revealPill()->isVisibleTo(&root()));
    EXPECT_FALSE(hasRegion("revealControls"));
}

TEST_F(OverlayChromeWidgets, BannersComeWithTheirRegionsAndRemedies)
{
    OverlayBanners *b = host->banners();
    EXPECT_FALSE(b->permissionBanner()->isVisibleTo(&root()));
    EXPECT_FALSE(hasRegion("permissionControl"));

    const QRect keyboardBefore = root().keyboardStack()->geometry();
    const QRectF frameBefore = window.panel().frame();
    state->accessibilityGranted = false;
    settle();
    EXPECT_TRUE(hasRegion("permissionControl"));
    // It lasts until the user acts: it sits above the keys instead of over their legends, and
    // the window grows upward for it, leaving the keyboard where it was on the screen.
    const QRect banner(
        b->permissionBanner()->mapTo(&root(), QPoint()), b->permissionBanner()->size());
    const QRect keyboard = root().keyboardStack()->geometry();
    EXPECT_LE(banner.bottom() + 1 - keyboard.top(), 6) << "only its shadow lies on the rim";
    EXPECT_EQ(keyboard.size(), keyboardBefore.size());
    EXPECT_DOUBLE_EQ(window.panel().frame().y(), frameBefore.y());
    clickCentre(b->permissionButton());
    EXPECT_EQ(postedNames(), QStringList {"permissionPrimerRequested"});

    // Escape hint: shown, but it takes no clicks.
    state->showEscapeHint = true;
    settle();
    EXPECT_TRUE(b->escapeHint()->isVisibleTo(&root()));
    EXPECT_TRUE(b->escapeHint()->testAttribute(Qt::WA_TransparentForMouseEvents));

    // The excluded-app banner wins over the field-click banner; show-always drops every entry.
    state->fieldClickBannerVisible = true;
    settle();
    EXPECT_TRUE(hasRegion("fieldClickControl"));
    const ExcludedApp editor {"org.gnome.editor", "Editor"};
    state->overlaySettings().excludedApps
        = QList<ExcludedApp> {editor, {"org.other", "Other"}, editor};
    state->excludedAppBanner = editor;
    settle();
    EXPECT_TRUE(hasRegion("excludedAppControl"));
    EXPECT_FALSE(hasRegion("fieldClickControl"));
    clickCentre(b->showAlwaysButton());
    EXPECT_EQ(
        state->overlaySettings().excludedApps(), (QList<ExcludedApp> {{"org.other", "Other"}}));

    state->excludedAppBanner = std::nullopt;
    settle();
    clickCentre(b->turnOffButton());
    EXPECT_FALSE(state->overlaySettings().showOnFieldClick());
}

namespace {

// The banners' centring and the controls' animations, on a clock the test moves.
class OverlayChromeMotion : public OverlayChromeWidgets {
protected:
    OverlayChromeMotion()
    {
        FrameClock::shared().setTimeSource([this] { return now; });
    }
    ~OverlayChromeMotion() override { FrameClock::shared().setTimeSource(nullptr); }

    // Runs frames for `seconds` of animation time.
    void run(double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            now += 1.0 / 60;
            FrameClock::shared().advanceFrame();
        }
        QApplication::processEvents();
    }
    // Nothing moves any more: the frame clock has stopped.
    void expectClockStopped(int line = __builtin_LINE())
    {
        SCOPED_TRACE(line);
        EXPECT_EQ(FrameClock::shared().activeCount(), 0);
        EXPECT_FALSE(FrameClock::shared().isRunning());
    }
    void expectCentred(QWidget *layer, QWidget *capsule, const QString &what)
    {
        SCOPED_TRACE(what.toStdString());
        const QRect stack = root().keyboardStack()->rect();
        EXPECT_NEAR(layer->geometry().center().x(), stack.center().x(), 1);
        // The layer holds its capsule whole.
        EXPECT_GE(layer->width(), capsule->sizeHint().width());
        EXPECT_TRUE(layer->rect().contains(capsule->geometry()));
    }

    double now = 5000;
};

TEST_F(OverlayChromeMotion, BannersStayCentredWhenTheirTextChangesWhileHidden)
{
    OverlayBanners *b = host->banners();
    QWidget *excludedCapsule = b->excludedAppBanner()->findChild<BannerCapsule *>();
    ASSERT_NE(excludedCapsule, nullptr);
    // Each name is set while the banner is hidden, then shown on one evaluation.
    for (const QString &name :
        {QString("Ed"), QString("A Much Longer Application Name"), QString("Ed")}) {
        state->excludedAppBanner = std::nullopt;
        settle();
        ASSERT_FALSE(b->excludedAppBanner()->isVisibleTo(&root()));
        state->excludedAppBanner = ExcludedApp {"org.example." + name, name};
        root().evaluate();
        expectCentred(b->excludedAppBanner(), excludedCapsule, name);
    }

    state->excludedAppBanner = std::nullopt;
    state->hoverTipsArmed = true;
    QWidget *tipCapsule = b->hoverTip()->findChild<BannerCapsule *>();
    for (auto kind : {AppState::HoverTipKind::hands, AppState::HoverTipKind::placement}) {
        h.clock.advance(5); // the last tip is over
        settle();
        run(1);
        ASSERT_FALSE(b->hoverTip()->isVisibleTo(&root()));
        state->showHoverTip(kind);
        root().evaluate();
        run(1);
        expectCentred(b->hoverTip(), tipCapsule, QString::number(int(kind)));
    }
}

TEST_F(OverlayChromeMotion, BannersSlideInFromTheTopEdgeAndLeaveWithoutTakingClicks)
{
    OverlayBanners *b = host->banners();
    struct Case {
        const char *name;
        QWidget *layer;
        LayerTransition *transition;
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"field click", b->fieldClickBanner(), b->fieldClickTransition(),
            [this](bool on) { state->fieldClickBannerVisible = on; }},
        {"hover tip", b->hoverTip(), b->hoverTipTransition(),
            [this](bool on) {
                state->hoverTipsArmed = true;
                if (on)
                    state->showHoverTip(AppState::HoverTipKind::hands);
                else
                    h.clock.advance(5);
            }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.set(true);
        settle();
        ASSERT_TRUE(c.layer->isVisibleTo(&root()));
        const int restY = 0;
        // It starts above its place, out of sight, and moves down.
        EXPECT_LT(c.layer->y(), restY);
        run(0.05);
        EXPECT_GT(c.transition->progress(), 0);
        EXPECT_LT(c.transition->progress(), 1);
        run(1.5);
        EXPECT_EQ(c.layer->y(), restY);
        EXPECT_DOUBLE_EQ(c.transition->progress(), 1);
        expectClockStopped();

        c.set(false);
        settle();
        // On its way out it is still drawn but takes no clicks and holds no region.
        EXPECT_TRUE(c.layer->isVisibleTo(&root()));
        EXPECT_TRUE(c.layer->testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_FALSE(hasRegion("fieldClickControl"));
        run(1.5);
        EXPECT_FALSE(c.layer->isVisibleTo(&root()));
        expectClockStopped();
    }
    // Back in, the field-click banner takes clicks again.
    state->fieldClickBannerVisible = true;
    settle();
    EXPECT_TRUE(hasRegion("fieldClickControl"));
}

TEST_F(OverlayChromeMotion, SecureBadgeGrowsAndFadesInAndOutWithTheDimming)
{
    SecureInputBadge *badge = host->secureBadge();
    state->secureInputLock = SecureInputLock {SecureInputLock::Source::system, std::nullopt};
    settle();
    ASSERT_TRUE(badge->isVisibleTo(&root()));
    run(SecureInputBadge::transitionSeconds / 2);
    EXPECT_GT(badge->presence(), 0);
    EXPECT_LT(badge->presence(), 1);
    run(SecureInputBadge::transitionSeconds);
    EXPECT_DOUBLE_EQ(badge->presence(), 1);
    EXPECT_DOUBLE_EQ(root().secureInputDimming()->amount(), 1);
    expectClockStopped();

    state->secureInputLock = std::nullopt;
    settle();
    EXPECT_TRUE(badge->isVisibleTo(&root())); // still fading out
    run(SecureInputBadge::transitionSeconds * 2);
    EXPECT_FALSE(badge->isVisibleTo(&root()));
    EXPECT_DOUBLE_EQ(root().secureInputDimming()->amount(), 0);
    expectClockStopped();
}

TEST_F(OverlayChromeMotion, TheDimmedKeyboardPaintsNothingWhileNothingChanges)
{
    // Every repaint under the dimming desaturates the whole keyboard: a password field focused
    // for minutes must cost no more than an idle keyboard.
    window.show();
    QApplication::processEvents();
    const SecureInputLock locks[] = {
        {SecureInputLock::Source::system, std::nullopt},
        {SecureInputLock::Source::field, QStringLiteral("Keyring")},
    };
    for (const SecureInputLock &lock : locks) {
        SCOPED_TRACE(lock.appName.value_or(QStringLiteral("no name")).toStdString());
        state->secureInputLock = lock;
        settle();
        run(SecureInputBadge::transitionSeconds * 2);
        ASSERT_DOUBLE_EQ(root().secureInputDimming()->amount(), 1);
        expectClockStopped();
        QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QApplication::processEvents();

        ChromePaintLog log(&window);
        for (int turn = 0; turn < 50; ++turn) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        }
        EXPECT_TRUE(log.painters.isEmpty()) << log.painters.join(' ').toStdString();
    }
}

TEST_F(OverlayChromeMotion, PillHoverAndGearEaseInAndOut)
{
    setHovering(true);
    run(1);
    HoverPill *pill = host->quickControls()->pill(Kind::appearance);
    ASSERT_NE(pill, nullptr);
    hover(pill, true);
    run(HoverPill::hoverSeconds / 2);
    EXPECT_GT(pill->hoverAmount(), 0);
    EXPECT_LT(pill->hoverAmount(), 1);
    // The gear takes longer than the fill.
    EXPECT_LT(pill->gearAmount(), pill->hoverAmount());
    run(HoverPill::gearSeconds);
    EXPECT_DOUBLE_EQ(pill->hoverAmount(), 1);
    EXPECT_DOUBLE_EQ(pill->gearAmount(), 1);
    expectClockStopped();
    hover(pill, false);
    EXPECT_FALSE(pill->showsGear()); // the gear takes no click on its way out
    run(HoverPill::gearSeconds + 0.1);
    EXPECT_DOUBLE_EQ(pill->hoverAmount(), 0);
    EXPECT_DOUBLE_EQ(pill->gearAmount(), 0);
    expectClockStopped();

    // The corner's round buttons turn blue, gain a ring and grow to 110 % the same way.
    OverlayIconButton *hide = host->dismissControls()->hideButton();
    hover(hide->chip(), true);
    run(OverlayIconButton::hoverSeconds / 2);
    EXPECT_GT(hide->hoverAmount(), 0);
    EXPECT_LT(hide->hoverAmount(), 1);
    run(OverlayIconButton::hoverSeconds);
    EXPECT_DOUBLE_EQ(hide->chip()->chipStyle().labelScale, 1.1);
    EXPECT_DOUBLE_EQ(hide->chip()->chipStyle().stroke.alpha(), 0.6);
    expectClockStopped();
    hover(hide->chip(), false);
    run(OverlayIconButton::hoverSeconds * 2);
    EXPECT_DOUBLE_EQ(hide->chip()->chipStyle().labelScale, 1.0);
    EXPECT_DOUBLE_EQ(hide->chip()->chipStyle().stroke.alpha(), 0);
    expectClockStopped();

    // The snooze button widens into its labelled capsule and back.
    DismissControls *corner = host->dismissControls();
    const int round = corner->snoozeButton()->width();
    root().setSnoozeHover(true);
    settle();
    run(DismissControls::expandSeconds / 2);
    EXPECT_GT(corner->snoozeButton()->width(), round);
    const int midway = corner->snoozeButton()->width();
    run(DismissControls::expandSeconds);
    EXPECT_GT(corner->snoozeButton()->width(), midway);
    EXPECT_EQ(corner->snoozeButton()->chipStyle().text, L10n::text("overlay.snooze"));
    expectClockStopped();
    root().setSnoozeHover(false);
    settle();
    run(DismissControls::expandSeconds * 2);
    EXPECT_EQ(corner->snoozeButton()->width(), round);
    EXPECT_TRUE(corner->snoozeButton()->chipStyle().text.isEmpty());
    expectClockStopped();
}

TEST_F(OverlayChromeMotion, RowGlidesToItsNewLayoutWhenItsMakeUpChanges)
{
    state->overlaySettings().currentMode = DisplayMode::colorsOnly;
    setHovering(true);
    run(1);
    QuickControlsRow *row = host->quickControls();
    ASSERT_EQ(row->pill(Kind::hands), nullptr);
    HoverPill *speed = row->pill(Kind::speed);
    const int speedX = speed->x();

    // The hands pill joins: it fades in while the pills after it move right.
    state->overlaySettings().currentMode = DisplayMode::handsOverlay;
    settle();
    HoverPill *hands = row->pill(Kind::hands);
    ASSERT_NE(hands, nullptr);
    EXPECT_TRUE(row->isRelayingOut());
    run(QuickControlsRow::relayoutSeconds / 3);
    EXPECT_GT(hands->appearance(), 0);
    EXPECT_LT(hands->appearance(), 1);
    EXPECT_GT(speed->x(), speedX);
    EXPECT_LT(speed->x(), speedX + hands->width() / row->scale());
    run(QuickControlsRow::relayoutSeconds);
    EXPECT_FALSE(row->isRelayingOut());
    EXPECT_DOUBLE_EQ(hands->appearance(), 1);
    const int settledX = speed->x();
    run(1); // the drawn hands settle in too
    expectClockStopped();

    // It leaves: drawn fading where it stood, taking no clicks, then gone.
    QPointer<HoverPill> leaving = hands;
    state->overlaySettings().currentMode = DisplayMode::colorsOnly;
    settle();
    EXPECT_EQ(row->pill(Kind::hands), nullptr);
    ASSERT_FALSE(leaving.isNull());
    EXPECT_TRUE(leaving->testAttribute(Qt::WA_TransparentForMouseEvents));
    run(QuickControlsRow::relayoutSeconds + 0.1);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(leaving.isNull());
    EXPECT_EQ(speed->x(), speedX);
    EXPECT_LT(speed->x(), settledX);
    expectClockStopped();

    // The speed's digits change the row's width without a glide.
    state->counterSettings().speedUnit = state->counterSettings().speedUnit() ? 0 : 1;
    settle();
    EXPECT_FALSE(row->isRelayingOut());
}

} // namespace

} // namespace overlay_chrome_widgets_test

// A chip lying over the keyboard is repainted with every frame of the colour wave under it: it
// is drawn once into a picture and laid down from it until its style or size changes.
TEST(ChromeChipPicture, RepaintsLayDownOnePictureUntilTheStyleChanges)
{
    ChromeChip chip;
    ChipStyle style;
    style.symbol = QStringLiteral("exclamationmark.triangle.fill");
    style.text = QStringLiteral("Permissions missing");
    style.fill = Color(0.95, 0.6, 0.1);
    style.shadow = Color(0, 0, 0, 0.3);
    style.shadowRadius = 6;
    style.shadowOffsetY = 2;
    chip.setChipStyle(style);
    chip.resize(chip.sizeHint());

    // Drawn into its picture or straight onto the widget, the chip looks the same.
    const QImage first = chip.grab().toImage();
    ASSERT_EQ(chip.picturesMade(), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(chip.grab().toImage(), first);
    EXPECT_EQ(chip.picturesMade(), 1) << "a repaint with nothing changed draws nothing";

    style.text = QStringLiteral("Permissions granted");
    chip.setChipStyle(style);
    EXPECT_NE(chip.grab().toImage(), first);
    EXPECT_EQ(chip.picturesMade(), 2);
    chip.resize(chip.size() + QSize(10, 0));
    chip.grab();
    EXPECT_EQ(chip.picturesMade(), 3) << "a new size, a new picture";
}
