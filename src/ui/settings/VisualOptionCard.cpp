#include "ui/settings/VisualOptionCard.h"

#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace fingora {

using namespace SettingsStyle;

namespace {

constexpr int pad = 6;
constexpr int slotHeight = 40 + 8;

QString titleOf(const std::function<QString()> &title)
{
    return title ? title() : QString();
}

} // namespace

VisualOptionCard::VisualOptionCard(RefreshHub &, std::function<QString()> title,
    std::function<bool()> isSelected, std::function<void()> select, const QColor &selectedTint,
    QWidget *preview, QWidget *parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_isSelected(std::move(isSelected))
    , m_select(std::move(select))
    , m_tint(selectedTint)
    , m_preview(preview)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (m_preview) {
        m_preview->setParent(this);
        m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

QRect VisualOptionCard::previewSlot() const
{
    // The 40 pt reader inside the slot's 6 pt and 4 pt padding.
    return QRect(pad + 6, pad + 4, std::max(0, width() - 2 * pad - 12), 40);
}

QSize VisualOptionCard::sizeHint() const
{
    const QFontMetricsF fm(systemFont(11, FontWeight::semibold));
    const int w = int(std::ceil(fm.horizontalAdvance(titleOf(m_title)))) + 2 * pad + 8;
    return QSize(std::max(64, w), pad + slotHeight + 6 + int(std::ceil(fm.height())) + pad);
}

QSize VisualOptionCard::minimumSizeHint() const
{
    return QSize(40, sizeHint().height());
}

void VisualOptionCard::previewsActiveChanged()
{
    if (m_preview)
        m_preview->setVisible(previewsActive(this));
}

void VisualOptionCard::resizeEvent(QResizeEvent *)
{
    if (m_preview)
        m_preview->setGeometry(previewSlot());
}

void VisualOptionCard::showEvent(QShowEvent *event)
{
    previewsActiveChanged();
    QWidget::showEvent(event);
}

void VisualOptionCard::mouseReleaseEvent(QMouseEvent *event)
{
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 10, 10);
    if (event->button() == Qt::LeftButton && shape.contains(event->position()) && m_select)
        m_select();
}

void VisualOptionCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool selected = isSelected();
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(card, 10, 10);
    if (selected) {
        QColor fill = m_tint;
        fill.setAlphaF(0.18f);
        p.fillPath(shape, fill);
        p.setPen(QPen(m_tint, 2));
    } else {
        p.setPen(QPen(white(0.1), 1));
    }
    p.drawPath(shape);

    QPainterPath slot;
    slot.addRoundedRect(QRectF(pad, pad, width() - 2 * pad, slotHeight), 7, 7);
    p.fillPath(slot, grey(0.1));

    p.setFont(systemFont(11, FontWeight::semibold));
    p.setPen(white(selected ? 0.95 : 0.7));
    const QRectF titleBox(pad, pad + slotHeight + 6, width() - 2 * pad, height() - pad - slotHeight - 6 - pad);
    p.drawText(titleBox, Qt::AlignHCenter | Qt::AlignTop,
        QFontMetricsF(p.font()).elidedText(titleOf(m_title), Qt::ElideRight, titleBox.width()));
}

VisualOptionRow::VisualOptionRow(
    RefreshHub &hub, std::function<QString()> title, std::function<QString()> detail, QWidget *parent)
    : QWidget(parent)
{
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 6, 0, 6);
    stack->setSpacing(8);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(new SettingsText(hub, std::move(title), systemFont(12, FontWeight::medium), white(0.75), false, this));
    if (detail)
        texts->addWidget(new SettingsText(hub, std::move(detail), systemFont(11), white(0.5), true, this));
    stack->addLayout(texts);
    m_cards = new QHBoxLayout;
    m_cards->setSpacing(8);
    stack->addLayout(m_cards);
}

void VisualOptionRow::addCard(QWidget *card)
{
    card->setParent(this);
    m_cards->addWidget(card, 1);
}

VisualOptionRow *boolVisualToggleRow(RefreshHub &hub, std::function<QString()> title,
    std::function<QString()> detail, Binding<bool> isOn, QWidget *off, QWidget *on, QWidget *parent)
{
    auto *row = new VisualOptionRow(hub, std::move(title), std::move(detail), parent);
    row->addCard(VisualOptionCard::make<bool>(
        hub, false, [] { return localized(QStringLiteral("common.off")); }, isOn, accent(), off));
    row->addCard(VisualOptionCard::make<bool>(
        hub, true, [] { return localized(QStringLiteral("common.on")); }, isOn, accent(), on));
    return row;
}

} // namespace fingora
