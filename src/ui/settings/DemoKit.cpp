#include "ui/settings/DemoKit.h"

#include "model/keymodel/PerformanceProfile.h"
#include "model/settings/DemoLayout.h"
#include "ui/settings/SettingsStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace fingora {

using namespace SettingsStyle;

namespace DemoKit {

void paintStage(QPainter &p, const QRectF &rect)
{
    QPainterPath stage;
    stage.addRoundedRect(rect, 8, 8);
    p.fillPath(stage, grey(0.1));
}

void paintWindow(QPainter &p, const QRectF &frame, int lines, std::optional<int> hiddenFromLine)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.addRoundedRect(frame, 4, 4);
    p.fillPath(body, grey(0.17));
    p.save();
    p.setClipPath(body);
    p.fillRect(QRectF(frame.left(), frame.top(), frame.width(), DemoLayout::windowTitleBarHeight), white(0.05));
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(white(0.22));
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QRectF(frame.left() + 5 + i * 5.5, frame.top() + 3.5, 3, 3));
    const QList<QRectF> textLines = DemoLayout::windowLines(frame, lines);
    for (int i = 0; i < textLines.size(); ++i) {
        const QRectF line = textLines[i].intersected(frame);
        if (line.isEmpty())
            continue;
        QPainterPath capsule;
        capsule.addRoundedRect(line, 1.25, 1.25);
        p.fillPath(capsule, white(hiddenFromLine && i >= *hiddenFromLine ? 0.1 : 0.3));
    }
    p.setPen(QPen(white(0.1), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    p.restore();
}

void paintKeyboard(QPainter &p, QPointF origin, int rows, double width)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(origin, DemoLayout::keyboardSize(rows, width));
    QPainterPath body;
    body.addRoundedRect(frame, 4, 4);
    p.fillPath(body, grey(0.26));
    for (const QRectF &key : DemoLayout::keyboardKeys(rows, width)) {
        QPainterPath k;
        k.addRoundedRect(key.translated(origin), 1, 1);
        p.fillPath(k, white(0.3));
    }
    p.setPen(QPen(white(0.16), 0.6));
    p.drawPath(body);
    p.restore();
}

void paintCaption(QPainter &p, const QRectF &container, const QString &text, Qt::Alignment corner)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QFont f = systemFont(7, FontWeight::medium);
    const QFontMetricsF fm(f);
    const QSizeF size(fm.horizontalAdvance(text) + 8, fm.height() + 3);
    const double x = (corner & Qt::AlignLeft) ? container.left() + 5 : container.right() - 5 - size.width();
    const double y = (corner & Qt::AlignBottom) ? container.bottom() - 5 - size.height() : container.top() + 5;
    const QRectF badge(QPointF(x, y), size);
    QPainterPath capsule;
    capsule.addRoundedRect(badge, badge.height() / 2, badge.height() / 2);
    p.fillPath(capsule, white(0.12));
    p.setFont(f);
    p.setPen(white(0.75));
    p.drawText(badge, Qt::AlignCenter, text);
    p.restore();
}

} // namespace DemoKit

DemoView::DemoView(Driver driver, double pulseDuration, QWidget *parent)
    : QWidget(parent)
    , m_driver(driver)
    , m_duration(pulseDuration)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pulse.setOnChange([this] { update(); });
    m_opacity.setOnChange([this] { update(); });
    connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
    m_timer.setSingleShot(true);
    QPointer<DemoView> self(this);
    m_reduceMotion = PerformanceProfile::shared().reduceMotion().subscribe([self](const bool &) {
        QTimer::singleShot(0, self, [self] { self->updateRunning(); });
    });
}

DemoView::~DemoView() = default;

void DemoView::setScale(double factor)
{
    m_scale = factor;
    updateGeometry();
    update();
}

void DemoView::setTimeline(bool fadesFirst, double minOpacity)
{
    if (fadesFirst == m_fadesFirst && minOpacity == m_minOpacity)
        return;
    m_fadesFirst = fadesFirst;
    m_minOpacity = minOpacity;
    if (!m_opacity.isAnimating())
        m_opacity.jumpTo(DemoLayout::timelinePhase(m_phase, m_fadesFirst, m_minOpacity).opacity);
    update();
}

QString DemoView::timelineCaption() const
{
    return localized(DemoLayout::timelinePhase(m_phase, m_fadesFirst, m_minOpacity).captionKey);
}

QSize DemoView::sizeHint() const
{
    return QSize(120, int(std::ceil(DemoLayout::scaledHeight(m_scale))));
}

void DemoView::previewsActiveChanged()
{
    updateRunning();
}

void DemoView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateRunning();
}

void DemoView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    updateRunning();
}

void DemoView::updateRunning()
{
    const bool run = m_driver != Driver::none && isVisible() && previewsAnimate(this);
    if (run == m_running)
        return;
    m_running = run;
    m_timer.stop();
    if (!run) {
        // Back to the first state without animation.
        m_phase = 0;
        m_pulse.jumpTo(0);
        m_opacity.jumpTo(1);
        update();
        return;
    }
    if (m_driver == Driver::pulse) {
        // The first glide starts at once.
        m_pulse.animateTo(1, Motion::easeInOut(m_duration));
        m_timer.start(int(m_duration * 1000));
    } else {
        m_timer.start(int(DemoLayout::timelinePhase(0, m_fadesFirst, m_minOpacity).hold * 1000));
    }
}

void DemoView::step()
{
    if (!m_running)
        return;
    if (m_driver == Driver::pulse) {
        m_pulse.animateTo(m_pulse.target() > 0.5 ? 0 : 1, Motion::easeInOut(m_duration));
        m_timer.start(int(m_duration * 1000));
        return;
    }
    m_phase = (m_phase + 1) % 3;
    const DemoLayout::TimelinePhase next = DemoLayout::timelinePhase(m_phase, m_fadesFirst, m_minOpacity);
    m_opacity.animateTo(next.opacity, Motion::easeInOut(DemoLayout::timelineTransition));
    m_timer.start(int(next.hold * 1000));
    update();
}

void DemoView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    if (m_scale == 1) {
        paintScene(p, r);
        return;
    }
    // The scene keeps its layout size (the tile's width over the factor, the stage height) and
    // is drawn scaled about the tile's centre.
    const QSizeF natural(r.width() / m_scale, DemoLayout::stageHeight);
    p.translate(r.center());
    p.scale(m_scale, m_scale);
    paintScene(p, QRectF(QPointF(-natural.width() / 2, -natural.height() / 2), natural));
}

void DemoView::paintTimeline(QPainter &p, const QRectF &rect)
{
    DemoKit::paintStage(p, rect);
    p.save();
    p.setClipRect(rect);
    // A bottom-aligned stack as large as the window, centred on the stage: the window raised
    // 8 pt, the keyboard raised 4 pt at the timeline's opacity, the caption in the top corner.
    const QRectF stack(rect.center().x() - 54, rect.center().y() - 26, 108, 52);
    DemoKit::paintWindow(p, stack.translated(0, -8), 4);
    const QSizeF kb = DemoLayout::keyboardSize(4, 58);
    p.setOpacity(std::clamp(m_opacity.value(), 0.0, 1.0));
    DemoKit::paintKeyboard(
        p, QPointF(stack.center().x() - kb.width() / 2, stack.bottom() - kb.height() - 4), 4, 58);
    p.setOpacity(1);
    DemoKit::paintCaption(p, stack, timelineCaption());
    p.restore();
}

} // namespace fingora
