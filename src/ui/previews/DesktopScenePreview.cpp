#include "ui/previews/DesktopScenePreview.h"

#include "model/settings/RectCornerShape.h"
#include "ui/settings/SettingsStyle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace fingora {

using namespace SettingsStyle;

namespace {

void wallpaper(QPainter &p, const QRectF &r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor::fromRgbF(0.20f, 0.27f, 0.38f));
    g.setColorAt(1, QColor::fromRgbF(0.12f, 0.16f, 0.24f));
    QPainterPath clip;
    clip.addRoundedRect(r, 6, 6);
    p.fillPath(clip, g);
}

void roundedFill(QPainter &p, const QRectF &r, double radius, const QBrush &fill)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, fill);
}

void dock(QPainter &p, const QRectF &scene, bool showApp)
{
    // Two side icons, the program's slot, two side icons: 136 × 38 with its padding.
    const QSizeF size(136, 38);
    const QRectF bar(scene.center().x() - size.width() / 2, scene.bottom() - 6 - size.height(),
        size.width(), size.height());
    QPainterPath plate;
    plate.addRoundedRect(bar, 9, 9);
    p.fillPath(plate, white(0.18));
    p.setPen(QPen(white(0.25), 0.6));
    p.drawPath(plate);
    double x = bar.left() + 8;
    const double cy = bar.center().y();
    for (int i = 0; i < 5; ++i) {
        if (i == 2) {
            const QRectF tile(x, cy - 14, 28, 28);
            QPainterPath t;
            t.addRoundedRect(tile, 7, 7);
            if (showApp) {
                QLinearGradient g(tile.topLeft(), tile.bottomLeft());
                g.setColorAt(0, QColor::fromRgbF(0.40f, 0.58f, 1.0f));
                g.setColorAt(1, QColor::fromRgbF(0.18f, 0.33f, 0.85f));
                p.fillPath(t, g);
            } else {
                p.fillPath(t, white(0.1));
            }
            p.setPen(QPen(white(showApp ? 0.45 : 0.15), 0.8));
            p.drawPath(t);
            if (showApp)
                symbol(p, QStringLiteral("keyboard.fill"), tile.adjusted(6, 6, -6, -6), Qt::white);
            else
                symbol(p, QStringLiteral("xmark"), tile.adjusted(8.5, 8.5, -8.5, -8.5), white(0.4));
            x += 28 + 5;
        } else {
            roundedFill(p, QRectF(x, cy - 9, 18, 18), 5, white(0.35));
            x += 18 + 5;
        }
    }
}

void menuBar(QPainter &p, const QRectF &scene, bool showApp)
{
    const QRectF bar(scene.left() + 4, scene.top(), scene.width() - 8, 24);
    p.fillPath(RectCornerShape {4, int(RectCorner::topLeft) | int(RectCorner::topRight)}.path(bar),
        black(0.55));
    const double cy = bar.center().y();
    // The desktop's application menu at the left.
    symbol(p, QStringLiteral("square.grid.2x2"), QRectF(bar.left() + 8, cy - 6, 12, 12), white(0.95));
    p.setFont(systemFont(10, FontWeight::semibold));
    p.setPen(white(0.9));
    p.drawText(QRectF(bar.left() + 27, bar.top(), 40, bar.height()), Qt::AlignVCenter | Qt::AlignLeft,
        QStringLiteral("App"));
    // The tray at the right: our icon, network, battery, the clock.
    p.setFont(systemFont(10, FontWeight::medium));
    const double clockWidth = QFontMetricsF(p.font()).horizontalAdvance(QStringLiteral("9:41"));
    double x = bar.right() - 8 - clockWidth;
    p.setPen(white(0.85));
    p.drawText(QRectF(x, bar.top(), clockWidth + 1, bar.height()), Qt::AlignVCenter | Qt::AlignLeft,
        QStringLiteral("9:41"));
    x -= 8 + 11;
    symbol(p, QStringLiteral("battery.100percent"), QRectF(x, cy - 5.5, 11, 11), white(0.7));
    x -= 8 + 11;
    symbol(p, QStringLiteral("wifi"), QRectF(x, cy - 5.5, 11, 11), white(0.7));
    if (showApp) {
        x -= 8 + 20;
        roundedFill(p, QRectF(x, cy - 10, 20, 20), 4, white(0.18));
        symbol(p, QStringLiteral("keyboard.fill"), QRectF(x + 2, cy - 8, 16, 16), Qt::white);
    } else {
        x -= 8 + 11;
        symbol(p, QStringLiteral("xmark"), QRectF(x, cy - 5.5, 11, 11), white(0.35));
    }
}

} // namespace

DesktopScenePreview::DesktopScenePreview(Scene scene, std::function<bool()> showApp, QWidget *parent)
    : QWidget(parent)
    , m_scene(scene)
    , m_showApp(std::move(showApp))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DesktopScenePreview::paintScene(QPainter &p, const QRectF &rect, Scene scene, bool showApp)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = scene == Scene::dock ? rect.adjusted(6, 0, -6, 0) : rect.adjusted(4, 0, -4, 0);
    wallpaper(p, r);
    p.setClipRect(r);
    if (scene == Scene::dock)
        dock(p, r, showApp);
    else
        menuBar(p, rect, showApp);
    p.restore();
}

void DesktopScenePreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintScene(p, QRectF(rect()), m_scene, m_showApp());
}

} // namespace fingora
