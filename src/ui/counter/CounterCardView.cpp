#include "ui/counter/CounterCardView.h"

#include "model/app/AppState.h"
#include "model/app/CommandNotifications.h"
#include "model/counter/CounterFigures.h"
#include "model/counter/CounterPalette.h"
#include "model/counter/CounterSettings.h"
#include "model/keymodel/L10n.h"
#include "model/keymodel/PerformanceProfile.h"
#include "platform/ports/Clipboard.h"
#include "ui/counter/CounterViews.h"
#include "ui/hub/HubRefresh.h"
#include "ui/kit/FrameClock.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace fingora {

namespace {

QString cardText(const char *key)
{
    return L10n::shared().string(QString::fromLatin1(key));
}

struct SnoozeOption {
    const char *label;
    int minutes;
    const char *icon;
};

constexpr SnoozeOption kSnoozeOptions[] = {
    {"menu.snooze.min1", 1, "clock"},
    {"menu.snooze.min10", 10, "clock"},
    {"menu.snooze.min30", 30, "clock"},
    {"menu.snooze.hour1", 60, "clock"},
    {"menu.snooze.tomorrow", -1, "moon.stars"},
};

constexpr int kDurations[] = {15, 30, 60, 180};

// At most this many bytes of the colour turn's pictures are kept (about half a cycle of the
// expanded card at one device pixel a point).
constexpr double cyclePictureBudget = 8.0 * 1024 * 1024;

Scene::Shape counterCapsule(const Color &fill)
{
    Scene::Shape s;
    s.radius = 99;
    s.top = fill;
    return s;
}

} // namespace

CounterCardView::CounterCardView(AppState &state, NotificationCenter &notifications, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_test(state.typingTest)
    , m_notifications(notifications)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    m_refresh = new DeferredRefresh(this, [this] { refreshLater(); });
    m_refresh->watch(state.objectWillChange);
    m_refresh->watch(state.typingTest.objectWillChange);
    m_refresh->watch(state.statistics.objectWillChange);
    m_refresh->watch(PerformanceProfile::shared().objectWillChange);
    m_timeline.setInterval(1000);
    connect(&m_timeline, &QTimer::timeout, this, [this] { refreshLater(); });
    m_cycleTimer.setInterval(int(std::lround(rgbCycleSeconds * 1000 / rgbCycleSteps)));
    connect(&m_cycleTimer, &QTimer::timeout, this, [this] { cycleTick(); });
    refreshNow();
}

CounterCardView::~CounterCardView() = default;

void CounterCardView::refreshLater()
{
    // A hidden card is not rebuilt for every key: once, when it shows again.
    if (!isVisible()) {
        m_stale = true;
        m_timeline.stop();
        m_cycleTimer.stop();
        return;
    }
    refreshNow();
}

void CounterCardView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // What changed while hidden, and the clocks a hidden card stopped.
    refreshNow();
}

void CounterCardView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timeline.stop();
    m_cycleTimer.stop();
    m_cyclePictures.clear();
}

// --- Refresh, timeline and the hue cycle ---

void CounterCardView::refreshNow()
{
    m_stale = false;
    m_cyclePictures.clear();
    m_scene = build();
    const QSizeF size = Scene::layout(*m_scene);
    followTimeline();
    update();
    if (size != m_size) {
        m_size = size;
        updateGeometry();
        if (onFittingSizeChanged)
            onFittingSizeChanged();
    }
}

QSizeF CounterCardView::fittingSize()
{
    SceneRef scene = build();
    return Scene::layout(*scene);
}

QSize CounterCardView::sizeHint() const
{
    return QSize(int(std::ceil(m_size.width())), int(std::ceil(m_size.height())));
}

void CounterCardView::followTimeline()
{
    // While typing is noted the clock-dependent figures (typing dot, periods) stay current;
    // an idle or hidden counter does no periodic work.
    if (m_state.metersTicking() && isVisible()) {
        if (!m_timeline.isActive())
            m_timeline.start();
    } else {
        m_timeline.stop();
    }
}

