#include "ui/overlay/DisplayModeHost.h"

#include "model/app/AppState.h"
#include "model/overlay/OverlayContentLayout.h"
#include "model/renderer/DisplayModeInput.h"
#include "ui/overlay/KeyboardPlaceholder.h"
#include "ui/renderer/DisplayModeWidgets.h"

#include <QTimer>

namespace fingora {

DisplayModeHost::DisplayModeHost(
    AppState &state, const KeyboardLayoutSource &layout, Scheduler &scheduler, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_layout(layout)
    , m_modes(new DisplayModeWidget(scheduler, this))
    , m_hands(new KeyboardPlaceholder(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_hands->setView(OverlayContentLayout::KeyboardView::hands);
    m_subscriptions += m_state.objectWillChange.connect([this] { scheduleRefresh(); });
    m_subscriptions += m_state.live.objectWillChange.connect([this] { scheduleRefresh(); });
    refresh();
}

QWidget *DisplayModeHost::current() const
{
    return m_hands->isVisibleTo(this) ? static_cast<QWidget *>(m_hands) : m_modes;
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
    const DisplayMode mode = m_state.currentMode.get();
    const bool hands
        = OverlayContentLayout::keyboardView(mode) == OverlayContentLayout::KeyboardView::hands;
    m_hands->setVisible(hands);
    m_modes->setVisible(!hands);
    if (hands) {
        m_hands->setScale(OverlayContentLayout::overlayScale(
            m_state.overlayScale.get(), m_state.compactScale.get()));
    } else {
        if (m_modes->mode() != mode)
            m_modes->setMode(mode);
        m_modes->setInput(DisplayModeInput::from(m_state, m_layout));
    }
    current()->setGeometry(rect());
    updateGeometry();
}

void DisplayModeHost::resizeEvent(QResizeEvent *)
{
    current()->setGeometry(rect());
}

} // namespace fingora
