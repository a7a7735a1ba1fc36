#include "ui/settings/SettingsCard.h"

#include "ui/settings/SettingsStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace fingora {

using namespace SettingsStyle;

SettingsCard::SettingsCard(QWidget *parent)
    : QWidget(parent)
    , m_rows(new QVBoxLayout(this))
{
    m_rows->setContentsMargins(12, 12, 12, 12);
    m_rows->setSpacing(10);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void SettingsCard::addRow(QWidget *row)
{
    m_rows->addWidget(row);
}

void SettingsCard::addDivider()
{
    m_rows->addWidget(new CardDivider(this));
}

void SettingsCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 10, 10);
    p.fillPath(path, grey(cardGrey));
}

CardDivider::CardDivider(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CardDivider::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), white(0.07));
}

SubSetting::SubSetting(QWidget *parent)
    : QWidget(parent)
    , m_rows(new QVBoxLayout(this))
{
    // 4 pt outside the bar, 11 pt between the bar's edge and the rows.
    m_rows->setContentsMargins(15, 2, 0, 2);
    m_rows->setSpacing(10);
}

void SubSetting::addRow(QWidget *row)
{
    m_rows->addWidget(row);
}

void SubSetting::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bar;
    bar.addRoundedRect(QRectF(4, 2, 3, std::max(0, height() - 4)), 1.5, 1.5);
    p.fillPath(bar, accent(0.55));
}

} // namespace fingora
