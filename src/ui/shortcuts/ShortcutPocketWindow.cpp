#include "ui/shortcuts/ShortcutPocketWindow.h"

#include "model/app/AppState.h"
#include "model/keymodel/L10n.h"
#include "model/renderer/DisplayModeInput.h"
#include "model/shortcuts/ShortcutOverlayPolicy.h"
#include "platform/ports/FrontApplication.h"
#include "platform/ports/PanelWindowSystem.h"
#include "ui/kit/BlurCache.h"
#include "ui/kit/FloatingPanel.h"
#include "ui/kit/FontRoles.h"
#include "ui/kit/SymbolIcons.h"
#include "ui/renderer/DisplayModeWidgets.h"
#include "ui/renderer/MacKeyboardWidget.h"
#include "ui/shortcuts/ToolFocusBar.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace fingora {

namespace {

constexpr double pocketBadgeHeight = 20;
constexpr double pocketBadgePadX = 8;
constexpr double pocketBadgeSpacing = 5;
constexpr double pocketBadgeSymbol = 10;
constexpr double pocketChevronSymbol = 7;
constexpr double pocketBarLeading = 12;
constexpr double pocketBarOverlap = 2;
constexpr double pocketCloseSize = 24;
constexpr double pocketCloseInset = 7;
// Room round the badge and the close button for their outline and shadow.
constexpr double pocketMargin = 3;

QFont pocketBadgeFont()
{
    return FontRoles::font(FontRoles::Role::system, 10, FontWeight::semibold);
}

QString pocketBadgeText()
{
    return L10n::shared().string(QStringLiteral("pocket.badge"));
}

QSizeF pocketBadgeSize()
{
    const double text = QFontMetricsF(pocketBadgeFont()).horizontalAdvance(pocketBadgeText());
    return QSizeF(2 * pocketBadgePadX + pocketBadgeSymbol + pocketBadgeSpacing + text + pocketBadgeSpacing + pocketChevronSymbol,
        pocketBadgeHeight);
}

} // namespace

class ShortcutPocketController::View : public QWidget {
public:
    explicit View(ShortcutPocketController &controller)
        : m_controller(controller)
        , m_state(controller.m_services.state)
        , m_bar(new ToolFocusBar(m_state, controller.m_services.center, this))
        , m_keyboard(new ColorsOnlyWidget(controller.m_services.scheduler, false, this))
    {
        FloatingPanel::configure(*this, false, QStringLiteral("Fingora"));
        const auto later = [this] {
            if (m_refreshPending)
                return;
            m_refreshPending = true;
            // Published values are stored after their change signal.
            QTimer::singleShot(0, this, [this] {
                if (m_refreshPending)
                    refresh();
            });
        };
        m_subscriptions += m_state.objectWillChange.connect(later);
        m_subscriptions += m_state.live.objectWillChange.connect(later);
        refresh();
    }

    bool expanded() const { return m_expanded; }
    // Asked of the state, not of the widget: a panel not yet shown has no visible children.
    bool showsBar() const { return m_expanded && ToolFocusBar::shouldShow(m_state); }
    // On the drawn keyboard's top-left corner, which lies inside the view's margins.
    QRectF closeButton() const
    {
        QPointF corner = m_keyboardOrigin;
        if (const QWidget *drawn = m_keyboard->keyboard())
            corner += drawn->geometry().topLeft();
        return QRectF(corner + QPointF(pocketCloseInset, pocketCloseInset),
            QSizeF(pocketCloseSize, pocketCloseSize));
    }
    void setCloseButton(QWidget *close) { m_close = close; }

    QSize sizeHint() const override
    {
        if (!m_expanded) {
            const QSizeF badge = pocketBadgeSize() + QSizeF(2 * pocketMargin, 2 * pocketMargin);
            return QSize(int(std::ceil(badge.width())), int(std::ceil(badge.height())));
        }
        const QSize bar = showsBar() ? m_bar->sizeHint() : QSize();
        const QSize keys = m_keyboard->sizeHint();
        const int top = bar.isEmpty() ? 0 : bar.height() - int(pocketBarOverlap);
        return QSize(std::max(int(pocketBarLeading) + bar.width(), keys.width()), top + keys.height());
    }

