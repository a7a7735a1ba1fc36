#include "ui/hub/HubLabel.h"

#include "ui/hub/HubStyle.h"
#include "ui/hub/TextLines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace fingora {

namespace {

// Lays `text` out in lines no wider than `width`; returns the height used.
double layoutLines(QTextLayout &layout, double width, double spacing, Qt::Alignment align)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    option.setAlignment(align);
    layout.setTextOption(option);
    return TextLines::breakLines(layout, width, spacing);
}

} // namespace

HubLabel::HubLabel(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_font = HubStyle::font(13);
    m_fill = [] { return QList<Color> {Color(0, 0, 0)}; };
}

HubLabel::HubLabel(
    const QString &text, const QFont &font, std::function<Color()> color, QWidget *parent)
    : HubLabel(parent)
{
    m_text = text;
    m_font = font;
    setColor(std::move(color));
}

void HubLabel::setText(const QString &text)
{
    m_textSource = nullptr;
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

void HubLabel::setText(std::function<QString()> text)
{
    m_textSource = std::move(text);
    refresh();
}

void HubLabel::setColor(std::function<Color()> color)
{
    m_fill = [color = std::move(color)] { return QList<Color> {color()}; };
    update();
}

void HubLabel::setFill(std::function<QList<Color>()> fill)
{
    m_fill = std::move(fill);
    update();
}

void HubLabel::setTextFont(const QFont &font)
{
    m_font = font;
    updateGeometry();
    update();
}

void HubLabel::setMinimumScale(double scale)
{
    m_minimumScale = std::clamp(scale, 0.1, 1.0);
    updateGeometry();
}

void HubLabel::setWraps(bool wraps, Qt::Alignment lineAlignment)
{
    m_wraps = wraps;
    m_lineAlignment = lineAlignment;
    QSizePolicy p = sizePolicy();
    p.setHeightForWidth(wraps);
    if (wraps)
        p.setHorizontalPolicy(QSizePolicy::Preferred);
    setSizePolicy(p);
    updateGeometry();
}

void HubLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void HubLabel::setLineSpacing(double extra)
{
    m_lineSpacing = extra;
    updateGeometry();
}

void HubLabel::refresh()
{
    if (m_textSource) {
        QString t = m_textSource();
        if (t != m_text) {
            m_text = std::move(t);
            updateGeometry();
        }
    }
    update();
}

QSize HubLabel::sizeHint() const
{
    const QFontMetricsF fm(m_font);
    if (m_wraps) {
        const double w = std::ceil(fm.horizontalAdvance(m_text)) + 1;
        return QSize(int(std::min(w, 520.0)), heightForWidth(int(std::min(w, 520.0))));
    }
    return QSize(int(std::ceil(fm.horizontalAdvance(m_text))) + 1, int(std::ceil(fm.height())));
}

QSize HubLabel::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    if (m_wraps)
        return QSize(0, hint.height());
    return QSize(int(std::ceil(hint.width() * m_minimumScale)), hint.height());
}

int HubLabel::heightForWidth(int width) const
{
    if (!m_wraps)
        return sizeHint().height();
    QTextLayout layout(m_text, m_font);
    return int(std::ceil(layoutLines(layout, std::max(1, width), m_lineSpacing, m_lineAlignment)));
}

void HubLabel::paintEvent(QPaintEvent *)
{
    if (m_text.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r = rect();
    const QList<Color> colors = m_fill ? m_fill() : QList<Color> {};
    if (m_wraps) {
        QTextLayout layout(m_text, m_font);
        const double h = layoutLines(layout, r.width(), m_lineSpacing, m_lineAlignment);
        p.setPen(QPen(HubStyle::horizontalFill(colors, r), 0));
        const double top = (m_alignment & Qt::AlignTop) ? 0 : (r.height() - h) / 2;
        layout.draw(&p, QPointF(0, top));
        return;
    }
    QFont f = m_font;
    const QFontMetricsF full(f);
    double width = full.horizontalAdvance(m_text);
    QString shown = m_text;
    if (width > r.width() + 0.5) {
        const double scale = std::max(m_minimumScale, r.width() / width);
        if (scale < 1) {
            f.setPixelSize(std::max(1, int(std::floor(f.pixelSize() * scale))));
            width = QFontMetricsF(f).horizontalAdvance(m_text);
        }
        if (width > r.width() + 0.5) {
            shown = QFontMetricsF(f).elidedText(m_text, Qt::ElideRight, r.width());
            width = QFontMetricsF(f).horizontalAdvance(shown);
        }
    }
    const QFontMetricsF fm(f);
    double x = 0;
    if (m_alignment & Qt::AlignHCenter)
        x = (r.width() - width) / 2;
    else if (m_alignment & Qt::AlignRight)
        x = r.width() - width;
    const double baseline = (r.height() - fm.height()) / 2 + fm.ascent();
    QRectF textRect(x, (r.height() - fm.height()) / 2, width, fm.height());
    p.setFont(f);
    p.setPen(QPen(HubStyle::horizontalFill(colors, textRect), 0));
    p.drawText(QPointF(x, baseline), shown);
}

} // namespace fingora
