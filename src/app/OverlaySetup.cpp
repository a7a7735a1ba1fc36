#include "app/OverlaySetup.h"

#include "ui/hands/HandsOverlayWidget.h"
#include "ui/overlay/DisplayModeHost.h"
#include "platform/ports/FrontApplication.h"
#include "ui/overlay/OverlayChromeHost.h"
#include "ui/overlay/OverlayContentView.h"
#include "ui/overlay/OverlayWindow.h"
#include "ui/renderer/DisplayModeWidgets.h"

#include <QGuiApplication>
#include <QTimer>

namespace fingora {

OverlaySetup::OverlaySetup(const OverlayStateLinks &state, OverlayDelegateState &delegate,
    FieldPlacement &placement, OverlayDelegateSetup::Visibility &visibility, PracticeHub &hub,
    OverlayDelegateSetup::Dimmer &dimmer, Scheduler &scheduler, PanelWindowSystem &windows,
    PointerMonitor *pointer, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_scheduler(scheduler)
    , m_windows(windows)
    , m_pointer(pointer)
    , m_setup(state, delegate, placement, visibility, hub, dimmer,
          ApplicationActivation {&m_becameActive, &m_resignedActive}, scheduler)
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
        [this](Qt::ApplicationState applicationState) {
            if (applicationState == Qt::ApplicationActive)
                m_becameActive.send();
            else
                m_resignedActive.send();
        });
}

OverlaySetup::~OverlaySetup() = default;

void OverlaySetup::setupOverlayWindow()
{
    if (m_window)
        return;
    m_window = std::make_unique<OverlayWindow>(m_state, m_scheduler, m_windows, m_pointer);
    m_setup.setupOverlayWindow(m_window->panel());
}

void OverlaySetup::closeOverlayWindow()
{
    if (!m_window)
        return;
    m_setup.releaseOverlayWindow();
    m_window->close();
    m_window.reset();
}

void OverlaySetup::hostDisplayModes(AppState &state, const KeyboardLayoutSource &layout)
{
    if (!m_window)
        return;
    auto *host = new DisplayModeHost(state, layout, m_scheduler);
    m_displayModes = host;
    OverlayContentView *view = m_window->contentView();
    view->setKeyboardView(host);
    // Where the keyboard body lies, in every mode: the hands mode's keyboard without the room
    // below it for the hands, another mode's whole view (the key statistics' card). A body kept
    // from another mode would leave the placement keeping the wrong part of the overlay clear of
    // the text and inside the screen. The hands have measured already while the host was built,
    // so the root view takes the measure now as well.
    DisplayModeWidget *modes = host->modes();
    HandsOverlayWidget *hands = modes->hands();
    view->setKeyboardBodySource(host, [modes, hands]() -> std::optional<QRectF> {
        const QWidget *shown = modes->current();
        const QRectF body = shown == hands ? hands->keyboardRect()
                                           : QRectF(QPointF(0, 0), QSizeF(shown->sizeHint()));
        if (body.isEmpty())
            return std::nullopt;
        return body;
    });
    hands->onKeyboardRect = [view](const QRectF &) {
        // Measured again once the layout this change starts has settled.
        QTimer::singleShot(0, view, [view] { view->measureKeyboardBody(); });
    };
}

void OverlaySetup::hostChrome(AppState &state, NotificationCenter &center,
    FrontApplication *front, const Workspace *workspace, std::function<bool()> keysHeld)
{
    if (!m_window)
        return;
    OverlayContentView *view = m_window->contentView();
    OverlayPanel *panel = &m_window->panel();
    OverlayChromeContext context {state, center, *view,
        [front]() -> std::optional<RunningApplication> {
            return front ? front->frontmostApplication() : std::nullopt;
        },
        std::move(keysHeld), workspace, [panel] { panel->revealQuickControls(); }};
    // The root view owns the host: it goes with the panel.
    new OverlayChromeHost(context, m_window.get());
}

void OverlaySetup::showKeyFeedbackNow()
{
    if (m_displayModes)
        m_displayModes->showNow();
}

void OverlaySetup::settleOverlaySize()
{
    if (!m_window)
        return;
    // The keyboard would take the loaded settings on the next turn, after the window's first
    // paint: the overlay would show the default look and size for a moment, then change. A size
    // the work area does not hold is laid out again at once at the size it holds.
    for (int pass = 0; pass < 3; ++pass) {
        const double limit = m_state.overlayScaleLimit->get();
        if (m_displayModes)
            m_displayModes->refresh();
        m_window->contentView()->evaluate();
        if (m_state.overlayScaleLimit->get() == limit)
            break;
    }
    m_window->panel().settleSize();
}

void OverlaySetup::applySavedOverlayVisibility()
{
    m_setup.applySavedOverlayVisibility();
}

} // namespace fingora
