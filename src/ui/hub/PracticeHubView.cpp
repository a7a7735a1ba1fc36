#include "ui/hub/PracticeHubView.h"

#include "model/app/AppState.h"
#include "model/hub/PracticeHubWindowController.h"
#include "model/keymodel/L10n.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "ui/hub/AdaptiveDrillView.h"
#include "ui/hub/ArcadeView.h"
#include "ui/hub/FixedTextView.h"
#include "ui/hub/GameScreen.h"
#include "ui/hub/GradePromotionOverlay.h"
#include "ui/hub/HubChooserView.h"
#include "ui/hub/HubParts.h"
#include "ui/hub/HubRefresh.h"
#include "ui/hub/HubStyle.h"
#include "ui/hub/InsightsView.h"
#include "ui/hub/LadderRootView.h"
#include "ui/hub/SushiBeltView.h"
#include "ui/hub/TimedTestView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace fingora {

namespace {

constexpr double kRadius = 18;

} // namespace

PracticeHubView::PracticeHubView(
    AppState &state, PracticeHubWindowController &controller, Scheduler &scheduler, QWidget *parent)
    : QWidget(parent)
    , m_context {state, controller, scheduler}
{
    setObjectName(QStringLiteral("hubRoot"));
    setAttribute(Qt::WA_TranslucentBackground);
    m_refresh = new DeferredRefresh(this, [this] { sync(); });
    m_refresh->watch(state.objectWillChange);
    m_refresh->watch(state.practice->objectWillChange);
    m_refresh->watch(state.practiceStats->objectWillChange);
    m_refresh->watch(state.skillGrade.objectWillChange);
    m_refresh->watch(state.adaptive.objectWillChange);
    m_refresh->watch(state.fixedText.objectWillChange);
    m_refresh->watch(state.typingTest.objectWillChange);
    m_refresh->watch(state.arcade.objectWillChange);
    m_refresh->watch(state.sushi.objectWillChange);
    m_overlay = new GradePromotionOverlay(m_context, this);
    sync();
}

PracticeHubView::~PracticeHubView() = default;

void PracticeHubView::flush()
{
    m_refresh->flush();
}

QWidget *PracticeHubView::makeScreen(HubExercise exercise)
{
    PracticeHubWindowController *controller = &m_context.controller;
    const auto close = [controller] { controller->setExercise(HubExercise::chooser); };
    switch (exercise) {
    case HubExercise::chooser:
        return new HubChooserView(m_context);
    case HubExercise::ladder:
        return new LadderRootView(m_context);
    case HubExercise::adaptive:
        return new AdaptiveDrillView(m_context, close);
    case HubExercise::arcade:
        return new ArcadeView(m_context, close);
    case HubExercise::sushi:
        return new SushiBeltView(m_context, close);
    case HubExercise::fixedText:
        return new FixedTextView(m_context, close);
    case HubExercise::timed:
        return new TimedTestView(m_context, close);
    case HubExercise::insights:
        return new InsightsView(m_context, close);
    }
    return nullptr;
}

void PracticeHubView::sync()
{
    const HubExercise exercise = m_context.state.hubExercise();
    // Reopening the hub builds its screen anew: what changed while it was closed (a best, a
    // promotion held back for the chooser) shows as on any other arrival.
    const bool open = m_context.state.hubOpen();
    const bool reopened = open && !m_wasOpen;
    m_wasOpen = open;
    const bool swapped = m_shown != exercise || !m_screen || reopened;
    if (swapped) {
        delete m_screen;
        m_shown = exercise;
        m_screen = makeScreen(exercise);
        if (m_screen) {
            m_screen->setParent(this);
            m_screen->setGeometry(rect());
            m_screen->show();
        }
        m_overlay->raise();
    }
    if (m_screen)
        refreshTree(m_screen);
    m_overlay->refresh();
    const int hinted = m_screen ? m_screen->sizeHint().height() : 0;
    const int need = std::min(hinted > 0 ? hinted : int(PracticeHubWindowController::panelHeight),
        int(PracticeHubWindowController::panelHeight));
    if (need != m_need && (swapped || need > m_need)) {
        m_need = need;
        emit neededHeightChanged();
    }
    // A game screen repaints only what moved on it; repainting the card under it on each frame
    // would repaint the whole screen. The card itself changes with the look alone.
    const std::pair look {HubStyle::palette(m_context.state),
        m_context.state.keyboardLookSettings().keyboardTheme() == KeyboardTheme::light};
    if (look != m_painted || !qobject_cast<GameScreen *>(m_screen)) {
        m_painted = look;
        update();
    }
}

void PracticeHubView::resizeEvent(QResizeEvent *)
{
    if (m_screen)
        m_screen->setGeometry(rect());
    m_overlay->setGeometry(rect());
}

void PracticeHubView::paintEvent(QPaintEvent *event)
{
    // The card is drawn once into a picture: the game screens repaint small parts of it on every
    // frame.
    if (m_cardPicture.isNull() || m_cardPicture.deviceIndependentSize() != QSizeF(size())
        || m_cardLook != m_painted) {
        m_cardLook = m_painted;
        const qreal ratio = devicePixelRatioF();
        m_cardPicture = QPixmap((QSizeF(size()) * ratio).toSize());
        m_cardPicture.setDevicePixelRatio(ratio);
        m_cardPicture.fill(Qt::transparent);
        QPainter p(&m_cardPicture);
        paintCard(p);
    }
    QPainter p(this);
    HubStyle::copyPicture(p, m_cardPicture, event->region());
}

void PracticeHubView::paintCard(QPainter &p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath card;
    card.addRoundedRect(r, kRadius, kRadius);
    const bool light
        = m_context.state.keyboardLookSettings().keyboardTheme() == KeyboardTheme::light;
    p.fillPath(card, light ? Qt::white : Qt::black);
    const CounterPalette palette = HubStyle::palette(m_context.state);
    const auto surface = palette.surfaceStyle();
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, HubStyle::q(surface.top));
    fill.setColorAt(1, HubStyle::q(surface.bottom));
    p.fillPath(card, fill);
    // The border, 2.5 points inside the edge, from faint white at the top to the accent.
    QLinearGradient border(r.topLeft(), r.bottomLeft());
    border.setColorAt(0, QColor::fromRgbF(1, 1, 1, light ? 0 : 0.25));
    border.setColorAt(1, HubStyle::q(palette.accent));
    p.setClipPath(card);
    p.setPen(QPen(QBrush(border), 5));
    p.drawPath(card);
}

} // namespace fingora
