#include "ui/overlay/DisplayModeHost.h"

#include "model/app/AppState.h"
#include "model/keymodel/PerformanceProfile.h"
#include "model/overlay/OverlayContentLayout.h"
#include "model/renderer/DisplayModeInput.h"
#include "ui/renderer/DisplayModeWidgets.h"

#include <QTimer>

namespace fingora {

DisplayModeHost::DisplayModeHost(
    AppState &state, const KeyboardLayoutSource &layout, Scheduler &scheduler, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_layout(layout)
    , m_modes(new DisplayModeWidget(scheduler, this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_startupFadeSeen = m_state.hasCompletedStartupAnimation;
    m_opacity.jumpTo(m_state.overlayOpacity());
    m_opacity.setOnChange([this] { scheduleRefresh(); });
    m_subscriptions += m_state.objectWillChange.connect([this] { scheduleRefresh(); });
    m_subscriptions += m_state.live.objectWillChange.connect([this] { scheduleRefresh(); });
    refresh();
}

QWidget *DisplayModeHost::current() const
{
    return m_modes;
}

QSize DisplayModeHost::sizeHint() const
{
    return current()->sizeHint();
}

void DisplayModeHost::scheduleRefresh()
{
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    // Published values are stored after their change signal: read them on the next turn.
    QTimer::singleShot(0, this, [this] {
        if (m_refreshPending)
            refresh();
    });
}

void DisplayModeHost::refresh()
{
    m_refreshPending = false;
    DisplayMode mode = m_state.currentMode.get();
    // The hands mode's base keyboard is the plain keyboard of the colours mode; the hands that
    // lie over it are not drawn yet.
    if (OverlayContentLayout::keyboardView(mode) == OverlayContentLayout::KeyboardView::hands)
        mode = DisplayMode::colorsOnly;
    if (m_modes->mode() != mode)
        m_modes->setMode(mode);
    DisplayModeInput input = DisplayModeInput::from(m_state, m_layout);
    const double opacity = input.settings.overlayOpacity;
    if (!m_startupFadeSeen && m_state.hasCompletedStartupAnimation) {
        m_startupFadeSeen = true;
        m_opacity.animateTo(opacity, Motion::easeInOut(AppState::startupFadeDuration),
            PerformanceProfile::shared().reduceMotion()());
    } else if (!m_opacity.isAnimating() || m_opacity.target() != opacity) {
        m_opacity.jumpTo(opacity);
    }
    input.settings.overlayOpacity = m_opacity.value();
    m_modes->setInput(input);
    m_modes->setGeometry(rect());
    updateGeometry();
}

void DisplayModeHost::resizeEvent(QResizeEvent *)
{
    m_modes->setGeometry(rect());
}

} // namespace fingora
