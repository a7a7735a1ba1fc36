#include "ui/settings/DarkToggleRow.h"

#include "ui/settings/BrightToggle.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace fingora {

using namespace SettingsStyle;

namespace {

const QColor recColor = QColor::fromRgbF(0.25f, 0.78f, 0.45f);
constexpr double badgeIcon = 9;

} // namespace

DarkToggleRow::DarkToggleRow(
    RefreshHub &hub, const QString &titleKey, Binding<bool> isOn, bool recommended, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *title = SettingsText::key(hub, titleKey, systemFont(12), white(0.9), true, this);
    row->addWidget(title, 1);
    if (recommended)
        row->addWidget(new RecommendedBadge(this), 0, Qt::AlignVCenter);
    row->addSpacing(8);
    m_toggle = new BrightToggle(hub, std::move(isOn), this);
    row->addWidget(m_toggle, 0, Qt::AlignVCenter);
}

RecommendedBadge::RecommendedBadge(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize RecommendedBadge::sizeHint() const
{
    const QFontMetricsF fm(systemFont(9, FontWeight::bold));
    const double w = 6 + badgeIcon + 4 + fm.horizontalAdvance(localized(QStringLiteral("common.recommended"))) + 6;
    return QSize(int(std::ceil(w)), int(std::ceil(fm.height() + 4)));
}

void RecommendedBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    QPainterPath capsule;
    capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
    QColor fill = recColor;
    fill.setAlphaF(0.16f);
    p.fillPath(capsule, fill);
    symbol(p, QStringLiteral("checkmark.seal.fill"),
        QRectF(6, (r.height() - badgeIcon) / 2, badgeIcon, badgeIcon), recColor);
    p.setFont(systemFont(9, FontWeight::bold));
    p.setPen(recColor);
    p.drawText(r.adjusted(6 + badgeIcon + 4, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft,
        localized(QStringLiteral("common.recommended")));
}

void RecommendedBadge::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

} // namespace fingora
