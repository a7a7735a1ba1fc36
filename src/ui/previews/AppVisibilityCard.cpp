#include "ui/previews/AppVisibilityCard.h"

#include "ui/settings/BrightToggle.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace fingora {

using namespace SettingsStyle;

namespace {

// The preview's dark plate: 6 pt above and below the 56 pt picture.
class PreviewPlate : public QWidget {
public:
    explicit PreviewPlate(QWidget *preview, QWidget *parent)
        : QWidget(parent)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 6, 0, 6);
        preview->setParent(this);
        preview->setFixedHeight(56);
        layout->addWidget(preview);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath plate;
        plate.addRoundedRect(QRectF(rect()), 8, 8);
        p.fillPath(plate, grey(0.1));
    }
};

} // namespace

AppVisibilityCard::AppVisibilityCard(
    RefreshHub &hub, const QString &titleKey, Binding<bool> isOn, QWidget *preview, QWidget *parent)
    : QWidget(parent)
    , m_isOn(isOn)
{
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(8, 8, 8, 8);
    stack->setSpacing(8);
    stack->addWidget(new PreviewPlate(preview, this));
    auto *row = new QHBoxLayout;
    row->addWidget(SettingsText::key(hub, titleKey, systemFont(12, FontWeight::semibold), white(0.85), false, this));
    row->addStretch(1);
    m_toggle = new BrightToggle(hub, std::move(isOn), this);
    row->addWidget(m_toggle);
    stack->addLayout(row);
}

void AppVisibilityCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A card of something the desktop does not have shows faded.
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled()) {
            setGraphicsEffect(nullptr);
        } else {
            auto *fade = new QGraphicsOpacityEffect(this);
            fade->setOpacity(0.45);
            setGraphicsEffect(fade);
        }
    }
}

void AppVisibilityCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool on = m_isOn.get();
    const double line = on ? 1.5 : 1;
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2), 10, 10);
    p.fillPath(card, grey(0.05));
    p.setPen(QPen(on ? accent(0.6) : white(0.1), line));
    p.drawPath(card);
}

} // namespace fingora