void CounterCardView::followCycle(bool animates)
{
    const PerformanceProfile &perf = PerformanceProfile::shared();
    const bool cycle
        = animates && isVisible() && !perf.reduceMotion()() && !perf.counterOccluded();
    if (cycle && !m_cycleTimer.isActive()) {
        // Starts from 0 degrees each time the cycle comes back.
        m_cycleStart = FrameClock::shared().now();
        m_shownStep = 0;
        m_cyclePictures.clear();
        m_cycleTimer.start();
    } else if (!cycle && m_cycleTimer.isActive()) {
        m_cycleTimer.stop();
        m_cyclePictures.clear();
    }
}

int CounterCardView::cycleStep() const
{
    const double t = std::max(0.0, FrameClock::shared().now() - m_cycleStart);
    return int(std::floor(t / rgbCycleSeconds * rgbCycleSteps)) % rgbCycleSteps;
}

void CounterCardView::cycleTick()
{
    const int step = cycleStep();
    if (step != m_shownStep)
        update();
}

double CounterCardView::hueDegrees() const
{
    if (!m_cycleTimer.isActive())
        return 0;
    return 360.0 * cycleStep() / rgbCycleSteps;
}

// --- Building ---

SceneRef CounterCardView::build()
{
    CounterPalette p = CounterPalette::make(m_state.resolvedCounterLook());
    followCycle(p.animatesRGB);
    if (m_cycleTimer.isActive())
        p = CounterViews::hueTurned(p, hueDegrees());
    const bool typing = m_state.statistics.isTypingNow();
    SceneRef root
        = m_state.counterSettings().counterCollapsed() ? chip(p, typing) : cardShell(p, typing);
    return root;
}

SceneRef CounterCardView::cardShell(const CounterPalette &p, bool typing)
{
    SceneRef content;
    switch (m_state.counterSettings().counterTab()) {
    case 2:
        content = Scene::padded(timeView(p), 0, 2);
        break;
    case 1:
        content = testView(p);
        break;
    default:
        content = speedView(p, typing);
        break;
    }
    std::vector<SceneRef> parts {header(p), content};
    if (m_state.counterMenuOpen())
        parts.push_back(snoozeMenu(p));
    auto inner = Scene::fixedWidth(Scene::padded(Scene::column(6, parts), QMarginsF(14, 8, 14, 10)), cardWidth);
    const CounterPalette::SurfaceStyle surface = p.surfaceStyle();
    Scene::Shape shape;
    shape.radius = 13;
    shape.top = surface.top;
    shape.bottom = surface.bottom;
    shape.stroke = p.stroke;
    return Scene::padded(Scene::background(inner, shape), outerMargin, outerMargin);
}

SceneRef CounterCardView::header(const CounterPalette &p)
{
    const bool menuOpen = m_state.counterMenuOpen();
    return Scene::row(3, Scene::RowAlignment::center,
        {tabButton(p, cardText("tab.speed"), 0), tabButton(p, cardText("tab.test"), 1),
            tabButton(p, cardText("tab.time"), 2), Scene::spacer(8),
            headerIcon(p, QStringLiteral("gearshape.fill"), cardText("common.settings"),
                [this] { openCounterSettings(); }, QStringLiteral("settings")),
            headerIcon(p, menuOpen ? QStringLiteral("chevron.up") : QStringLiteral("xmark"),
                cardText("counter.hide"), [this] { m_state.counterMenuOpen = !m_state.counterMenuOpen(); },
                QStringLiteral("hideMenu")),
            chevron(p)});
}

SceneRef CounterCardView::tabButton(const CounterPalette &p, const QString &title, qint64 tab)
{
    const bool selected = m_state.counterSettings().counterTab() == tab;
    auto label = Scene::text(title, CounterFonts::label(9), selected ? p.tabActiveText : p.tabInactiveText);
    auto pill = Scene::background(Scene::padded(label, 9, 2),
        counterCapsule(selected ? p.tabActiveSurface : p.tabInactiveSurface));
    return Scene::tagged(Scene::button(pill,
                             [this, tab] {
                                 m_state.counterSettings().counterTab = tab;
                                 m_state.saveSettingsDebounced();
                             }),
        QStringLiteral("tab%1%2").arg(tab).arg(selected ? QStringLiteral(":selected") : QString()));
}

