#include "ui/pickers/PickerDemos.h"

#include "model/app/AppState.h"
#include "model/settings/DemoLayout.h"
#include "ui/pickers/PickerKit.h"
#include "ui/settings/DemoKit.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include <functional>
#include <optional>

namespace fingora {

namespace {

constexpr double tileScale = 0.46;

double mix(double a, double b, double t)
{
    return a + (b - a) * t;
}

// A pulse scene: `draw` paints the stage's content for a pulse value between 0 and 1.
class PulseScene : public DemoView {
public:
    using Draw = std::function<void(QPainter &, const QRectF &, double)>;
    explicit PulseScene(Draw draw)
        : DemoView(Driver::pulse, 2.0)
        , m_draw(std::move(draw))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setScale(tileScale);
    }

protected:
    void paintScene(QPainter &p, const QRectF &rect) override
    {
        DemoKit::paintStage(p, rect);
        p.save();
        p.setClipRect(rect);
        m_draw(p, rect, pulse());
        p.restore();
    }

private:
    Draw m_draw;
};

class StagesScene : public DemoView {
public:
    explicit StagesScene(PickerContext &context)
        : DemoView(Driver::timeline)
    {
        setObjectName(QStringLiteral("stagesDemo"));
        const auto follow = [this, &context] {
            const AppState &s = context.state;
            setTimeline(
                s.adaptiveVisibility() && s.adaptiveFadeMode() == 0, s.adaptiveMinOpacity());
        };
        follow();
        context.hub.watch(this, follow);
    }

protected:
    void paintScene(QPainter &p, const QRectF &rect) override { paintTimeline(p, rect); }
};

class ApertureScene : public DemoView {
public:
    explicit ApertureScene(PickerContext &context)
        : DemoView(Driver::none)
        , m_context(context)
    {
        setMouseTracking(true);
    }

protected:
    void paintScene(QPainter &p, const QRectF &rect) override
    {
        DemoKit::paintStage(p, rect);
        const QRectF window(rect.center().x() - 60, rect.top() + 8, 120, 58);
        DemoKit::paintWindow(p, window, 5);
        const QSizeF kb = DemoLayout::keyboardSize(4, 96);
        const QPointF origin(rect.center().x() - kb.width() / 2, rect.bottom() - kb.height() - 6);
        if (!m_hover) {
            DemoKit::paintKeyboard(p, origin, 4, 96);
            return;
        }
        // The keyboard through a mask that is clear inside the hole and feathers out to full.
        const PointerApertureStyle style = m_context.state.pointerApertureStyle();
        QImage layer(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(devicePixelRatioF());
        layer.fill(Qt::transparent);
        {
            QPainter lp(&layer);
            lp.setRenderHint(QPainter::Antialiasing);
            lp.setTransform(p.transform());
            DemoKit::paintKeyboard(lp, origin, 4, 96);
            lp.resetTransform();
            const double r0 = std::max(style.diameter, 0.0) * 0.5 * 0.5;
            const double r1 = r0 + std::max(style.feather * 0.5, 0.01);
            const double a = std::clamp(1 - style.transparency, 0.0, 1.0);
            QRadialGradient g(*m_hover, r1);
            g.setColorAt(0, QColor::fromRgbF(0, 0, 0, float(a)));
            g.setColorAt(r0 / r1, QColor::fromRgbF(0, 0, 0, float(a)));
            g.setColorAt(1, QColor::fromRgbF(0, 0, 0, 1));
            lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            lp.fillRect(QRectF(QPointF(0, 0), QSizeF(size())), g);
        }
        p.save();
        p.resetTransform();
        p.drawImage(QPointF(0, 0), layer);
        p.restore();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        m_hover = event->position();
        update();
    }
    void leaveEvent(QEvent *) override
    {
        m_hover.reset();
        update();
    }

private:
    PickerContext &m_context;
    std::optional<QPointF> m_hover;
};

} // namespace

namespace PickerDemos {

QWidget *parkBeside(PickerContext &context)
{
    AppState &s = context.state;
    return new PulseScene([&s](QPainter &p, const QRectF &r, double t) {
        const bool left = s.parkSide() == 2;
        const QRectF window(left ? r.right() - 128 : r.left() + 12, r.top() + 8, 116, 58);
        DemoKit::paintWindow(p, window, 5);
        const QSizeF kb = DemoLayout::keyboardSize(4, 60);
        const QPointF covering(
            window.center().x() - kb.width() / 2, window.bottom() - kb.height() - 4);
        const QPointF beside(
            left ? window.left() - kb.width() - 6 : window.right() + 6, covering.y());
        DemoKit::paintKeyboard(p, QPointF(mix(covering.x(), beside.x(), t), covering.y()), 4, 60);
    });
}

QWidget *compact(PickerContext &context)
{
    AppState &s = context.state;
    return new PulseScene([&s](QPainter &p, const QRectF &r, double t) {
        const QRectF window(r.center().x() - 70, r.top() + 6, 140, 34);
        DemoKit::paintWindow(p, window, 3);
        const double width = 110 * mix(1.0, std::clamp(s.compactMinScale(), 0.3, 1.0), t);
        const QSizeF kb = DemoLayout::keyboardSize(4, width);
        DemoKit::paintKeyboard(
            p, QPointF(r.center().x() - kb.width() / 2, r.bottom() - kb.height() - 4), 4, width);
    });
}

QWidget *dodge(PickerContext &)
{
    return new PulseScene([](QPainter &p, const QRectF &r, double t) {
        const QRectF window(r.center().x() - 70, r.top() + 6, 140, 62);
        DemoKit::paintWindow(p, window, 6);
        // The caret moves down into the keyboard's place; the keyboard steps aside.
        const double caretY = mix(window.top() + 18, window.bottom() - 14, t);
        p.fillRect(QRectF(window.center().x() - 2, caretY, 1.5, 8), SettingsStyle::accent());
        const QSizeF kb = DemoLayout::keyboardSize(4, 70);
        const double y = r.bottom() - kb.height() - 4;
        const double x = mix(r.center().x() - kb.width() / 2, window.right() - kb.width() + 20, t);
        DemoKit::paintKeyboard(p, QPointF(x, y), 4, 70);
    });
}

QWidget *makeRoom(PickerContext &)
{
    return new PulseScene([](QPainter &p, const QRectF &r, double t) {
        const QSizeF kb = DemoLayout::keyboardSize(4, 90);
        const double full = r.height() - 12;
        const double shrunk = r.height() - kb.height() - 16;
        DemoKit::paintWindow(
            p, QRectF(r.center().x() - 70, r.top() + 6, 140, mix(full, shrunk, t)), 6);
        DemoKit::paintKeyboard(
            p, QPointF(r.center().x() - kb.width() / 2, r.bottom() - kb.height() - 5), 4, 90);
    });
}

QWidget *stages(PickerContext &context)
{
    return new StagesScene(context);
}

QWidget *pointerAperture(PickerContext &context)
{
    auto *scene = new ApertureScene(context);
    scene->setObjectName(QStringLiteral("pointerDemo"));
    return scene;
}

} // namespace PickerDemos

} // namespace fingora
