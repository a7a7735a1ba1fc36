#include "ui/overlay/OverlayWindow.h"

#include "model/overlay/OverlayPanelSurface.h"
#include "model/overlay/ScreenCoordinates.h"
#include "platform/ports/PanelWindowSystem.h"
#include "ui/kit/FloatingPanel.h"
#include "ui/kit/FrameClock.h"
#include "ui/kit/Motion.h"
#include "ui/overlay/OverlayContentView.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace fingora {

namespace {

// One running animation of a window property on the shared frame clock.
struct Tween {
    int handle = 0;
    std::function<void()> done;
};

QRect toPixels(const QRectF &r)
{
    return QRect(qRound(r.x()), qRound(r.y()), qRound(r.width()), qRound(r.height()));
}

QRectF lerp(const QRectF &a, const QRectF &b, double p)
{
    auto mix = [p](double x, double y) { return x + (y - x) * p; };
    return QRectF(mix(a.x(), b.x()), mix(a.y(), b.y()), mix(a.width(), b.width()),
        mix(a.height(), b.height()));
}

} // namespace

class OverlayWindow::Surface final : public OverlayPanelSurface {
public:
    explicit Surface(OverlayWindow &window)
        : m_window(window)
    { }
    ~Surface() override
    {
        // The panel is gone before the surface: drop completions without running them.
        for (Tween *t : {&m_frameTween, &m_alphaTween}) {
            if (t->handle)
                FrameClock::shared().cancel(t->handle);
        }
    }

    QRectF frame() const override
    {
        return ScreenCoordinates::rectAXToNS(QRectF(m_window.geometry()), primaryScreenHeight());
    }
    void setFrame(const QRectF &frame) override
    {
        stop(m_frameTween);
        place(frame);
    }
    void animateFrame(const QRectF &frame, double duration, std::function<void()> done) override
    {
        const QRectF from = this->frame();
        run(m_frameTween, duration, std::move(done),
            [this, from, frame](double p) { place(lerp(from, frame, p)); });
    }

    bool isVisible() const override { return m_window.isVisible(); }
    double alpha() const override { return m_alpha; }
    void setAlpha(double alpha) override
    {
        stop(m_alphaTween);
        applyAlpha(alpha);
    }
    void animateAlpha(double alpha, double duration, std::function<void()> done) override
    {
        const double from = m_alpha;
        run(m_alphaTween, duration, std::move(done),
            [this, from, alpha](double p) { applyAlpha(from + (alpha - from) * p); });
    }

    void orderFront() override
    {
        // The window exists, with its opacity, before it is mapped.
        m_window.m_windows.setOpacity(m_window.winId(), m_alpha);
        m_window.show();
        m_window.raise();
        m_window.m_windows.setStackingLevel(m_window.winId(), OverlayWindow::stackingLevel);
        m_window.m_windows.keepOnTop(m_window.winId(), m_window.m_bypass);
    }
    void orderOut() override { m_window.hide(); }

    double primaryScreenHeight() const override { return OverlayWindow::primaryScreenHeight(); }
    std::optional<QRectF> visibleFrame() const override
    {
        QScreen *screen = m_window.screen();
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (!screen)
            return std::nullopt;
        return ScreenCoordinates::rectAXToNS(
            QRectF(screen->availableGeometry()), primaryScreenHeight());
    }

    void setEditingBackground(bool editing) override
    {
        m_window.m_editing = editing;
        m_window.update();
    }
    void setInputRegion(const std::optional<QRegion> &region) override
    {
        std::optional<QRegion> pixels;
        if (region) {
            const qreal ratio = m_window.devicePixelRatioF();
            pixels = QTransform::fromScale(ratio, ratio).map(*region);
        }
        m_window.m_windows.setInputRegion(m_window.winId(), pixels);
    }

private:
    // The window's opacity is the window system's property; the toolkit's own stops reaching the
    // window once it is shown.
    void applyAlpha(double alpha)
    {
        m_alpha = alpha;
        if (m_window.testAttribute(Qt::WA_WState_Created))
            m_window.m_windows.setOpacity(m_window.winId(), alpha);
    }
    void place(const QRectF &frameNS)
    {
        m_window.setGeometry(
            toPixels(ScreenCoordinates::rectNSToAX(frameNS, primaryScreenHeight())));
    }
    // Ends a running animation where it stands and runs its completion.
    static void stop(Tween &t)
    {
        if (!t.handle)
            return;
        FrameClock::shared().cancel(std::exchange(t.handle, 0));
        if (auto done = std::exchange(t.done, nullptr))
            done();
    }
    static void run(
        Tween &t, double duration, std::function<void()> done, std::function<void(double)> apply)
    {
        stop(t);
        if (duration <= 0) {
            apply(1.0);
            if (done)
                done();
            return;
        }
        t.done = std::move(done);
        FrameClock &clock = FrameClock::shared();
        const double start = clock.now();
        const Motion curve = Motion::easeOut(duration);
        Tween *slot = &t;
        t.handle = clock.add([slot, start, duration, curve, apply](double now) {
            const double elapsed = now - start;
            if (elapsed < duration) {
                apply(curve.progress(elapsed));
                return true;
            }
            apply(1.0);
            slot->handle = 0;
            if (auto finished = std::exchange(slot->done, nullptr))
                finished();
            return false;
        });
    }

