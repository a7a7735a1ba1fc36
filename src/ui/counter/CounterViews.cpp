#include "ui/counter/CounterViews.h"

#include "model/keymodel/L10n.h"
#include "ui/kit/FontRoles.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace fingora {

using namespace Scene;

namespace CounterFonts {

QFont figures(double size)
{
    return FontRoles::font(FontRoles::Role::display, size, FontWeight::bold);
}

QFont label(double size)
{
    return FontRoles::font(FontRoles::Role::displayText, size, FontWeight::bold);
}

QFont system(double size, FontWeight weight)
{
    return FontRoles::font(FontRoles::Role::system, size, weight);
}

} // namespace CounterFonts

namespace CounterViews {

namespace {

QString viewText(const char *key)
{
    return L10n::shared().string(QString::fromLatin1(key));
}

// The hue rotation of a colour as a colour-matrix filter turns it (luminance kept, so greys
// stay as they are).
Color turned(const Color &c, double degrees)
{
    const double a = degrees * M_PI / 180.0;
    const double cs = std::cos(a);
    const double sn = std::sin(a);
    const double r = c.red();
    const double g = c.green();
    const double b = c.blue();
    const auto clamp = [](double v) { return std::clamp(v, 0.0, 1.0); };
    return Color(clamp((0.213 + cs * 0.787 - sn * 0.213) * r + (0.715 - cs * 0.715 - sn * 0.715) * g
                     + (0.072 - cs * 0.072 + sn * 0.928) * b),
        clamp((0.213 - cs * 0.213 + sn * 0.143) * r + (0.715 + cs * 0.285 + sn * 0.140) * g
            + (0.072 - cs * 0.072 - sn * 0.283) * b),
        clamp((0.213 - cs * 0.213 - sn * 0.787) * r + (0.715 - cs * 0.715 + sn * 0.715) * g
            + (0.072 + cs * 0.928 + sn * 0.072) * b),
        c.alpha());
}

Shape surfaceShape(const CounterPalette &p, double radius, double strokeWidth)
{
    const CounterPalette::SurfaceStyle s = p.surfaceStyle();
    Shape shape;
    shape.radius = radius;
    shape.top = s.top;
    shape.bottom = s.bottom;
    shape.stroke = p.stroke;
    shape.strokeWidth = strokeWidth;
    return shape;
}

} // namespace

CounterPalette hueTurned(const CounterPalette &palette, double degrees)
{
    CounterPalette p = palette;
    for (Color CounterPalette::*field :
        {&CounterPalette::textPrimary, &CounterPalette::textSecondary,
            &CounterPalette::textTertiary, &CounterPalette::divider, &CounterPalette::live,
            &CounterPalette::idleDot, &CounterPalette::record, &CounterPalette::accent,
            &CounterPalette::accentText, &CounterPalette::tabActiveSurface,
            &CounterPalette::tabActiveText, &CounterPalette::tabInactiveSurface,
            &CounterPalette::tabInactiveText}) {
        p.*field = turned(p.*field, degrees);
    }
    if (p.primaryGradient) {
        for (Color &c : *p.primaryGradient)
            c = turned(c, degrees);
    }
    return p;
}

SceneRef settingsPreview(const CounterPalette &p)
{
    const QFont small = CounterFonts::label(8);
    auto speed = row(6, RowAlignment::firstBaseline,
        {circle(5, p.live), text(QStringLiteral("486"), CounterFonts::figures(22), p.primaryStyle()),
            text(QStringLiteral("WPM"), CounterFonts::label(9), p.textSecondary), spacer(10),
            text(viewText("counter.best.short") + QStringLiteral(" 512"), small, p.record),
            symbol(QStringLiteral("chevron.up"), 6, p.textTertiary)});
    auto today = row(7, RowAlignment::center,
        {text(QStringLiteral("98%"), small, p.textSecondary),
            text(viewText("counter.today.short") + QStringLiteral(" 21 304"), small, p.textSecondary),
            spacer(8),
            text(QStringLiteral("7 d 466 \u00B7 10 m 498"), small, p.textTertiary)});
    auto stack = column(4, {speed, hairline(0.5, p.divider), today});
    return background(fixedWidth(padded(stack, 10, 7), 190, true), surfaceShape(p, 9, 1));
}

SceneRef lookSwatch(CounterLook look, QSizeF size)
{
    const CounterPalette p = CounterPalette::make(look);
    auto content = row(4, RowAlignment::center,
        {circle(4, p.live), text(QStringLiteral("486"), CounterFonts::figures(15), p.primaryStyle()),
            spacer(2), roundedBar(QSizeF(9, 3), 1, p.record)});
    auto inner = padded(content, 6, 0);
    inner->measure(size.width());
    const double v = std::max(0.0, (size.height() - inner->size().height()) / 2);
    Shape shape = surfaceShape(p, 5, 0.5);
    return background(fixedWidth(padded(content, QMarginsF(6, v, 6, v)), size.width()), shape);
}

SceneRef menuRow(const CounterPalette &p, const QString &icon, const QString &label,
    std::function<void()> action, bool hovered, const QString &hoverKey)
{
    const Color iconColor = hovered ? p.accentText : p.textSecondary;
    const Color labelColor = hovered ? p.accentText : p.textPrimary;
    auto content = row(8, RowAlignment::center,
        {symbol(icon, 10, iconColor, QSizeF(14, 10)), text(label, CounterFonts::label(11), labelColor),
            spacer(0)});
    Shape shape;
    shape.radius = 6;
    if (hovered)
        shape.top = p.accent.withAlpha(0.9 * p.accent.alpha());
    return tagged(
        button(background(padded(content, 7, 5), shape), std::move(action), {}, hoverKey), label);
}

SceneRef rankBadge(const CounterPalette &p, TestRank rank)
{
    Shape pill;
    pill.radius = 99;
    pill.top = p.accent;
    auto name = background(padded(text(L10n::shared().string(TestRanks::nameKey(rank)),
                                      CounterFonts::label(9), p.accentText),
                               7, 2),
        pill);
    std::vector<SceneRef> dots;
    for (int i = 0; i < 5; ++i)
        dots.push_back(circle(4, i <= TestRanks::index(rank) ? p.record : p.divider));
    return tagged(row(5, RowAlignment::center, {name, row(2, RowAlignment::center, dots)}),
        QStringLiteral("rank"));
}

SceneRef shareCard(const TestShareCard &card)
{
    const Color gold(0.91, 0.72, 0.29);
    std::vector<SceneRef> header {text(QStringLiteral("Fingora \u00B7 ") + viewText("tab.test")
                                           + QLatin1Char(' ') + card.durLabel(),
                                      CounterFonts::label(13), Color::gray(0.55)),
        spacer()};
    if (card.isNewRecord)
        header.push_back(text(QStringLiteral("\u2605 ") + viewText("test.newRecord"),
            CounterFonts::label(13), gold));
    auto value = row(10, RowAlignment::firstBaseline,
        {text(QString::number(card.value), CounterFonts::figures(76), Color::gray(0.97)),
            text(card.unit, CounterFonts::label(22), Color::gray(0.62))});
    Shape pill;
    pill.radius = 99;
    pill.top = Color(1, 1, 1, 0.1);
    std::vector<SceneRef> dots;
    for (int i = 0; i < 5; ++i)
        dots.push_back(
            circle(7, i <= TestRanks::index(card.rank) ? gold : Color(1, 1, 1, 0.18)));
    auto rank = row(8, RowAlignment::center,
        {background(padded(text(L10n::shared().string(TestRanks::nameKey(card.rank)),
                                CounterFonts::label(15), Color::gray(0.92)),
                        11, 4),
             pill),
            row(4, RowAlignment::center, dots)});
    auto details = text(viewText("stats.accuracy") + QLatin1Char(' ') + QString::number(card.accuracy)
            + QStringLiteral("% \u00B7 ") + viewText("test.peak") + QLatin1Char(' ')
            + QString::number(card.peak),
        CounterFonts::label(15), Color::gray(0.6));
    auto stack = column(10, {row(8, RowAlignment::center, header), value, rank, details});
    Shape shape;
    shape.radius = 20;
    shape.top = Color(0.086, 0.094, 0.11);
    shape.stroke = card.isNewRecord ? gold.withAlpha(0.8) : Color(1, 1, 1, 0.16);
    shape.strokeWidth = 1.5;
    return padded(background(fixedWidth(padded(stack, 28, 22), 440), shape), 8, 8);
}

QImage renderShareCard(const TestShareCard &card, double scale)
{
    SceneRef scene = shareCard(card);
    const QSizeF size = layout(*scene);
    const QSize pixels(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale)));
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene->paint(painter);
    painter.end();
    return image;
}

