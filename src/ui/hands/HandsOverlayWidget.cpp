#include "ui/hands/HandsOverlayWidget.h"

#include "model/hands/HomeRowCoach.h"
#include "ui/hands/HandRigWidget.h"
#include "ui/hands/HomeRowCoachLayerWidget.h"
#include "ui/kit/WidgetOpacity.h"
#include "ui/renderer/MacKeyboardWidget.h"

#include <cmath>

namespace fingora {

HandsOverlayWidget::HandsOverlayWidget(Scheduler &scheduler, HomeRowCoach *coach, QWidget *parent)
    : QWidget(parent)
    , m_coach(coach)
    , m_base(new MacKeyboardWidget(scheduler, this))
    , m_hands(new HandRigWidget(this))
    , m_seeThrough(new MacKeyboardWidget(scheduler, this))
    , m_pressedKey(new MacKeyboardWidget(scheduler, this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    if (coach) {
        m_coachLayer = new HomeRowCoachLayerWidget(*coach, this);
        m_coachLayer->hide();
    }
    // The letter layers only put legends back; the keyboard below keeps the pointer.
    for (QWidget *w : {static_cast<QWidget *>(m_seeThrough), static_cast<QWidget *>(m_pressedKey)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Stacking, bottom to top: keyboard, hands, cue, letters.
    m_hands->raise();
    if (m_coachLayer)
        m_coachLayer->raise();
    m_seeThrough->raise();
    m_pressedKey->raise();
    m_seeThrough->hide();
    m_pressedKey->hide();
}

HandsOverlayWidget::~HandsOverlayWidget() = default;

void HandsOverlayWidget::setAnimationsEnabled(bool enabled)
{
    for (MacKeyboardWidget *k : {m_base, m_seeThrough, m_pressedKey})
        k->setAnimationsEnabled(enabled);
    if (m_coachLayer)
        m_coachLayer->setAnimationsEnabled(enabled);
}

void HandsOverlayWidget::setInput(const DisplayModeInput &input)
{
    HandsOverlayView v;
    v.input = input;
    if (m_coach)
        v.coach
            = CoachCueValues {m_coach->isPlaying(), m_coach->breathing(), m_coach->helpOpacity()};
    v.scale = m_scaleOverride.value_or(HandsOverlayView::overlayScale(input.settings.hands));
    v.forceHands = m_forceHands;
    v.keyboardVisibility = m_keyboardVisibility;
    m_view = v;

    m_base->setView(v.baseKeyboard());
    m_hands->setVisible(v.showsHands());
    m_hands->setOpacity(v.layerOpacity());
    if (v.showsHands())
        m_hands->setRig(v.rig());
    m_seeThrough->setVisible(v.showsSeeThroughLetters());
    if (v.showsSeeThroughLetters())
        m_seeThrough->setView(v.seeThroughKeyboard());
    m_pressedKey->setVisible(v.showsPressedKeyLayer());
    if (v.showsPressedKeyLayer())
        m_pressedKey->setView(v.pressedKeyKeyboard());
    if (m_coachLayer) {
        m_coachLayer->setVisible(v.showsCoachLayer());
        m_coachLayer->setLayer(HomeRowCoachLayer {input.settings, v.scale});
    }
    for (QWidget *w : {static_cast<QWidget *>(m_base), static_cast<QWidget *>(m_seeThrough),
             static_cast<QWidget *>(m_pressedKey)})
        setWidgetOpacity(w, v.keyboardVisibility);
    // A layout only for a new size: every key comes here, and the overlay answers a layout
    // request by evaluating itself again.
    if (const QSize hint = sizeHint(); hint != m_laidOut) {
        m_laidOut = hint;
        updateGeometry();
    }
    placeLayers();
}

QRectF HandsOverlayWidget::keyboardRect() const
{
    return QRectF(QPointF(0, 0), QSizeF(m_base->sizeHint()));
}

QSize HandsOverlayWidget::sizeHint() const
{
    const QSize keyboard = m_base->sizeHint();
    return QSize(keyboard.width(), keyboard.height() + int(std::lround(m_view.bottomInset())));
}

void HandsOverlayWidget::resizeEvent(QResizeEvent *)
{
    placeLayers();
}

void HandsOverlayWidget::placeLayers()
{
    const QSize keyboard = m_base->sizeHint();
    const QRect extended(0, 0, std::max(width(), keyboard.width()),
        std::max(height(), keyboard.height() + int(std::lround(m_view.bottomInset()))));
    m_base->setGeometry(QRect(QPoint(0, 0), keyboard));
    m_hands->setGeometry(extended);
    if (m_coachLayer)
        m_coachLayer->setGeometry(extended);
    m_seeThrough->setGeometry(QRect(QPoint(0, 0), keyboard));
    m_pressedKey->setGeometry(QRect(QPoint(0, 0), keyboard));
    const QRectF rect = keyboardRect();
    if (rect != m_reportedRect) {
        m_reportedRect = rect;
        if (onKeyboardRect)
            onKeyboardRect(rect);
    }
}

} // namespace fingora
