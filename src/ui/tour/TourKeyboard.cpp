#include "ui/tour/TourKeyboard.h"

#include "model/app/AppState.h"
#include "model/overlay/OverlaySettings.h"
#include "model/renderer/DisplayModeInput.h"
#include "ui/hands/HandsOverlayWidget.h"

#include <QTimer>

#include <algorithm>

namespace fingora {

TourKeyboard::TourKeyboard(AppState &state, const KeyboardLayoutSource &layout,
    Scheduler &scheduler, double height, double maxScale, double keyboardVisibility,
    QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_layout(layout)
    , m_height(height)
    , m_maxScale(maxScale)
    , m_hands(new HandsOverlayWidget(scheduler, nullptr, this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(int(height));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_hands->setKeyboardVisibility(keyboardVisibility);
    m_subscriptions.add(m_state.objectWillChange.connect([this] { scheduleRefresh(); }));
    m_subscriptions.add(m_state.live.objectWillChange.connect([this] { scheduleRefresh(); }));
    refresh();
}

TourKeyboard::~TourKeyboard() = default;

void TourKeyboard::setMaxScale(double maxScale)
{
    if (maxScale == m_maxScale)
        return;
    m_maxScale = maxScale;
    refresh();
}

void TourKeyboard::setSlotHeight(double height)
{
    if (height == m_height)
        return;
    m_height = height;
    setFixedHeight(int(height));
    refresh();
}

void TourKeyboard::setKeyboardVisibility(double visibility)
{
    m_hands->setKeyboardVisibility(visibility);
    refresh();
}

double TourKeyboard::widthScale(double width, double maxScale)
{
    const double r = (width - 22) / 750;
    if (r >= 0.2)
        return std::min(r, maxScale);
    return maxScale <= 0.2 ? maxScale : 0.2;
}

double TourKeyboard::heightScale(double height, bool numberRow, bool spaceRow)
{
    return height / ((numberRow ? 218.0 : 170.0) + (spaceRow ? 48.0 : 0.0));
}

void TourKeyboard::setFitHeight(std::optional<double> height)
{
    if (height == m_fitHeight)
        return;
    m_fitHeight = height;
    refresh();
}

void TourKeyboard::scheduleRefresh()
{
    if (m_pending)
        return;
    m_pending = true;
    // Published values are stored after their change signal: read them on the next turn.
    QTimer::singleShot(0, this, [this] {
        if (m_pending)
            refresh();
    });
}

void TourKeyboard::refresh()
{
    m_pending = false;
    const DisplayModeInput input = DisplayModeInput::from(m_state, m_layout);
    double scale = std::min(heightScale(m_height, m_state.overlaySettings().showNumberRow.get(),
                                m_state.overlaySettings().showSpaceRow.get()),
        widthScale(width(), m_maxScale));
    m_hands->setScaleOverride(scale);
    m_hands->setInput(input);
    // The nominal row heights leave out the case around the keys and their walls: measured as
    // drawn, the keyboard may stand taller than its slot and lose its bottom row.
    const double room = std::min(m_height, m_fitHeight.value_or(m_height));
    for (int pass = 0; pass < 3; ++pass) {
        const double drawn = m_hands->keyboardRect().height();
        if (drawn <= room || drawn <= 0)
            break;
        scale *= room / drawn * 0.995;
        m_hands->setScaleOverride(scale);
        m_hands->setInput(input);
    }
    m_scale = scale;
    const QSize s = m_hands->sizeHint();
    m_hands->setGeometry((width() - s.width()) / 2, 0, s.width(), int(m_height));
}

QSize TourKeyboard::sizeHint() const
{
    return QSize(400, int(m_height));
}

void TourKeyboard::resizeEvent(QResizeEvent *)
{
    refresh();
}

} // namespace fingora
