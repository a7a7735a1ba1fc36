#include "ui/hub/HubSymbol.h"

#include "ui/kit/SymbolIcons.h"

#include <QPainter>

#include <cmath>

namespace fingora {

namespace {
// A symbol drawn at a font size fills about this share of a square of that size more.
constexpr double kSymbolScale = 1.1;
} // namespace

HubSymbol::HubSymbol(
    const QString &name, double pointSize, std::function<Color()> color, QWidget *parent)
    : QWidget(parent)
    , m_name(name)
    , m_pointSize(pointSize)
    , m_color(std::move(color))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void HubSymbol::setName(const QString &name)
{
    m_nameSource = nullptr;
    m_name = name;
    update();
}

void HubSymbol::setName(std::function<QString()> name)
{
    m_nameSource = std::move(name);
    refresh();
}

void HubSymbol::setColor(std::function<Color()> color)
{
    m_color = std::move(color);
    update();
}

void HubSymbol::setFrameSize(QSizeF size)
{
    m_frame = size;
    updateGeometry();
}

void HubSymbol::setPointSize(double size)
{
    m_pointSize = size;
    updateGeometry();
    update();
}

void HubSymbol::refresh()
{
    if (m_nameSource)
        m_name = m_nameSource();
    update();
}

QSize HubSymbol::sizeHint() const
{
    if (m_frame)
        return QSize(int(std::ceil(m_frame->width())), int(std::ceil(m_frame->height())));
    const int side = int(std::ceil(m_pointSize * kSymbolScale));
    return QSize(side, side);
}

void HubSymbol::paintEvent(QPaintEvent *)
{
    if (m_name.isEmpty() || !m_color)
        return;
    QPainter p(this);
    const double side = m_pointSize * kSymbolScale;
    const QRectF box((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    SymbolIcons::paint(p, m_name, box, m_color());
}

} // namespace fingora
