#include "ui/tour/TourChoice.h"

#include "ui/tour/TourRadio.h"
#include "ui/tour/TourStyle.h"

#include <QPainter>
#include <QVBoxLayout>

namespace fingora {

namespace {
constexpr int headerHeight = int(TourRadio::size);
constexpr int headerGap = 12;
} // namespace

TourChoice::TourChoice(bool showsRadio, std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent)
    , m_showsRadio(showsRadio)
    , m_content(new QVBoxLayout(this))
{
    const int top = int(padding) + (showsRadio ? headerHeight + headerGap : 0);
    m_content->setContentsMargins(int(padding), top, int(padding), int(padding));
    m_content->setSpacing(12);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QString());
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
}

void TourChoice::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    setAccessibleDescription(selected ? QStringLiteral("Valgt") : QString());
    update();
}

void TourChoice::addContent(QWidget *widget, int stretch)
{
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_content->addWidget(widget, stretch);
}

void TourChoice::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRectF r = QRectF(rect());
    TourStyle::roundedRect(p, r, radius, TourStyle::white.opacity(m_selected ? 0.86 : 0.38),
        m_selected ? TourStyle::accent : TourStyle::line, m_selected ? 2 : 1);
    if (!m_showsRadio)
        return;
    const QRectF header(padding, padding, r.width() - 2 * padding, headerHeight);
    TourStyle::text(p, header, m_selected ? QStringLiteral("Valgt") : QStringLiteral("Velg dette"),
        TourStyle::font(11, FontWeight::medium), m_selected ? TourStyle::accent : TourStyle::muted,
        Qt::AlignLeft | Qt::AlignVCenter);
    TourRadio::paint(p, QPointF(header.right() - TourRadio::size, header.top()), m_selected);
}

} // namespace fingora