    OverlayWindow &m_window;
    double m_alpha = 1.0;
    Tween m_frameTween;
    Tween m_alphaTween;
};

OverlayWindow::OverlayWindow(const OverlayStateLinks &state, Scheduler &scheduler,
    PanelWindowSystem &windows, PointerMonitor *pointer, QWidget *parent)
    : QWidget(parent)
    , m_windows(windows)
    , m_bypass(windows.panelsBypassWindowManager())
{
    FloatingPanel::configure(*this, m_bypass, QStringLiteral("Fingora"));

    m_surface = std::make_unique<Surface>(*this);
    m_surface->setFrame(QRectF(100, 100, 700, 400));
    m_panel = std::make_unique<OverlayPanel>(*m_surface, state, scheduler, pointer);

    m_content = new OverlayContentView(state, *m_panel, scheduler, this);
    const QSize fitting = m_content->sizeHint();
    const QRectF frame = m_surface->frame();
    m_surface->setFrame(QRectF(frame.topLeft(), QSizeF(fitting)));
    m_content->setGeometry(rect());
    m_content->onFittingSizeChanged
        = [this](QSizeF oldSize, QSizeF newSize) { m_panel->fittingSizeChanged(oldSize, newSize); };
    m_panel->observeAppState();
    // Presses reach the window before any control in it: one meant for "Show controls" is
    // nobody else's, whatever slid under the pointer since.
    winId();
    if (QWindow *handle = windowHandle()) {
        handle->installEventFilter(this);
        // The keyboard fits the work area of the screen it is on, as that changes.
        connect(handle, &QWindow::screenChanged, this, [this](QScreen *screen) {
            followWorkArea(screen);
            if (m_panel)
                m_panel->workAreaChanged();
        });
        followWorkArea(handle->screen());
    }
}

void OverlayWindow::followWorkArea(QScreen *screen)
{
    disconnect(m_workArea);
    if (screen) {
        m_workArea
            = connect(screen, &QScreen::availableGeometryChanged, this, [this](const QRect &) {
                  if (m_panel)
                      m_panel->workAreaChanged();
              });
    }
}

OverlayWindow::~OverlayWindow()
{
    // The root view and the surface's animations refer to the panel: end them first.
    delete m_content;
    m_content = nullptr;
    m_panel.reset();
    m_surface.reset();
    if (testAttribute(Qt::WA_WState_Created))
        m_windows.release(winId());
}

double OverlayWindow::primaryScreenHeight()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry().height() : 0.0;
}

bool OverlayWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != windowHandle() || !m_panel)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton
            && m_panel->takeRevealClick(
                ScreenCoordinates::pointAXToNS(mouse->globalPosition(), primaryScreenHeight()))) {
            m_swallowRelease = true;
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        m_panel->pointerMovedOverWindow(ScreenCoordinates::pointAXToNS(
            static_cast<QMouseEvent *>(event)->globalPosition(), primaryScreenHeight()));
        break;
    case QEvent::Leave:
        m_panel->pointerMovedOverWindow(std::nullopt);
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
            && std::exchange(m_swallowRelease, false))
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void OverlayWindow::paintEvent(QPaintEvent *)
{
    if (!m_editing)
        return;
    QColor accent = palette().color(QPalette::Highlight);
    accent.setAlphaF(0.05f);
    QPainter(this).fillRect(rect(), accent);
}

void OverlayWindow::resizeEvent(QResizeEvent *)
{
    if (m_content)
        m_content->setGeometry(rect());
    if (m_panel)
        m_panel->didResize.send();
}

void OverlayWindow::moveEvent(QMoveEvent *)
{
    if (m_panel)
        m_panel->didMove.send();
}

void OverlayWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_panel->mouseDown(
            ScreenCoordinates::pointAXToNS(event->globalPosition(), primaryScreenHeight()));
    }
    QWidget::mousePressEvent(event);
}

void OverlayWindow::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton)
        && m_panel->mouseDragged(
            ScreenCoordinates::pointAXToNS(event->globalPosition(), primaryScreenHeight())))
        return;
    QWidget::mouseMoveEvent(event);
}

void OverlayWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_panel->mouseUp();
    QWidget::mouseReleaseEvent(event);
}

} // namespace fingora