SceneRef CounterCardView::headerIcon(const CounterPalette &p, const QString &name,
    const QString &help, std::function<void()> action, const QString &tag)
{
    return Scene::tagged(Scene::button(Scene::symbol(name, 9, p.textTertiary, QSizeF(14, 14)), std::move(action), help),
        tag + QLatin1Char(':') + name);
}

SceneRef CounterCardView::chevron(const CounterPalette &p)
{
    const QString name = m_state.counterSettings().counterCollapsed()
        ? QStringLiteral("chevron.down")
        : QStringLiteral("chevron.up");
    return headerIcon(p, name, {}, [this] { toggleCollapsed(); }, QStringLiteral("collapse"));
}

SceneRef CounterCardView::snoozeMenu(const CounterPalette &p)
{
    const auto rule = [&p] { return Scene::padded(Scene::hairline(0.5, p.divider), 0, 3); };
    std::vector<SceneRef> rows {rule()};
    for (const SnoozeOption &o : kSnoozeOptions) {
        const int minutes = o.minutes;
        const QString key = QString::fromLatin1(o.label);
        rows.push_back(CounterViews::menuRow(p, QString::fromLatin1(o.icon), cardText(o.label),
            [this, minutes] {
                m_state.counterMenuOpen = false;
                m_notifications.post(CommandNotifications::snoozeCounterRequested, {},
                    {{CommandNotifications::minutesKey, minutes}});
            },
            m_hovered == key, key));
    }
    rows.push_back(rule());
    const QString off = QStringLiteral("counter.turnOff");
    rows.push_back(CounterViews::menuRow(p, QStringLiteral("power"), cardText("counter.turnOff"),
        [this] {
            m_state.counterMenuOpen = false;
            m_notifications.post(CommandNotifications::disableCounterRequested);
        },
        m_hovered == off, off));
    return Scene::column(1, rows);
}

SceneRef CounterCardView::speedView(const CounterPalette &p, bool typing)
{
    const auto display = [this](qint64 cpm) { return m_state.displayValue(cpm); };
    const KeyStatistics &stats = m_state.statistics;
    const QString speed = CounterFigures::speedText(m_state.displaySpeed(stats), typing);
    auto top = Scene::row(8, Scene::RowAlignment::firstBaseline,
        {Scene::circle(7, typing ? p.live : p.idleDot),
            Scene::tagged(Scene::text(speed, CounterFonts::figures(34), p.primaryStyle(), typing ? 1 : 0.78),
                QStringLiteral("speed")),
            Scene::text(m_state.speedUnitLabel(), CounterFonts::label(12), p.textSecondary),
            Scene::text(typing ? cardText("counter.state.now") : cardText("counter.state.avg"), CounterFonts::label(9),
                p.textTertiary),
            Scene::spacer(10),
            Scene::tagged(Scene::text(cardText("counter.best.short") + QLatin1Char(' ')
                           + QString::number(display(stats.bestCPM()())),
                       CounterFonts::label(11), p.record),
                QStringLiteral("best"))});

    const bool wpm = m_state.counterSettings().speedUnit() != 0;
    auto today = Scene::text(cardText("counter.today.short") + QLatin1Char(' ')
            + CounterFigures::countText(display(stats.todayStrokes())),
        CounterFonts::label(11), p.textSecondary);
    today->tooltip = CounterFigures::todayTooltip(stats.todayWords(), wpm);
    std::vector<SceneRef> bottom {
        Scene::text(QString::number(stats.accuracyPercent()) + QLatin1Char('%'), CounterFonts::label(11),
            p.textSecondary),
        Scene::tagged(today, QStringLiteral("today")), Scene::spacer(10)};
    const CounterFigures::Periods periods {m_state.counterSettings().pinnedShow30d(),
        m_state.counterSettings().pinnedShow7d(), m_state.counterSettings().pinnedShow1h(),
        m_state.counterSettings().pinnedShow10m(), m_state.counterSettings().pinnedShow1m()};
    if (const auto line = CounterFigures::periodsLine(stats, periods, display))
        bottom.push_back(Scene::tagged(
            Scene::text(*line, CounterFonts::label(10), {p.textTertiary}, 1, 0.8), QStringLiteral("periods")));
    return Scene::column(6, {top, Scene::hairline(0.5, p.divider), Scene::row(10, Scene::RowAlignment::center, bottom)});
}

