#include "ui/hands/HandsOverlayWidget.h"

#include "model/hands/HomeRowCoach.h"
#include "ui/hands/HandRigWidget.h"
#include "ui/hands/HomeRowCoachLayerWidget.h"
#include "ui/renderer/MacKeyboardWidget.h"

#include <cmath>

namespace fingora {

HandsOverlayWidget::HandsOverlayWidget(Scheduler &scheduler, HomeRowCoach *coach, QWidget *parent)
    : QWidget(parent)
    , m_coach(coach)
    , m_base(new MacKeyboardWidget(scheduler, this))
    , m_hands(new HandRigWidget(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    if (coach) {
        m_coachLayer = new HomeRowCoachLayerWidget(*coach, this);
        m_coachLayer->hide();
    }
    // One picture a frame: the keyboard draws, bottom to top, its keys, the hands, the cue and
    // the legends it brings back above the hands. It lies over the others, which keep their
    // state and ask for their repaints but paint nothing themselves, and it keeps the pointer.
    QList<KeyboardInlay *> inlays {m_hands};
    if (m_coachLayer)
        inlays.append(m_coachLayer);
    m_base->setInlays(inlays);
    m_base->setCornerAligned(true);
    m_base->raise();
}

HandsOverlayWidget::~HandsOverlayWidget() = default;

void HandsOverlayWidget::setAnimationsEnabled(bool enabled)
{
    m_base->setAnimationsEnabled(enabled);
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
    // The letter layers are exclusive, the see-through one winning.
    if (v.showsSeeThroughLetters())
        m_base->setLegends(v.seeThroughKeyboard());
    else if (v.showsPressedKeyLayer())
        m_base->setLegends(v.pressedKeyKeyboard());
    else
        m_base->setLegends(std::nullopt);
    if (m_coachLayer) {
        m_coachLayer->setVisible(v.showsCoachLayer());
        m_coachLayer->setLayer(HomeRowCoachLayer {input.settings, v.scale});
    }
    m_base->setSheetOpacity(v.keyboardVisibility);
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
    // The keyboard reaches over the hands' room below it, to draw them.
    m_base->setGeometry(extended);
    m_hands->setGeometry(extended);
    if (m_coachLayer)
        m_coachLayer->setGeometry(extended);
    const QRectF rect = keyboardRect();
    if (rect != m_reportedRect) {
        m_reportedRect = rect;
        if (onKeyboardRect)
            onKeyboardRect(rect);
    }
}

} // namespace fingora
