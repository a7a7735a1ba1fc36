#include "ui/tour/TourHandHabit.h"

#include "model/app/AppState.h"
#include "model/hands/HandRigView.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/renderer/DisplayModeInput.h"
#include "model/tour/OnboardingHabitMotion.h"
#include "ui/hands/HandRigWidget.h"
#include "ui/hands/HandsOverlayWidget.h"
#include "ui/tour/TourStyle.h"

#include <QPainter>

#include <algorithm>

namespace fingora {

namespace {
constexpr int stageHeight = 135;
} // namespace

TourHandHabit::TourHandHabit(bool moving, bool reduceMotion, std::optional<double> sampleTime,
    AppState &sandbox, Press press, const KeyboardLayoutSource &layout, Scheduler &scheduler,
    QWidget *parent)
    : QWidget(parent)
    , m_moving(moving)
    , m_reduceMotion(reduceMotion)
    , m_sampleTime(sampleTime)
    , m_sandbox(sandbox)
    , m_press(std::move(press))
    , m_layout(layout)
    , m_keyboard(new HandsOverlayWidget(scheduler, nullptr, this))
    , m_rig(new HandRigWidget(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setMinimumHeight(stageHeight + 3 + 23);
    m_started.start();
    m_timer.setInterval(33);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { redraw(); });
}

TourHandHabit::~TourHandHabit() = default;

QString TourHandHabit::caption(bool moving)
{
    return moving ? QStringLiteral("Hånden flyttes. Pekefingeren trykker.")
                  : QStringLiteral("Riktig finger ut. Tilbake til startplassen.");
}

double TourHandHabit::sampleSeconds() const
{
    if (m_sampleTime)
        return *m_sampleTime;
    if (m_reduceMotion)
        return 1.48;
    return m_started.elapsed() / 1000.0;
}

void TourHandHabit::redraw()
{
    const OnboardingHabitMotion &script =
        m_moving ? OnboardingHabitMotion::moving() : OnboardingHabitMotion::home();
    const double t = sampleSeconds();
    const auto frame = script.frame(t);
    const std::optional<QString> pressed = script.pressedKey(t);
    if (!m_pressedSent || pressed != m_pressed) {
        m_pressed = pressed;
        m_pressedSent = true;
        if (m_press)
            m_press(pressed);
    }

    const double scale = std::min((width() - 16) / 750.0, 0.48);
    const DisplayModeInput input = DisplayModeInput::from(m_sandbox, m_layout);
    m_keyboard->setScaleOverride(scale);
    m_keyboard->setInput(input);
    const QSize s = m_keyboard->sizeHint();
    const QRect area((width() - s.width()) / 2, 0, s.width(), stageHeight);
    m_keyboard->setGeometry(area);
    HandRigView rig;
    rig.input = input;
    rig.kbScale = scale;
    rig.demoLeftPose = frame.left;
    rig.demoRightPose = frame.right;
    m_rig->setGeometry(area);
    m_rig->setRig(rig);
}

void TourHandHabit::showEvent(QShowEvent *)
{
    // Only the demo hands: the sandbox's own hands stay off.
    if (m_sandbox.handsAndCoachSettings().showHandsOverlay.get())
        m_sandbox.handsAndCoachSettings().showHandsOverlay = false;
    m_pressedSent = false;
    redraw();
    if (!m_reduceMotion && !m_sampleTime)
        m_timer.start();
}

void TourHandHabit::hideEvent(QHideEvent *)
{
    m_timer.stop();
}

void TourHandHabit::resizeEvent(QResizeEvent *)
{
    redraw();
}

void TourHandHabit::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    TourStyle::text(p, QRectF(0, stageHeight + 3, width(), 23), caption(m_moving),
        TourStyle::font(10), TourStyle::muted, Qt::AlignCenter | Qt::TextWordWrap);
}

} // namespace fingora
