#include "ui/hub/HubExerciseRow.h"

#include "model/app/AppState.h"
#include "ui/hub/HubParts.h"
#include "ui/hub/HubStyle.h"
#include "ui/hub/PracticeEffects.h"
#include "ui/kit/Animator.h"

#include <QPainter>

namespace fingora {

class HubExerciseRow::Hover : public QObject {
public:
    explicit Hover(QWidget *owner)
        : QObject(owner)
    {
        amount.setOnChange([owner] { owner->update(); });
    }
    Animator amount {0};
};

HubExerciseRow::HubExerciseRow(const AppState &state, int index, const QString &icon, Color tint,
    const QString &title, const QString &sub, const QString &best, std::function<void()> action,
    QWidget *parent)
    : HubBox(Qt::Horizontal, 12, parent)
    , m_hover(new Hover(this))
{
    using namespace HubParts;
    setObjectName(QStringLiteral("row%1").arg(index));
    auto *tile = new HubBox(Qt::Horizontal, 0);
    tile->setFixedSize(34, 34);
    tile->setShape(HubBox::Shape::rounded, 9);
    tile->setFill(fixed(tint.opacity(0.16)));
    tile->add(symbol(icon, 17, fixed(tint)), 1, Qt::AlignCenter);
    add(tile, 0, Qt::AlignVCenter);

    auto *texts = new HubBox(Qt::Vertical, 1);
    texts->add(label(title, 14, FontWeight::semibold, role(state, &CounterPalette::textPrimary)));
    auto *subLabel
        = label(sub, 11, FontWeight::regular, role(state, &CounterPalette::textSecondary));
    subLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->add(subLabel);
    add(texts, 1, Qt::AlignVCenter);

    if (!best.isEmpty())
        add(label(best, 11, FontWeight::regular, role(state, &CounterPalette::record)), 0,
            Qt::AlignVCenter);
    add(symbol(QStringLiteral("chevron.right"), 11, role(state, &CounterPalette::textTertiary)), 0,
        Qt::AlignVCenter);
    setPadding(12, 8);
    setShape(HubBox::Shape::rounded, 11);

    const AppState *s = &state;
    setPainter([this, s, tint](QPainter &p, const QRectF &, const QPainterPath &path) {
        const CounterPalette palette = HubStyle::palette(*s);
        const double h = m_hover->amount.value();
        p.fillPath(path, HubStyle::q(palette.tabInactiveSurface));
        p.fillPath(path, HubStyle::q(tint.opacity(0.06 * h)));
        const Color edge = palette.stroke.opacity(0.5).blended(tint.opacity(0.55), h);
        p.setClipPath(path);
        p.setPen(QPen(HubStyle::q(edge), 2));
        p.drawPath(path);
    });
    setAction(std::move(action));
    PracticeEffects::riseIn(this, entranceDelay(index), this);
    auto lift = onHover;
    onHover = [this, lift](bool over) {
        if (lift)
            lift(over);
        m_hover->amount.animateTo(over ? 1 : 0, Motion::easeOut(0.18));
    };
}

double HubExerciseRow::hoverAmount() const
{
    return m_hover->amount.value();
}

} // namespace fingora
