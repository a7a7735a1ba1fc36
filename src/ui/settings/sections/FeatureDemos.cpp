#include "ui/settings/sections/FeatureDemos.h"

#include "model/overlay/PointerApertureGradient.h"
#include "model/settings/DemoLayout.h"
#include "ui/settings/SettingsStyle.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace fingora {

using namespace SettingsStyle;

namespace {

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

// A keyboard of `rows` rows and `width` with its bottom edge's middle at `bottomMiddle`.
QRectF keyboardAbove(QPointF bottomMiddle, int rows, double width)
{
    const QSizeF size = DemoLayout::keyboardSize(rows, width);
    return QRectF(QPointF(bottomMiddle.x() - size.width() / 2, bottomMiddle.y() - size.height()), size);
}

// The stack a scene lays its children in: as large as the window's frame, centred on the stage.
QRectF centredStack(const QRectF &stage, QSizeF size)
{
    return QRectF(QPointF(stage.center().x() - size.width() / 2, stage.center().y() - size.height() / 2), size);
}

} // namespace

// --- Compact ---

CompactDemo::CompactDemo(double floor, QWidget *parent)
    : DemoView(Driver::pulse, 2.0, parent)
    , m_floor(floor)
{ }

void CompactDemo::setFloor(double floor)
{
    if (floor != m_floor) {
        m_floor = floor;
        update();
    }
}

double CompactDemo::scaleAt(double floor, double pulse)
{
    return lerp(1.0, std::max(floor, 0.5), pulse);
}

void CompactDemo::paintScene(QPainter &p, const QRectF &r)
{
    DemoKit::paintStage(p, r);
    p.save();
    p.setClipRect(r);
    const QRectF stack = centredStack(r, QSizeF(108, 50));
    DemoKit::paintWindow(p, stack.translated(0, -12), 4);
    // Shrinks toward the middle of its bottom edge.
    const QPointF anchor(stack.center().x(), stack.bottom() - 4);
    const double s = scaleAt(m_floor, pulse());
    p.translate(anchor);
    p.scale(s, s);
    DemoKit::paintKeyboard(p, keyboardAbove(QPointF(0, 0), 4, 58).topLeft(), 4, 58);
    p.restore();
}

// --- Park beside ---

ParkBesideDemo::ParkBesideDemo(int side, bool fullScreenWindow, QWidget *parent)
    : DemoView(Driver::pulse, 2.2, parent)
    , m_side(side)
    , m_fullScreenWindow(fullScreenWindow)
{ }

void ParkBesideDemo::setSide(int side)
{
    if (side != m_side) {
        m_side = side;
        update();
    }
}

QRectF ParkBesideDemo::windowFrame(const QRectF &stage, int side, bool fullScreenWindow)
{
    const QSizeF size = fullScreenWindow ? QSizeF(150, 62) : QSizeF(92, 54);
    const double dx = fullScreenWindow ? 0 : (side == 2 ? 22 : -22);
    return centredStack(stage, size).translated(dx, 0);
}

QRectF ParkBesideDemo::keyboardFrame(const QRectF &stage, int side, bool fullScreenWindow, double pulse)
{
    const QSizeF size = DemoLayout::keyboardSize(4, 58);
    const QRectF stack = centredStack(stage, fullScreenWindow ? QSizeF(150, 62) : QSizeF(92, 54));
    const QRectF centred = centredStack(stack, size);
    // Below the window's centre when off, beside the window when on; only side 2 parks left.
    const QPointF off(0, 14);
    const QPointF on(side == 2 ? -56 : 56, 0);
    return centred.translated(lerp(off.x(), on.x(), pulse), lerp(off.y(), on.y(), pulse));
}

void ParkBesideDemo::paintScene(QPainter &p, const QRectF &r)
{
    DemoKit::paintStage(p, r);
    p.save();
    p.setClipRect(r);
    DemoKit::paintWindow(p, windowFrame(r, m_side, m_fullScreenWindow), 4);
    DemoKit::paintKeyboard(p, keyboardFrame(r, m_side, m_fullScreenWindow, pulse()).topLeft(), 4, 58);
    p.restore();
}

// --- Dodge ---

DodgeDemo::DodgeDemo(QWidget *parent)
    : DemoView(Driver::pulse, 2.0, parent)
{ }

