#include "ui/hub/HubParts.h"

#include "model/app/AppState.h"
#include "model/keymodel/L10n.h"
#include "ui/hub/HubStyle.h"

#include <QPainter>

#include <cmath>

namespace fingora::HubParts {

namespace {

class CapsuleBar : public QWidget, public HubRefreshable {
public:
    CapsuleBar(double height, std::function<Color()> track, std::function<Color()> fill,
        std::function<double()> fraction, double minFill, QWidget *parent)
        : QWidget(parent)
        , m_height(height)
        , m_track(std::move(track))
        , m_fill(std::move(fill))
        , m_fraction(std::move(fraction))
        , m_minFill(minFill)
    {
        setFixedHeight(int(std::ceil(height)));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void refresh() override { update(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const double r = m_height / 2;
        p.setBrush(HubStyle::q(m_track()));
        p.drawRoundedRect(QRectF(0, 0, width(), m_height), r, r);
        const double w = std::max(width() * std::clamp(m_fraction(), 0.0, 1.0), m_minFill);
        p.setBrush(HubStyle::q(m_fill()));
        p.drawRoundedRect(QRectF(0, 0, w, m_height), r, r);
    }

private:
    double m_height;
    std::function<Color()> m_track;
    std::function<Color()> m_fill;
    std::function<double()> m_fraction;
    double m_minFill;
};

} // namespace

QWidget *capsuleBar(double height, std::function<Color()> track, std::function<Color()> fill,
    std::function<double()> fraction, double minFill, QWidget *parent)
{
    return new CapsuleBar(
        height, std::move(track), std::move(fill), std::move(fraction), minFill, parent);
}

std::function<Color()> role(const AppState &state, Role r, double opacity)
{
    const AppState *s = &state;
    return [s, r, opacity] { return (HubStyle::palette(*s).*r).opacity(opacity); };
}

HubLabel *label(const QString &text, double size, FontWeight weight, std::function<Color()> color,
    QWidget *parent)
{
    return new HubLabel(text, HubStyle::font(size, weight), std::move(color), parent);
}

HubLabel *text(const QString &key, double size, FontWeight weight, std::function<Color()> color,
    QWidget *parent)
{
    auto *l = new HubLabel(QString(), HubStyle::font(size, weight), std::move(color), parent);
    l->setText([key] { return L10n::shared().string(key); });
    return l;
}

HubSymbol *symbol(const QString &name, double size, std::function<Color()> color, QWidget *parent)
{
    return new HubSymbol(name, size, std::move(color), parent);
}

HubBox *backButton(const AppState &state, std::function<void()> action, QWidget *parent)
{
    auto *b = new HubBox(Qt::Horizontal, 4, parent);
    const auto color = role(state, &CounterPalette::textSecondary);
    b->add(symbol(QStringLiteral("chevron.left"), 12, color));
    b->add(text(QStringLiteral("hub.back"), 12, FontWeight::regular, color));
    b->setAction(std::move(action));
    b->setObjectName(QStringLiteral("back"));
    return b;
}

HubBox *tintPill(const QString &icon, std::function<QString()> textSource, Color tint,
    double spacing, double iconSize, FontWeight iconWeight, double textSize, FontWeight textWeight,
    double padH, double padV, double fillOpacity, QWidget *parent)
{
    (void)iconWeight;
    auto *b = new HubBox(Qt::Horizontal, spacing, parent);
    b->add(symbol(icon, iconSize, fixed(tint)), 0, Qt::AlignVCenter);
    auto *l = new HubLabel(QString(), HubStyle::font(textSize, textWeight), fixed(tint));
    l->setText(std::move(textSource));
    b->add(l, 0, Qt::AlignVCenter);
    b->setPadding(padH, padV);
    b->setShape(HubBox::Shape::capsule);
    b->setFill(fixed(tint.opacity(fillOpacity)));
    return b;
}

HubBox *screenHeader(const AppState &state, const QString &titleKey, std::function<void()> onClose)
{
    auto *header = new HubBox(Qt::Horizontal, 6);
    header->add(backButton(state, std::move(onClose)), 0, Qt::AlignVCenter);
    header->addStretch();
    header->add(text(titleKey, 13, FontWeight::semibold, role(state, &CounterPalette::textPrimary)),
        0, Qt::AlignVCenter);
    header->addStretch();
    return header;
}

std::function<Color()> choiceInk(const AppState &state, std::function<bool()> chosen)
{
    const AppState *s = &state;
    return [s, chosen = std::move(chosen)] {
        const CounterPalette p = HubStyle::palette(*s);
        return chosen() ? p.accentText : p.textSecondary;
    };
}

HubBox *choicePill(const AppState &state, std::function<bool()> chosen,
    const QList<QWidget *> &content, double padH, double padV, std::function<void()> action)
{
    auto *b = new HubBox(Qt::Horizontal, 6);
    for (QWidget *w : content)
        b->add(w, 0, Qt::AlignVCenter);
    b->setPadding(padH, padV);
    b->setShape(HubBox::Shape::capsule);
    const AppState *s = &state;
    b->setFill([s, chosen = std::move(chosen)] {
        const CounterPalette p = HubStyle::palette(*s);
        return chosen() ? p.accent : p.tabInactiveSurface;
    });
    b->setAction(std::move(action));
    return b;
}

HubBox *metricPill(const QString &icon, std::function<QString()> words, Color tint)
{
    return tintPill(icon, std::move(words), tint, 5, 11, FontWeight::semibold, 13,
        FontWeight::semibold, 12, 6, 0.14);
}

QString speedText(const AppState &state, int cpm)
{
    return QStringLiteral("%1 %2").arg(state.displayValue(cpm)).arg(state.speedUnitLabel());
}

HubBox *accentButton(const AppState &state, const QString &title, double size, FontWeight weight,
    double padH, double padV, std::function<void()> action, QWidget *parent)
{
    auto *b = new HubBox(Qt::Horizontal, 5, parent);
    b->add(label(title, size, weight, role(state, &CounterPalette::accentText)));
    b->setPadding(padH, padV);
    b->setShape(HubBox::Shape::capsule);
    b->setFill(role(state, &CounterPalette::accent));
    b->setAction(std::move(action));
    return b;
}

} // namespace fingora::HubParts