SceneRef hint(const QString &message)
{
    auto content = row(8, RowAlignment::center,
        {symbol(QStringLiteral("speedometer"), 13, Color(1, 1, 1, 0.9)),
            wrappedText(message, CounterFonts::system(12, FontWeight::medium), Color(1, 1, 1), 280)});
    Shape capsule;
    capsule.radius = 99;
    capsule.top = Color(0, 0, 0, 0.8);
    capsule.stroke = Color(1, 1, 1, 0.16);
    capsule.shadow = Color(0, 0, 0, 0.35);
    capsule.shadowRadius = 8;
    capsule.shadowOffset = QPointF(0, 2);
    return padded(background(padded(content, 14, 9), capsule), 6, 6);
}

} // namespace CounterViews

SceneView::SceneView(std::function<SceneRef()> build, QWidget *parent)
    : QWidget(parent)
    , m_build(std::move(build))
{
    setAttribute(Qt::WA_TranslucentBackground);
    refresh();
}

void SceneView::refresh()
{
    m_scene = m_build ? m_build() : nullptr;
    const QSizeF size = m_scene ? Scene::layout(*m_scene) : QSizeF();
    if (size != m_size) {
        m_size = size;
        updateGeometry();
    }
    update();
}

QSize SceneView::sizeHint() const
{
    return QSize(int(std::ceil(m_size.width())), int(std::ceil(m_size.height())));
}

void SceneView::paintEvent(QPaintEvent *)
{
    if (!m_scene)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_scene->paint(painter);
}

} // namespace fingora