    void refresh()
    {
        m_refreshPending = false;
        // Pinned, or a chord other than Shift alone held.
        const bool expanded = m_state.pocketPinned()
            || ShortcutOverlayPolicy::isShortcutChord(m_state.live.activeModifiers());
        if (m_state.pocketExpanded() != expanded)
            m_state.pocketExpanded = expanded;
        m_expanded = expanded;
        // Hidden, the pocket only keeps its form: it is laid out and drawn when it shows.
        if (!isVisible()) {
            m_stale = true;
            return;
        }
        m_stale = false;
        m_bar->refresh();
        m_keyboard->setInput(DisplayModeInput::from(m_state, m_controller.m_services.layout));
        m_bar->setVisible(showsBar());
        m_keyboard->setVisible(m_expanded);
        const QSize bar = showsBar() ? m_bar->sizeHint() : QSize();
        const int top = bar.isEmpty() ? 0 : bar.height() - int(pocketBarOverlap);
        m_bar->setGeometry(QRect(QPoint(int(pocketBarLeading), 0), bar));
        m_keyboardOrigin = QPointF(0, top);
        m_keyboard->setGeometry(QRect(QPoint(0, top), m_keyboard->sizeHint()));
        m_keyboard->raise();
        m_bar->raise();
        if (m_close) {
            m_close->setVisible(m_expanded);
            m_close->move((closeButton().topLeft() - QPointF(pocketMargin, pocketMargin)).toPoint());
            m_close->raise();
        }
        if (sizeHint() != size() && isVisible())
            m_controller.positionAtAnchor();
        update();
    }

    bool isStale() const { return m_stale; }

protected:
    void showEvent(QShowEvent *event) override
    {
        if (m_stale)
            refresh();
        QWidget::showEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        // Expanded, the children draw everything.
        if (m_expanded)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintBadge(p, QRectF(QPointF(pocketMargin, pocketMargin), pocketBadgeSize()),
            ShortcutPocketController::accent(m_state));
    }

    void paintBadge(QPainter &p, const QRectF &r, const Color &accent)
    {
        QPainterPath capsule;
        capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
        p.fillPath(capsule, QColor::fromRgbF(0, 0, 0, 0.82f));
        p.setPen(QPen(accent.withAlpha(0.55).toQColor(), 1));
        p.drawPath(capsule);
        double x = r.left() + pocketBadgePadX;
        const double mid = r.center().y();
        SymbolIcons::paint(p, QStringLiteral("keyboard"),
            QRectF(x, mid - pocketBadgeSymbol / 2, pocketBadgeSymbol, pocketBadgeSymbol), accent);
        x += pocketBadgeSymbol + pocketBadgeSpacing;
        p.setFont(pocketBadgeFont());
        p.setPen(QColor::fromRgbF(1, 1, 1, 0.92f));
        const double text = QFontMetricsF(pocketBadgeFont()).horizontalAdvance(pocketBadgeText());
        p.drawText(QRectF(x, r.top(), text + 1, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
            pocketBadgeText());
        x += text + pocketBadgeSpacing;
        SymbolIcons::paint(p, QStringLiteral("chevron.up"),
            QRectF(x, mid - pocketChevronSymbol / 2, pocketChevronSymbol, pocketChevronSymbol),
            accent.withAlpha(0.8));
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        if (!m_expanded) {
            m_state.pocketPinned = true;
            return;
        }
        if (closeButton().contains(event->position()))
            m_state.pocketPinned = false;
    }

private:
    ShortcutPocketController &m_controller;
    AppState &m_state;
    ToolFocusBar *m_bar;
    ColorsOnlyWidget *m_keyboard;
    QWidget *m_close = nullptr;
    QPointF m_keyboardOrigin;
    bool m_expanded = false;
    bool m_refreshPending = false;
    bool m_stale = false;
    SubscriptionBag m_subscriptions;
};

namespace {

// The close button on the keyboard's top-left corner: drawn over the keyboard, so a child of
// its own.
class PocketCloseButton : public QWidget {
public:
    PocketCloseButton(AppState &state, QWidget *parent)
        : QWidget(parent)
        , m_state(state)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        resize(int(pocketCloseSize + 2 * pocketMargin), int(pocketCloseSize + 2 * pocketMargin));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const Color accent = ShortcutPocketController::accent(m_state);
        const QRectF circle(pocketMargin, pocketMargin, pocketCloseSize, pocketCloseSize);
        QPainterPath shape;
        shape.addEllipse(circle);
        BlurCache::paint(p, shape, QStringLiteral("pocket-close"), 1.5, Color(0, 0, 0, 0.4),
            QPointF(0, 1));
        p.fillPath(shape, accent.toQColor());
        p.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.6f), 1.2));
        p.drawPath(shape);
        const double glyph = 11;
        SymbolIcons::paint(p, QStringLiteral("xmark"),
            QRectF(circle.center() - QPointF(glyph / 2, glyph / 2), QSizeF(glyph, glyph)),
            accent.readableText());
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        m_state.pocketPinned = false;
    }

private:
    AppState &m_state;
};

} // namespace

ShortcutPocketController::ShortcutPocketController(Services services)
    : m_services(std::move(services))
    , m_followTimer(m_services.scheduler)
{ }

