// Draws the tour's three gaze stills with the tour's own palette and shapes:
//
//   gaze_stills --out resources/Onboarding
//
// writes gaze-0.png (eyes on the keys), gaze-1.png (half-way: glancing between keys and screen)
// and gaze-2.png (eyes on the screen). The pictures are made here, so they carry no third-party
// licence.

#include "ui/tour/TourStyle.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cmath>

using namespace fingora;

namespace {

constexpr int W = 300;
constexpr int H = 214;
constexpr double ratio = 2;

QColor q(const Color &c) { return c.toQColor(); }

void drawScreen(QPainter &p, bool lit)
{
    const QRectF screen(168, 26, 112, 78);
    TourStyle::roundedRect(p, screen.adjusted(-5, -5, 5, 5), 9, TourStyle::ink.opacity(0.85));
    TourStyle::roundedRect(p, screen, 5, lit ? TourStyle::white : TourStyle::white.opacity(0.8));
    // A message being written.
    const double widths[] = {78, 92, 60, 84};
    for (int i = 0; i < 4; ++i)
        TourStyle::roundedRect(p, QRectF(screen.left() + 10, screen.top() + 12 + i * 14,
                                   widths[i], 6), 3,
            (i == 3 ? TourStyle::accent : TourStyle::line).opacity(lit ? 1 : 0.7));
    p.fillRect(QRectF(212, 109, 24, 16), q(TourStyle::ink.opacity(0.7)));
    TourStyle::roundedRect(p, QRectF(194, 123, 60, 6), 3, TourStyle::ink.opacity(0.7));
}

void drawKeyboard(QPainter &p, bool lit)
{
    const QRectF deck(120, 150, 170, 36);
    // The keyboard in perspective: a slanted deck with three rows of keys.
    QPainterPath path;
    path.moveTo(deck.left() + 12, deck.top());
    path.lineTo(deck.right() - 8, deck.top());
    path.lineTo(deck.right(), deck.bottom());
    path.lineTo(deck.left(), deck.bottom());
    path.closeSubpath();
    p.fillPath(path, q(TourStyle::ink.opacity(0.8)));
    for (int row = 0; row < 3; ++row) {
        const double y = deck.top() + 5 + row * 10;
        const double inset = 14 - row * 4;
        for (int k = 0; k < 11; ++k) {
            const double x = deck.left() + inset + k * 13.6;
            const bool home = row == 1 && (k == 3 || k == 6);
            TourStyle::roundedRect(p, QRectF(x, y, 11, 7), 2,
                home && lit ? TourStyle::accent : TourStyle::white.opacity(0.85));
        }
    }
}

void drawTypist(QPainter &p, int gaze)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Body and arm towards the keyboard.
    QPainterPath body;
    body.moveTo(28, 214);
    body.cubicTo(30, 150, 48, 128, 78, 124);
    body.cubicTo(108, 122, 120, 150, 124, 214);
    body.closeSubpath();
    p.fillPath(body, q(TourStyle::accent.opacity(0.85)));
    QPainterPath arm;
    arm.moveTo(84, 150);
    arm.cubicTo(110, 176, 140, 176, 176, 168);
    p.setPen(QPen(q(TourStyle::accent.darker(0.1)), 16, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arm);
    p.setPen(Qt::NoPen);
    p.setBrush(q(Color(0.93, 0.76, 0.62)));
    p.drawEllipse(QPointF(180, 166), 9, 7);

    // The head turns with the gaze: down at the keys, half-way, or up at the screen.
    const double tilt[] = {28, 12, -4};
    p.save();
    p.translate(80, 92);
    p.rotate(tilt[gaze]);
    p.setBrush(q(Color(0.93, 0.76, 0.62)));
    p.drawRect(QRectF(-9, 10, 18, 24));
    p.drawEllipse(QPointF(0, 0), 27, 30);
    // Hair.
    QPainterPath hair;
    hair.moveTo(-28, 4);
    hair.cubicTo(-32, -30, 18, -42, 28, -12);
    hair.cubicTo(12, -20, -6, -18, -20, 8);
    hair.closeSubpath();
    p.fillPath(hair, q(TourStyle::ink));
    // Nose and eye, facing right.
    p.setBrush(q(Color(0.93, 0.76, 0.62)));
    p.drawEllipse(QPointF(27, 4), 5, 5);
    p.setBrush(q(TourStyle::ink));
    p.drawEllipse(QPointF(15, -2), 3.2, 3.6);
    p.restore();

    // The line of sight.
    const QPointF eye(80 + 15 * std::cos(tilt[gaze] * M_PI / 180) + 2 * std::sin(tilt[gaze] * M_PI / 180),
        92 + 15 * std::sin(tilt[gaze] * M_PI / 180) - 2);
    const QPointF targets[] = {QPointF(196, 160), QPointF(214, 124), QPointF(214, 62)};
    QPen sight(q(TourStyle::muted), 2.2, Qt::DashLine, Qt::RoundCap);
    sight.setDashPattern({2.5, 3});
    p.setPen(sight);
    p.drawLine(eye, targets[gaze]);
    p.setPen(Qt::NoPen);
    p.setBrush(q(TourStyle::muted.opacity(0.22)));
    p.drawEllipse(targets[gaze], 16, gaze == 1 ? 16 : 12);
}

QImage still(int gaze)
{
    QImage image(int(W * ratio), int(H * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wall(0, 0, 0, H);
    wall.setColorAt(0, q(TourStyle::wash));
    wall.setColorAt(1, q(TourStyle::paper));
    p.fillRect(QRectF(0, 0, W, H), wall);
    // The desk.
    p.fillRect(QRectF(100, 140, W - 100, H - 140), q(TourStyle::line));
    p.fillRect(QRectF(100, 140, W - 100, 3), q(TourStyle::muted.opacity(0.5)));
    drawScreen(p, gaze != 0);
    drawKeyboard(p, gaze != 2);
    drawTypist(p, gaze);
    p.end();
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("out"), QStringLiteral("Output folder."),
        QStringLiteral("dir"), QStringLiteral(".")});
    parser.addHelpOption();
    parser.process(app);
    const QString out = parser.value(QStringLiteral("out"));
    for (int i = 0; i < 3; ++i) {
        const QString path = out + QStringLiteral("/gaze-%1.png").arg(i);
        QImage image = still(i);
        image.setDevicePixelRatio(1);
        if (!image.save(path)) {
            QTextStream(stderr) << "cannot write " << path << "\n";
            return 1;
        }
        QTextStream(stdout) << path << "\n";
    }
    return 0;
}