void DodgeDemo::paintScene(QPainter &p, const QRectF &r)
{
    DemoKit::paintStage(p, r);
    p.save();
    p.setClipRect(r);
    const double t = pulse();
    const QRectF stack = centredStack(r, QSizeF(108, 66));
    // The text grows toward the keyboard, which steps 16 pt down out of its way.
    DemoKit::paintWindow(p, stack.translated(0, 4), t > 0.5 ? 7 : 3);
    const QSizeF kb = DemoLayout::keyboardSize(3, 58);
    DemoKit::paintKeyboard(p, QPointF(stack.center().x() - kb.width() / 2, stack.top() + lerp(26, 42, t)), 3, 58);
    p.restore();
}

// --- Make room ---

MakeRoomDemo::MakeRoomDemo(QWidget *parent)
    : DemoView(Driver::pulse, 2.2, parent)
{ }

void MakeRoomDemo::paintScene(QPainter &p, const QRectF &r)
{
    DemoKit::paintStage(p, r);
    p.save();
    p.setClipRect(r);
    const double t = pulse();
    const double height = lerp(58, 34, t);
    const QRectF window(r.center().x() - 54, r.top() + 4, 108, height);
    DemoKit::paintWindow(p, window, t > 0.5 ? 3 : 5);
    // Off: over the lower part of the tall window; on: in the strip the window gave up.
    const QSizeF kb = DemoLayout::keyboardSize(3, 58);
    const double offY = r.bottom() - 6 - kb.height();
    const double onY = r.top() + 4 + 34 + 3;
    DemoKit::paintKeyboard(p, QPointF(r.center().x() - kb.width() / 2, lerp(offY, onY, t)), 3, 58);
    p.restore();
}

// --- Adaptive visibility ---

AdaptiveVisibilityDemo::AdaptiveVisibilityDemo(bool fadeWhileTyping, double minOpacity, QWidget *parent)
    : DemoView(Driver::pulse, 1.9, parent)
    , m_fadeWhileTyping(fadeWhileTyping)
    , m_minOpacity(minOpacity)
{ }

void AdaptiveVisibilityDemo::setValues(bool fadeWhileTyping, double minOpacity)
{
    if (fadeWhileTyping != m_fadeWhileTyping || minOpacity != m_minOpacity) {
        m_fadeWhileTyping = fadeWhileTyping;
        m_minOpacity = minOpacity;
        update();
    }
}

double AdaptiveVisibilityDemo::opacityAt(bool fadeWhileTyping, double minOpacity, double pulse)
{
    // Full while the state differs from the one that fades.
    const double typing = fadeWhileTyping ? minOpacity : 1.0;
    const double paused = fadeWhileTyping ? 1.0 : minOpacity;
    return lerp(paused, typing, pulse);
}

QString AdaptiveVisibilityDemo::captionKeyAt(double pulse)
{
    return pulse > 0.5 ? QStringLiteral("demo.typing") : QStringLiteral("demo.paused");
}

void AdaptiveVisibilityDemo::paintScene(QPainter &p, const QRectF &r)
{
    DemoKit::paintStage(p, r);
    p.save();
    p.setClipRect(r);
    const QRectF stack = centredStack(r, QSizeF(108, 52));
    DemoKit::paintWindow(p, stack.translated(0, -8), 4);
    p.setOpacity(std::clamp(opacityAt(m_fadeWhileTyping, m_minOpacity, pulse()), 0.0, 1.0));
    DemoKit::paintKeyboard(p, keyboardAbove(QPointF(stack.center().x(), stack.bottom() - 4), 4, 58).topLeft(), 4, 58);
    p.setOpacity(1);
    DemoKit::paintCaption(p, stack, localized(captionKeyAt(pulse())));
    p.restore();
}

// --- Auto-hide stages ---

AutoHideStagesDemo::AutoHideStagesDemo(bool fadesFirst, double minOpacity, QWidget *parent)
    : DemoView(Driver::timeline, 2.0, parent)
{
    setTimeline(fadesFirst, minOpacity);
}

// --- Pointer aperture ---

namespace {

constexpr double apertureStageHeight = 104;
const QSizeF keyboardAreaSize(208, 76);
constexpr double apertureScale = 0.3;

} // namespace

PointerApertureDemo::PointerApertureDemo(const PointerApertureStyle &style, double controlsOpacity, QWidget *parent)
    : DemoView(Driver::pulse, 2.3, parent)
    , m_style(style)
    , m_controlsOpacity(controlsOpacity)
{
    // The hole follows a real pointer over the keyboard.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setMouseTracking(true);
}

