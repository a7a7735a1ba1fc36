#include "ui/renderer/MacKeyboardWidget.h"

#include "model/keymodel/PerformanceProfile.h"
#include "ui/renderer/KeyViewPainters.h"
#include "ui/renderer/ShortcutTooltipBubble.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace fingora {

namespace {

constexpr int frameMilliseconds = 16;
// The pop-up Backspace fades in quickly and out more slowly, easing out.
constexpr double popUpShowSeconds = 0.06;
constexpr double popUpHideSeconds = 0.16;

double easeOut(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return 1 - (1 - t) * (1 - t);
}

} // namespace

MacKeyboardWidget::MacKeyboardWidget(Scheduler &scheduler, QWidget *parent)
    : QWidget(parent)
    , m_scheduler(scheduler)
    , m_caretTimer(scheduler)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    m_frames.setInterval(frameMilliseconds);
    QObject::connect(&m_frames, &QTimer::timeout, this, [this] { frame(); });
    m_clock.start();
    watchMotionFlags();
    setView(MacKeyboardView {});
}

MacKeyboardWidget::~MacKeyboardWidget() = default;

void MacKeyboardWidget::watchMotionFlags()
{
    PerformanceProfile &perf = PerformanceProfile::shared();
    // The flags change after the will-change signal; look again once they have.
    m_motionFlags.add(perf.objectWillChange.connect(
        [this] { QTimer::singleShot(0, this, [this] { setView(m_view); }); }));
}

bool MacKeyboardWidget::waveSlides() const
{
    const auto *rgb = std::get_if<RGBBackdrop>(&m_scene.chassis);
    return rgb && !rgb->labelsOnly && rgb->slides() && isVisible();
}

QPointF MacKeyboardWidget::origin() const
{
    const QSizeF s = m_scene.layout.size;
    return QPointF(std::floor((width() - s.width()) / 2), std::floor((height() - s.height()) / 2));
}

void MacKeyboardWidget::setView(const MacKeyboardView &view)
{
    m_view = view;
    KeyboardScene next = KeyboardScene::build(view);
    if (auto *rgb = std::get_if<RGBBackdrop>(&next.chassis)) {
        const PerformanceProfile &perf = PerformanceProfile::shared();
        rgb->reduceMotion = perf.reduceMotion()();
        rgb->overlayOccluded = perf.overlayOccluded();
    }
    const bool resized = next.layout.size != m_scene.layout.size;
    const QList<QRectF> areas = next.changedAreas(m_scene, KeyViewPainters::overhang(next.scale));

    const double popUpTarget = next.popUpBackspaceOpacity;
    if (popUpTarget != m_scene.popUpBackspaceOpacity) {
        m_popUpFrom = m_popUpOpacity;
        m_popUpStart = m_clock.elapsed() / 1000.0;
    }

    // A changed wave identity starts the wave over from its resting place.
    QString identity;
    if (const auto *rgb = std::get_if<RGBBackdrop>(&next.chassis))
        identity = rgb->identity(next.layout.chassis.width());
    if (identity != m_waveIdentity) {
        m_waveIdentity = identity;
        m_waveStart = m_clock.elapsed() / 1000.0;
    }

    m_scene = std::move(next);
    if (m_hoveredKey && *m_hoveredKey >= m_scene.keys.size())
        hover(std::nullopt);
    if (m_tooltip && m_hoveredKey)
        m_tooltip->setText(m_scene.keys[*m_hoveredKey].helpText());

    if (m_scene.typingBarOpacity > 0 && m_scene.typingBar.showCursor) {
        if (!m_caretTimer.isActive()) {
            m_caretOn = true;
            m_caretTimer.start(OverlayTypingBar::cursorBlinkSeconds, [this] {
                m_caretOn = !m_caretOn;
                update(m_scene.layout.typingBarArea.translated(origin()).toAlignedRect());
            });
        }
    } else {
        m_caretTimer.stop();
    }

    if (resized)
        updateGeometry();
    m_lastChanged = QRegion();
    for (const QRectF &r : areas)
        m_lastChanged += r.translated(origin()).toAlignedRect();
    if (resized)
        update();
    else if (!m_lastChanged.isEmpty())
        update(m_lastChanged);
    startFrames();
}

