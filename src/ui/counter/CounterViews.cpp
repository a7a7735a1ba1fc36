#include "ui/counter/CounterViews.h"

#include "model/keymodel/L10n.h"
#include "ui/kit/FontRoles.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace fingora {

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

Scene::Shape surfaceShape(const CounterPalette &p, double radius, double strokeWidth)
{
    const CounterPalette::SurfaceStyle s = p.surfaceStyle();
    Scene::Shape shape;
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
    auto speed = Scene::row(6, Scene::RowAlignment::firstBaseline,
        {Scene::circle(5, p.live), Scene::text(QStringLiteral("486"), CounterFonts::figures(22), p.primaryStyle()),
            Scene::text(QStringLiteral("WPM"), CounterFonts::label(9), p.textSecondary), Scene::spacer(10),
            Scene::text(viewText("counter.best.short") + QStringLiteral(" 512"), small, p.record),
            Scene::symbol(QStringLiteral("chevron.up"), 6, p.textTertiary)});
    auto today = Scene::row(7, Scene::RowAlignment::center,
        {Scene::text(QStringLiteral("98%"), small, p.textSecondary),
            Scene::text(viewText("counter.today.short") + QStringLiteral(" 21 304"), small, p.textSecondary),
            Scene::spacer(8),
            Scene::text(QStringLiteral("7 d 466 \u00B7 10 m 498"), small, p.textTertiary)});
    auto stack = Scene::column(4, {speed, Scene::hairline(0.5, p.divider), today});
    return Scene::background(Scene::fixedWidth(Scene::padded(stack, 10, 7), 190, true), surfaceShape(p, 9, 1));
}

SceneRef lookSwatch(CounterLook look, QSizeF size)
{
    const CounterPalette p = CounterPalette::make(look);
    auto content = Scene::row(4, Scene::RowAlignment::center,
        {Scene::circle(4, p.live), Scene::text(QStringLiteral("486"), CounterFonts::figures(15), p.primaryStyle()),
            Scene::spacer(2), Scene::roundedBar(QSizeF(9, 3), 1, p.record)});
    auto inner = Scene::padded(content, 6, 0);
    inner->measure(size.width());
    const double v = std::max(0.0, (size.height() - inner->size().height()) / 2);
    Scene::Shape shape = surfaceShape(p, 5, 0.5);
    return Scene::background(Scene::fixedWidth(Scene::padded(content, QMarginsF(6, v, 6, v)), size.width()), shape);
}

SceneRef menuRow(const CounterPalette &p, const QString &icon, const QString &label,
    std::function<void()> action, bool hovered, const QString &hoverKey)
{
    const Color iconColor = hovered ? p.accentText : p.textSecondary;
    const Color labelColor = hovered ? p.accentText : p.textPrimary;
    auto content = Scene::row(8, Scene::RowAlignment::center,
        {Scene::symbol(icon, 10, iconColor, QSizeF(14, 10)), Scene::text(label, CounterFonts::label(11), labelColor),
            Scene::spacer(0)});
    Scene::Shape shape;
    shape.radius = 6;
    if (hovered)
        shape.top = p.accent.withAlpha(0.9 * p.accent.alpha());
    return Scene::tagged(
        Scene::button(Scene::background(Scene::padded(content, 7, 5), shape), std::move(action), {}, hoverKey), label);
}

SceneRef rankBadge(const CounterPalette &p, TestRank rank)
{
    Scene::Shape pill;
    pill.radius = 99;
    pill.top = p.accent;
    auto name = Scene::background(Scene::padded(Scene::text(L10n::shared().string(TestRanks::nameKey(rank)),
                                      CounterFonts::label(9), p.accentText),
                               7, 2),
        pill);
    std::vector<SceneRef> dots;
    for (int i = 0; i < 5; ++i)
        dots.push_back(Scene::circle(4, i <= TestRanks::index(rank) ? p.record : p.divider));
    return Scene::tagged(Scene::row(5, Scene::RowAlignment::center, {name, Scene::row(2, Scene::RowAlignment::center, dots)}),
        QStringLiteral("rank"));
}

SceneRef shareCard(const TestShareCard &card)
{
    const Color gold(0.91, 0.72, 0.29);
    std::vector<SceneRef> header {Scene::text(QStringLiteral("Fingora \u00B7 ") + viewText("tab.test")
                                           + QLatin1Char(' ') + card.durLabel(),
                                      CounterFonts::label(13), Color::gray(0.55)),
        Scene::spacer()};
    if (card.isNewRecord)
        header.push_back(Scene::text(QStringLiteral("\u2605 ") + viewText("test.newRecord"),
            CounterFonts::label(13), gold));
    auto value = Scene::row(10, Scene::RowAlignment::firstBaseline,
        {Scene::text(QString::number(card.value), CounterFonts::figures(76), Color::gray(0.97)),
            Scene::text(card.unit, CounterFonts::label(22), Color::gray(0.62))});
    Scene::Shape pill;
    pill.radius = 99;
    pill.top = Color(1, 1, 1, 0.1);
    std::vector<SceneRef> dots;
    for (int i = 0; i < 5; ++i)
        dots.push_back(
            Scene::circle(7, i <= TestRanks::index(card.rank) ? gold : Color(1, 1, 1, 0.18)));
    auto rank = Scene::row(8, Scene::RowAlignment::center,
        {Scene::background(Scene::padded(Scene::text(L10n::shared().string(TestRanks::nameKey(card.rank)),
                                CounterFonts::label(15), Color::gray(0.92)),
                        11, 4),
             pill),
            Scene::row(4, Scene::RowAlignment::center, dots)});
    auto details = Scene::text(viewText("stats.accuracy") + QLatin1Char(' ') + QString::number(card.accuracy)
            + QStringLiteral("% \u00B7 ") + viewText("test.peak") + QLatin1Char(' ')
            + QString::number(card.peak),
        CounterFonts::label(15), Color::gray(0.6));
    auto stack = Scene::column(10, {Scene::row(8, Scene::RowAlignment::center, header), value, rank, details});
    Scene::Shape shape;
    shape.radius = 20;
    shape.top = Color(0.086, 0.094, 0.11);
    shape.stroke = card.isNewRecord ? gold.withAlpha(0.8) : Color(1, 1, 1, 0.16);
    shape.strokeWidth = 1.5;
    return Scene::padded(Scene::background(Scene::fixedWidth(Scene::padded(stack, 28, 22), 440), shape), 8, 8);
}

QImage renderShareCard(const TestShareCard &card, double scale)
{
    SceneRef scene = shareCard(card);
    const QSizeF size = Scene::layout(*scene);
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
    auto content = Scene::row(8, Scene::RowAlignment::center,
        {Scene::symbol(QStringLiteral("speedometer"), 13, Color(1, 1, 1, 0.9)),
            Scene::wrappedText(message, CounterFonts::system(12, FontWeight::medium), Color(1, 1, 1), 280)});
    Scene::Shape capsule;
    capsule.radius = 99;
    capsule.top = Color(0, 0, 0, 0.8);
    capsule.stroke = Color(1, 1, 1, 0.16);
    capsule.shadow = Color(0, 0, 0, 0.35);
    capsule.shadowRadius = 8;
    capsule.shadowOffset = QPointF(0, 2);
    return Scene::padded(Scene::background(Scene::padded(content, 14, 9), capsule), 6, 6);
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
