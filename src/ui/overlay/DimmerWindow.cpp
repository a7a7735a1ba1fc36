#include "ui/overlay/DimmerWindow.h"

#include "model/keymodel/L10n.h"
#include "platform/ports/PanelWindowSystem.h"
#include "ui/kit/BlurCache.h"
#include "ui/kit/FloatingPanel.h"
#include "ui/kit/FontRoles.h"
#include "ui/kit/SymbolIcons.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace fingora {

namespace {

constexpr double pillTop = 18;
constexpr double pillTrailing = 22;
constexpr double pillInsetX = 18;
constexpr double pillInsetY = 11;
constexpr double pillSpacing = 7;
constexpr double symbolSize = 16;
constexpr double textSize = 15;
const QColor exitFill = QColor::fromRgbF(0.9f, 0.32f, 0.38f);

QFont labelFont()
{
    return FontRoles::font(FontRoles::Role::system, textSize, FontWeight::semibold);
}

QString exitText()
{
    return L10n::shared().string(QStringLiteral("practice.exit"));
}

QScreen *screenOf(const QWidget *window)
{
    QScreen *screen = window ? window->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace

QRectF DimmerLayout::exitPill(double width)
{
    const QFontMetricsF metrics(labelFont());
    const double content = symbolSize + pillSpacing + metrics.horizontalAdvance(exitText());
    const double height = std::max(symbolSize, metrics.height()) + 2 * pillInsetY;
    const double w = content + 2 * pillInsetX;
    return QRectF(width - pillTrailing - w, pillTop, w, height);
}

class DimmerWindowController::Window : public QWidget {
public:
    explicit Window(DimmerWindowController &controller, bool bypass)
        : m_controller(controller)
    {
        FloatingPanel::configure(*this, bypass, QStringLiteral("Fingora"));
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor::fromRgbF(0, 0, 0, 0.55f));

        const QRectF pill = DimmerLayout::exitPill(width());
        QPainterPath capsule;
        capsule.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        const QString key = QStringLiteral("dimmer-pill:%1x%2").arg(pill.width()).arg(pill.height());
        BlurCache::paint(p, capsule, key, 5, Color(0, 0, 0, 0.4), QPointF(0, 3));
        p.fillPath(capsule, exitFill);

        QRectF content = pill.adjusted(pillInsetX, pillInsetY, -pillInsetX, -pillInsetY);
        const QRectF symbol(content.left(), content.center().y() - symbolSize / 2, symbolSize,
            symbolSize);
        SymbolIcons::paint(p, QStringLiteral("xmark.circle.fill"), symbol, Color(1, 1, 1, 1));
        content.setLeft(symbol.right() + pillSpacing);
        p.setFont(labelFont());
        p.setPen(Qt::white);
        p.drawText(content, Qt::AlignVCenter | Qt::AlignLeft, exitText());
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        const bool onPill = DimmerLayout::exitPill(width()).contains(event->position());
        setCursor(onPill ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }

    // Every click is caught; only the pill's does something.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (event->button() == Qt::LeftButton
            && DimmerLayout::exitPill(width()).contains(event->position())
            && m_controller.onClose)
            m_controller.onClose();
    }

private:
    DimmerWindowController &m_controller;
};

DimmerWindowController::DimmerWindowController(PanelWindowSystem &windows)
    : m_windows(windows)
    , m_tween([this](double value) {
        m_opacity = value;
        if (m_window)
            m_windows.setOpacity(m_window->winId(), value);
    })
{ }

DimmerWindowController::~DimmerWindowController()
{
    m_tween.cancel();
    if (m_window && m_window->testAttribute(Qt::WA_WState_Created))
        m_windows.release(m_window->winId());
}

QWidget *DimmerWindowController::window() const
{
    return m_window.get();
}

bool DimmerWindowController::isShown() const
{
    return m_window && m_window->isVisible();
}

void DimmerWindowController::animateOpacity(double to, double duration, std::function<void()> done)
{
    m_tween.animate(m_opacity, to, duration, std::move(done));
}

void DimmerWindowController::show(const QWidget *onScreenOf)
{
    QScreen *screen = screenOf(onScreenOf);
    if (!screen)
        return;
    const bool bypass = m_windows.panelsBypassWindowManager();
    if (!m_window)
        m_window = std::make_unique<Window>(*this, bypass);
    m_window->setGeometry(screen->geometry());
    m_opacity = 0;
    m_windows.setOpacity(m_window->winId(), 0);
    m_window->show();
    // Below the overlay: our panels restack by level after every show.
    m_windows.setStackingLevel(m_window->winId(), stackingLevel);
    m_windows.keepOnTop(m_window->winId(), bypass);
    animateOpacity(1.0, showDuration, {});
}

void DimmerWindowController::update(const QWidget *onScreenOf)
{
    if (!isShown())
        return;
    QScreen *screen = screenOf(onScreenOf);
    if (screen && m_window->geometry() != screen->geometry())
        m_window->setGeometry(screen->geometry());
}

void DimmerWindowController::hide()
{
    if (!m_window)
        return;
    std::weak_ptr<int> alive = m_alive;
    animateOpacity(0.0, hideDuration, [this, alive] {
        if (alive.lock() && m_window)
            m_window->hide();
    });
}

} // namespace fingora