void MacKeyboardWidget::startFrames()
{
    const bool fading = m_popUpOpacity != m_scene.popUpBackspaceOpacity;
    if ((waveSlides() || fading) && !m_frames.isActive())
        m_frames.start();
}

void MacKeyboardWidget::frame()
{
    const double now = m_clock.elapsed() / 1000.0;
    bool moving = false;
    if (m_scene.popUpBackspace && m_popUpOpacity != m_scene.popUpBackspaceOpacity) {
        const double target = m_scene.popUpBackspaceOpacity;
        const double duration = target > m_popUpFrom ? popUpShowSeconds : popUpHideSeconds;
        const double t = (now - m_popUpStart) / duration;
        m_popUpOpacity = t >= 1 ? target : m_popUpFrom + (target - m_popUpFrom) * easeOut(t);
        update(KeyboardScene::paintBounds(
            *m_scene.popUpBackspace, KeyViewPainters::overhang(m_scene.scale))
                   .translated(origin())
                   .toAlignedRect());
        moving = m_popUpOpacity != target;
    } else {
        m_popUpOpacity = m_scene.popUpBackspaceOpacity;
    }
    if (waveSlides()) {
        update(m_scene.layout.chassis.translated(origin()).toAlignedRect());
        moving = true;
    }
    if (!moving)
        m_frames.stop();
}

QSize MacKeyboardWidget::sizeHint() const
{
    const QSizeF s = m_scene.layout.size;
    return QSize(int(std::ceil(s.width())), int(std::ceil(s.height())));
}

void MacKeyboardWidget::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.translate(origin());
    KeyboardPainter::Motion motion;
    if (const auto *rgb = std::get_if<RGBBackdrop>(&m_scene.chassis)) {
        const RGBWave wave = rgb->wave(m_scene.layout.chassis.width());
        motion.waveOffset
            = waveSlides() ? wave.offset(m_clock.elapsed() / 1000.0 - m_waveStart) : wave.offset(0);
    }
    motion.caretOn = m_caretOn;
    motion.popUpBackspaceOpacity = m_popUpOpacity;
    if (m_tooltip && m_tooltip->isShown())
        motion.tooltipKey = m_hoveredKey;
    KeyboardPainter::paint(p, m_scene, motion, event->region().translated(-origin().toPoint()));
}

void MacKeyboardWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position() - origin();
    std::optional<qsizetype> found;
    for (qsizetype i = 0; i < m_scene.keys.size(); ++i) {
        if (m_scene.keys[i].placed.frame.contains(at)) {
            found = i;
            break;
        }
    }
    if (found != m_hoveredKey)
        hover(found);
    QWidget::mouseMoveEvent(event);
}

void MacKeyboardWidget::leaveEvent(QEvent *event)
{
    hover(std::nullopt);
    QWidget::leaveEvent(event);
}

QRect MacKeyboardWidget::bubbleArea(qsizetype key) const
{
    const QPointF anchor = KeyboardPainter::tooltipAnchor(m_scene, key);
    const QRectF r
        = ShortcutTooltipBubble {m_scene.keys[key].helpText().value_or(QString())}.rect(anchor);
    const double m = ShortcutTooltipBubble::shadowMargin;
    return r.adjusted(-m, -m, m, m).translated(origin()).toAlignedRect();
}

void MacKeyboardWidget::hover(std::optional<qsizetype> key)
{
    if (m_tooltip) {
        // Leaving a key hides its bubble at once.
        m_tooltip->hoverChanged(false);
        if (m_hoveredKey && *m_hoveredKey < m_scene.keys.size())
            update(bubbleArea(*m_hoveredKey));
    }
    m_tooltipVisible = {};
    m_tooltip.reset();
    m_hoveredKey = key;
    if (!key)
        return;
    m_tooltip
        = std::make_unique<ShortcutTooltipModifier>(m_scheduler, m_scene.keys[*key].helpText());
    // The flag is announced before it is stored: repaint once it has landed.
    m_tooltipVisible = m_tooltip->visible.subscribe([this](bool) {
        QTimer::singleShot(0, this, [this] {
            if (m_hoveredKey && *m_hoveredKey < m_scene.keys.size())
                update(bubbleArea(*m_hoveredKey));
        });
    });
    m_tooltip->hoverChanged(true);
}

} // namespace fingora