SceneRef CounterCardView::timeView(const CounterPalette &p)
{
    const KeyStatistics &stats = m_state.statistics;
    const auto cell = [&p](const QString &caption, double seconds) {
        return Scene::column(1, {Scene::text(caption, CounterFonts::label(8), p.textTertiary),
                             Scene::text(CounterFigures::timeString(seconds), CounterFonts::figures(24),
                                 p.primaryStyle())});
    };
    return Scene::row(18, Scene::RowAlignment::center,
        {cell(cardText("counter.today.short"), stats.todayActiveSeconds()),
            cell(cardText("time.session.short"), stats.sittingActiveSeconds()),
            cell(cardText("stats.period7d.short"), stats.activeSeconds(7)), Scene::spacer(0)});
}

SceneRef CounterCardView::chip(const CounterPalette &p, bool typing)
{
    std::vector<SceneRef> parts {Scene::circle(7, typing ? p.live : p.idleDot)};
    if (m_test.phase().kind == TypingTest::Phase::running) {
        parts.push_back(Scene::tagged(Scene::text(CounterFigures::clockText(m_test.remaining()),
                                   CounterFonts::figures(20), p.primaryStyle()),
            QStringLiteral("clock")));
        parts.push_back(Scene::tagged(Scene::text(QString::number(m_state.displayValue(m_test.liveCPM())),
                                   CounterFonts::label(10), p.live),
            QStringLiteral("live")));
    } else {
        const QString speed
            = CounterFigures::speedText(m_state.displaySpeed(m_state.statistics), typing);
        parts.push_back(Scene::minWidthTrailing(
            Scene::tagged(Scene::text(speed, CounterFonts::figures(20), p.primaryStyle(), typing ? 1 : 0.78),
                QStringLiteral("speed")),
            24));
        parts.push_back(Scene::text(m_state.speedUnitLabel(), CounterFonts::label(10), p.textSecondary));
    }
    parts.push_back(chevron(p));
    const CounterPalette::SurfaceStyle surface = p.surfaceStyle();
    Scene::Shape shape;
    shape.radius = 99;
    shape.top = surface.top;
    shape.bottom = surface.bottom;
    shape.stroke = p.stroke;
    return Scene::padded(Scene::background(Scene::padded(Scene::row(6, Scene::RowAlignment::firstBaseline, parts), 11, 6), shape),
        outerMargin, outerMargin);
}

SceneRef CounterCardView::resultButton(
    const CounterPalette &p, const QString &title, std::function<void()> action)
{
    return Scene::tagged(Scene::button(Scene::background(Scene::padded(Scene::text(title, CounterFonts::label(9), p.textSecondary), 9, 3),
                             counterCapsule(p.tabInactiveSurface)),
                      std::move(action)),
        title);
}

