#include "ui/hub/WrapBox.h"

#include "model/hub/LadderMap.h"

#include <QWidget>

#include <cmath>

namespace fingora {

WrapBox::WrapBox(double spacing, QWidget *parent)
    : QLayout(parent)
    , m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

WrapBox::~WrapBox()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void WrapBox::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *WrapBox::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items[index] : nullptr;
}

QLayoutItem *WrapBox::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

QList<QSizeF> WrapBox::sizes() const
{
    QList<QSizeF> out;
    for (QLayoutItem *item : m_items)
        out.append(QSizeF(item->sizeHint()));
    return out;
}

int WrapBox::heightForWidth(int width) const
{
    return int(std::ceil(WrapLayout::size(sizes(), double(width), m_spacing).height()));
}

QSize WrapBox::sizeHint() const
{
    const QSizeF s = WrapLayout::size(sizes(), std::nullopt, m_spacing);
    return QSize(int(std::ceil(s.width())), int(std::ceil(s.height())));
}

QSize WrapBox::minimumSize() const
{
    int w = 0;
    for (QLayoutItem *item : m_items)
        w = std::max(w, item->sizeHint().width());
    return QSize(w, 0);
}

void WrapBox::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QList<QRectF> frames = WrapLayout::frames(sizes(), QRectF(rect), m_spacing);
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_items[i]->setGeometry(frames[i].toRect());
}

} // namespace fingora