void PointerApertureDemo::setValues(const PointerApertureStyle &style, double controlsOpacity)
{
    m_style = style;
    m_controlsOpacity = controlsOpacity;
    update();
}

QSize PointerApertureDemo::sizeHint() const
{
    return QSize(240, int(apertureStageHeight));
}

QRectF PointerApertureDemo::keyboardArea() const
{
    return centredStack(QRectF(rect()), keyboardAreaSize);
}

QPointF PointerApertureDemo::holeCenter() const
{
    if (m_hovered)
        return *m_hovered;
    const double t = pulse();
    return QPointF(lerp(0.3, 0.7, t), 0.62);
}

void PointerApertureDemo::mouseMoveEvent(QMouseEvent *event)
{
    const QRectF area = keyboardArea();
    const QPointF at = event->position();
    if (area.contains(at))
        m_hovered = QPointF((at.x() - area.left()) / area.width(), (at.y() - area.top()) / area.height());
    else
        m_hovered.reset();
    update();
}

void PointerApertureDemo::leaveEvent(QEvent *event)
{
    DemoView::leaveEvent(event);
    m_hovered.reset();
    update();
}

void PointerApertureDemo::paintScene(QPainter &p, const QRectF &r)
{
    DemoKit::paintStage(p, r);
    p.save();
    p.setClipRect(r);
    const QRectF window = centredStack(r, QSizeF(218, 90));
    DemoKit::paintWindow(p, window, 6);
    // What the hole reveals.
    p.setFont(monoFont(9));
    p.setPen(white(0.65));
    const QFontMetricsF fm(p.font());
    for (int i = 0; i < 4; ++i) {
        p.drawText(QPointF(window.left() + 12, window.top() + 7 + fm.ascent() + i * (fm.height() + 7)),
            QStringLiteral("Aa  Bb  Cc  Dd  Ee  Ff  Gg"));
    }

    const QRectF area = centredStack(r, keyboardAreaSize);
    const double dpr = devicePixelRatioF();
    QImage layer((area.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter k(&layer);
        k.setRenderHint(QPainter::Antialiasing);
        const QSizeF kb = DemoLayout::keyboardSize(4, 74);
        k.translate(area.width() / 2, area.height() / 2);
        k.scale(2.8, 2.8);
        DemoKit::paintKeyboard(k, QPointF(-kb.width() / 2, -kb.height() / 2), 4, 74);
        k.resetTransform();
        // The hole at the user's diameter and feather, drawn at 0.3 of their size.
        const QPointF c = holeCenter();
        const PointerApertureGradient g = PointerApertureGradient::make(m_style, apertureScale);
        if (g.outerRadius > 0) {
            QRadialGradient mask(QPointF(c.x() * area.width(), c.y() * area.height()), g.outerRadius);
            const double inner = g.innerRadius / g.outerRadius;
            const auto black = [](double o) { return QColor::fromRgbF(0, 0, 0, float(std::clamp(o, 0.0, 1.0))); };
            mask.setColorAt(0, black(g.stops.front().opacity));
            for (const auto &stop : g.stops)
                mask.setColorAt(inner + (1 - inner) * stop.location, black(stop.opacity));
            k.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            k.fillRect(QRectF(QPointF(0, 0), area.size()), mask);
        }
    }
    p.drawImage(area.topLeft(), layer);

    // The overlay's control strip.
    p.setOpacity(std::clamp(m_controlsOpacity, 0.0, 1.0));
    const double sym = 7;
    const double y = area.top() + 5;
    symbol(p, QStringLiteral("xmark"), QRectF(area.left() + 5, y, sym, sym), white(1));
    symbol(p, QStringLiteral("moon.zzz.fill"), QRectF(area.left() + 5 + sym + 5, y, sym, sym), white(1));
    symbol(p, QStringLiteral("gearshape.fill"), QRectF(area.right() - 5 - sym, y, sym, sym), white(1));
    symbol(p, QStringLiteral("line.3.horizontal"), QRectF(area.center().x() - sym / 2, y, sym, sym), white(1));
    p.setOpacity(1);

    // The arrow with its tip on the hole's centre.
    const QPointF c = holeCenter();
    const QRectF arrow(area.left() + c.x() * area.width(), area.top() + c.y() * area.height(), 13, 13);
    symbol(p, QStringLiteral("cursorarrow"), arrow.translated(0.6, 0.6), black(0.6));
    symbol(p, QStringLiteral("cursorarrow"), arrow, white(1));
    p.restore();
}

} // namespace fingora