SceneRef CounterCardView::testView(const CounterPalette &p)
{
    TypingTest &test = m_test;
    const auto display = [this](qint64 cpm) { return m_state.displayValue(cpm); };
    const TypingTest::Phase phase = test.phase();
    switch (phase.kind) {
    case TypingTest::Phase::idle: {
        std::vector<SceneRef> chips;
        for (int d : kDurations) {
            const bool selected = test.durationSec() == d;
            Scene::Shape shape;
            shape.radius = 6;
            shape.top = selected ? p.accent : p.tabInactiveSurface;
            auto label = Scene::text(CounterFigures::chipDuration(d), CounterFonts::label(10),
                selected ? p.accentText : p.textSecondary);
            chips.push_back(Scene::tagged(Scene::button(Scene::background(Scene::padded(label, 8, 3), shape),
                                       [this, d] {
                                           m_test.durationSec = d;
                                           m_state.saveSettingsDebounced();
                                       }),
                QStringLiteral("duration%1%2").arg(d).arg(selected ? QStringLiteral(":selected")
                                                                   : QString())));
        }
        auto start = Scene::tagged(
            Scene::button(Scene::background(Scene::padded(Scene::row(5, Scene::RowAlignment::center,
                                          {Scene::symbol(QStringLiteral("play.fill"), 9, p.accentText),
                                              Scene::text(cardText("test.start"), CounterFonts::label(11),
                                                  p.accentText)}),
                                   13, 5),
                       counterCapsule(p.accent)),
                [this] { m_test.start(); }),
            QStringLiteral("start"));
        auto best = Scene::tagged(Scene::text(CounterFigures::testBest(m_state.defaults(), test.durationSec(), display),
                               CounterFonts::label(11), p.record),
            QStringLiteral("testBest"));
        return Scene::column(8, {Scene::row(5, Scene::RowAlignment::center, chips),
                             Scene::row(8, Scene::RowAlignment::center, {start, Scene::spacer(), best})});
    }
    case TypingTest::Phase::countdown:
        return Scene::row(0, Scene::RowAlignment::center,
            {Scene::spacer(), Scene::tagged(Scene::text(QString::number(phase.count), CounterFonts::figures(44),
                                  p.primaryStyle()),
                           QStringLiteral("countdown")),
                Scene::spacer()});
    case TypingTest::Phase::running:
        return Scene::column(3,
            {Scene::row(8, Scene::RowAlignment::firstBaseline,
                 {Scene::tagged(Scene::text(CounterFigures::clockText(test.remaining()), CounterFonts::figures(38),
                             p.primaryStyle()),
                      QStringLiteral("clock")),
                     Scene::spacer(),
                     Scene::tagged(Scene::text(QString::number(display(test.liveCPM())) + QLatin1Char(' ')
                                    + m_state.speedUnitLabel(),
                                CounterFonts::label(12), p.live),
                         QStringLiteral("live"))}),
                Scene::row(8, Scene::RowAlignment::center,
                    {Scene::spacer(), Scene::tagged(Scene::button(Scene::text(cardText("test.cancel"), CounterFonts::label(9),
                                                 p.textTertiary),
                                          [this] { m_test.cancel(); }),
                                   QStringLiteral("cancel"))})});
    case TypingTest::Phase::finished:
        break;
    }
    // The rank of the script the test was typed in, whatever the input source is now.
    const TestRank rank = TestRanks::forCPM(test.resultCPM(), test.resultScript());
    auto title = test.isNewRecord()
        ? Scene::text(QStringLiteral("\u2605 ") + cardText("test.newRecord"), CounterFonts::label(9), p.record)
        : Scene::text(cardText("test.result"), CounterFonts::label(9), p.textTertiary);
    auto value = Scene::row(8, Scene::RowAlignment::firstBaseline,
        {Scene::tagged(Scene::text(QString::number(display(test.resultCPM())), CounterFonts::figures(34),
                    p.primaryStyle()),
             QStringLiteral("result")),
            Scene::text(m_state.speedUnitLabel(), CounterFonts::label(12), p.textSecondary), Scene::spacer()});
    auto details = Scene::tagged(Scene::text(CounterFigures::resultDetails(test.resultAccuracy(),
                                   test.resultPeakCPM(), test.previousBestCPM(), display),
                              CounterFonts::label(9), p.textTertiary),
        QStringLiteral("details"));
    auto buttons = Scene::row(7, Scene::RowAlignment::center,
        {resultButton(p, cardText("test.copy"), [this] { copyResult(); }),
            resultButton(p, cardText("test.copyImage"), [this] { copyResultImage(); }),
            resultButton(p, cardText("test.again"), [this] { m_test.start(); }),
            resultButton(p, QStringLiteral("OK"), [this] { m_test.reset(); })});
    return Scene::column(5,
        {Scene::row(6, Scene::RowAlignment::center, {title, Scene::spacer(8), CounterViews::rankBadge(p, rank)}), value,
            details, buttons});
}

// --- Actions ---

void CounterCardView::toggleCollapsed()
{
    m_state.counterSettings().counterCollapsed = !m_state.counterSettings().counterCollapsed();
    m_state.counterMenuOpen = false;
    m_state.saveSettingsDebounced();
}

void CounterCardView::openCounterSettings()
{
    m_state.counterMenuOpen = false;
    m_state.pendingSettingsScroll
        = SettingsDeepLink {QStringLiteral("anchor:teller"), QStringLiteral("speedometer")};
    m_state.showSettingsPanel = true;
}