ShortcutPocketController::~ShortcutPocketController()
{
    stopFollow();
    m_subscriptions.clear();
    if (m_view && m_view->testAttribute(Qt::WA_WState_Created))
        m_services.windows.release(m_view->winId());
}

QWidget *ShortcutPocketController::panel() const
{
    return m_view.get();
}

Color ShortcutPocketController::accent(const AppState &state)
{
    const Color blue(0.16, 0.5, 1.0);
    if (const auto &profile = state.activeAppProfile())
        return Color::fromHex(profile->accentHex).value_or(Color(0.0, 0.48, 1.0));
    return blue;
}

bool ShortcutPocketController::buildPanel()
{
    m_view = std::make_unique<View>(*this);
    m_view->setCloseButton(new PocketCloseButton(m_services.state, m_view.get()));
    m_view->refresh();
    std::weak_ptr<int> alive = m_alive;
    m_subscriptions += m_services.state.pocketExpanded.publisher().removeDuplicates().sink(
        [this, alive](const bool &) {
            m_services.scheduler.post([this, alive] {
                if (alive.lock() && m_view)
                    positionAtAnchor();
            });
        });
    return true;
}

QPoint ShortcutPocketController::anchoredOrigin(
    QSize size, QRect reference, double inset, QRect visible)
{
    const double left = reference.x() + inset;
    const double bottom = reference.y() + reference.height() - inset;
    double x = left;
    double b = bottom;
    if (!visible.isEmpty()) {
        const double vLeft = visible.x();
        const double vRight = visible.x() + visible.width();
        const double vTop = visible.y();
        const double vBottom = visible.y() + visible.height();
        x = std::min(std::max(x, vLeft), std::max(vLeft, vRight - size.width()));
        b = std::max(std::min(b, vBottom), std::min(vBottom, vTop + size.height()));
    }
    return QPoint(int(std::lround(x)), int(std::lround(b - size.height())));
}

std::optional<QRect> ShortcutPocketController::largestWindow(const QList<QRect> &frames)
{
    std::optional<QRect> best;
    for (const QRect &f : frames) {
        if (f.width() <= 80 || f.height() <= 80)
            continue;
        const qint64 area = qint64(f.width()) * f.height();
        if (!best || area > qint64(best->width()) * best->height())
            best = f;
    }
    return best;
}

void ShortcutPocketController::positionAtAnchor()
{
    if (!m_view)
        return;
    const QSize size = m_view->sizeHint();
    const auto window = m_services.frontWindowFrame ? m_services.frontWindowFrame() : std::nullopt;
    QScreen *own = m_view->screen() ? m_view->screen() : QGuiApplication::primaryScreen();
    QRect reference;
    double inset = windowInset;
    if (window) {
        reference = *window;
    } else if (own) {
        reference = own->availableGeometry();
        inset = screenInset;
    } else {
        return;
    }
    const QPoint anchorBottomLeft(int(std::lround(reference.x() + inset)),
        int(std::lround(reference.y() + reference.height() - inset)));
    QScreen *target = QGuiApplication::screenAt(anchorBottomLeft + QPoint(1, -1));
    if (!target)
        target = own;
    const QRect visible = target ? target->availableGeometry() : QRect();
    const QPoint origin = anchoredOrigin(size, reference, inset, visible);
    const QRect frame(origin, size);
    const QRect now = m_view->geometry();
    if (std::abs(now.x() - frame.x()) < 1 && std::abs(now.y() - frame.y()) < 1
        && std::abs(now.width() - frame.width()) < 1 && std::abs(now.height() - frame.height()) < 1)
        return;
    m_view->setGeometry(frame);
}

void ShortcutPocketController::startFollow()
{
    stopFollow();
    std::weak_ptr<int> alive = m_alive;
    m_followTimer.start(followInterval, [this, alive] {
        if (alive.lock())
            positionAtAnchor();
    });
    if (m_services.front) {
        m_followApp = m_services.front->onActivated(
            [this, alive](const std::optional<RunningApplication> &) {
                if (alive.lock())
                    positionAtAnchor();
            });
    }
}

void ShortcutPocketController::stopFollow()
{
    m_followTimer.stop();
    m_followApp.cancel();
}

bool ShortcutPocketController::isFollowing() const
{
    return m_followTimer.isActive();
}

void ShortcutPocketController::orderFront()
{
    if (!m_view)
        return;
    m_view->show();
    m_services.windows.setStackingLevel(m_view->winId(), stackingLevel);
    m_services.windows.keepOnTop(m_view->winId(), false);
}

void ShortcutPocketController::orderOut()
{
    if (m_view)
        m_view->hide();
}

} // namespace fingora