void CounterCardView::copyResult()
{
    const AppState *s = &m_state;
    m_state.clipboard().setText(m_test.shareText(
        m_state.speedUnitLabel(), [s](int cpm) { return int(s->displayValue(cpm)); }));
}

void CounterCardView::copyResultImage()
{
    TestShareCard card;
    card.value = int(m_state.displayValue(m_test.resultCPM()));
    card.unit = m_state.speedUnitLabel();
    card.accuracy = m_test.resultAccuracy();
    card.peak = int(m_state.displayValue(m_test.resultPeakCPM()));
    card.durationSec = m_test.durationSec();
    card.isNewRecord = m_test.isNewRecord();
    card.rank = TestRanks::forCPM(m_test.resultCPM(), m_test.resultScript());
    const QImage image = CounterViews::renderShareCard(card, 2.0);
    if (image.isNull())
        return;
    m_state.clipboard().setImage(image);
}

bool CounterCardView::clickTagged(const QString &tag)
{
    if (!m_scene)
        return false;
    const SceneNode *node = Scene::find(*m_scene, tag);
    if (!node || !node->action)
        return false;
    const auto action = node->action;
    action();
    return true;
}

// --- Pointer ---

void CounterCardView::paintEvent(QPaintEvent *)
{
    if (!m_scene)
        return;
    QPainter painter(this);
    if (!m_cycleTimer.isActive()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        m_scene->paint(painter);
        return;
    }
    // Turning: each step is drawn once into a picture, and every later pass over the same step
    // (the next cycle, a repaint from the window system) copies it.
    const int step = cycleStep();
    m_shownStep = step;
    auto picture = m_cyclePictures.find(step);
    const double ratio = devicePixelRatioF();
    if (picture == m_cyclePictures.end() || picture->second.size() != size() * ratio) {
        SceneRef turned = build();
        Scene::layout(*turned);
        m_scene = turned;
        const double bytes = 4.0 * width() * height() * ratio * ratio;
        if (double(m_cyclePictures.size() + 1) * bytes > cyclePictureBudget) {
            // Steps beyond the budget are drawn afresh each time they come round.
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            turned->paint(painter);
            return;
        }
        QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        turned->paint(p);
        p.end();
        picture = m_cyclePictures.insert_or_assign(step, std::move(image)).first;
    }
    painter.drawImage(QPointF(0, 0), picture->second);
}

void CounterCardView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_scene && Scene::buttonAt(*m_scene, event->position()))
        return;
    m_dragStartPointer = event->globalPosition();
    m_dragStartWindow = window()->pos();
}

void CounterCardView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragStartPointer && (event->buttons() & Qt::LeftButton)) {
        const QPointF delta = event->globalPosition() - *m_dragStartPointer;
        window()->move(m_dragStartWindow + delta.toPoint());
        return;
    }
    const SceneNode *hit = m_scene ? Scene::buttonAt(*m_scene, event->position()) : nullptr;
    const QString hovered = hit ? hit->hoverKey : QString();
    setCursor(hit ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (hovered != m_hovered) {
        m_hovered = hovered;
        refreshNow();
    }
}

void CounterCardView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_dragStartPointer) {
        m_dragStartPointer.reset();
        return;
    }
    const SceneNode *hit = m_scene ? Scene::buttonAt(*m_scene, event->position()) : nullptr;
    if (hit) {
        const auto action = hit->action;
        action();
    }
}

void CounterCardView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Buttons take their own clicks; anywhere else two clicks switch the form.
    if (event->button() == Qt::LeftButton && m_scene
        && !Scene::buttonAt(*m_scene, event->position())) {
        toggleCollapsed();
        return;
    }
    mousePressEvent(event);
}

void CounterCardView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (!m_hovered.isEmpty()) {
        m_hovered.clear();
        refreshNow();
    }
}

bool CounterCardView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && m_scene) {
        auto *help = static_cast<QHelpEvent *>(event);
        QString tip;
        m_scene->visit([&](const SceneNode &n) {
            if (!n.tooltip.isEmpty() && n.frame().contains(help->pos()))
                tip = n.tooltip;
        });
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}

} // namespace fingora
