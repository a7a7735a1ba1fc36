#include "ui/hub/GameCards.h"

#include "model/app/AppState.h"
#include "model/counter/TestRank.h"
#include "model/keymodel/L10n.h"
#include "model/practice/PracticeLevel.h"
#include "model/practice/PracticeSettings.h"
#include "ui/hub/ConfettiBurst.h"
#include "ui/hub/CountUpNumber.h"
#include "ui/hub/HubBox.h"
#include "ui/hub/HubLabel.h"
#include "ui/hub/HubParts.h"
#include "ui/hub/HubStyle.h"
#include "ui/hub/ResultParts.h"

#include <QPainter>
#include <QPainterPath>

namespace fingora::GameCards {

using namespace HubParts;

Color urgencyColor(double fraction)
{
    if (fraction < 0.5)
        return accent;
    return fraction < 0.78 ? warn : danger;
}

HubBox *card(const AppState &state, double spacing, std::function<void()> onClose)
{
    auto *c = new HubBox(Qt::Vertical, spacing);
    c->setPadding(16, 16);
    c->setShape(HubBox::Shape::rounded, 18);
    const AppState *s = &state;
    c->setPainter([s](QPainter &p, const QRectF &r, const QPainterPath &path) {
        const auto surface = HubStyle::palette(*s).surfaceStyle();
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0, HubStyle::q(surface.top.opacity(0.97)));
        fill.setColorAt(1, HubStyle::q(surface.bottom.opacity(0.97)));
        p.fillPath(path, fill);
    });
    auto *closeRow = new HubBox(Qt::Horizontal, 0);
    closeRow->addStretch();
    closeRow->add(closeButton(state, std::move(onClose)));
    c->add(closeRow);
    c->addStretch();
    return c;
}

void finish(HubBox *card, const AppState &state, const QString &titleKey, const QString &name,
    double hintSize, std::function<void()> start)
{
    auto *button
        = ResultParts::actionButton(state, L10n::shared().string(titleKey), std::move(start));
    button->setObjectName(name);
    card->add(button, 0, Qt::AlignHCenter);
    card->add(hintLine(state, hintSize), 0, Qt::AlignHCenter);
    card->addStretch();
}

HubBox *closeButton(const AppState &state, std::function<void()> onClose)
{
    (void)state;
    auto *b = new HubBox(Qt::Horizontal, 5);
    b->setObjectName(QStringLiteral("gameClose"));
    b->add(symbol(QStringLiteral("xmark.circle.fill"), 14, fixed(Color::gray(1))), 0,
        Qt::AlignVCenter);
    b->add(text(QStringLiteral("hub.close"), 12, FontWeight::semibold, fixed(Color::gray(1))), 0,
        Qt::AlignVCenter);
    b->setPadding(12, 6);
    b->setShape(HubBox::Shape::capsule);
    b->setFill(fixed(heart));
    b->setAction(std::move(onClose));
    return b;
}

QWidget *title(const QString &text)
{
    return new HubLabel(text, HubStyle::display(30), fixed(CounterPalette::brand()));
}

QWidget *bestLine(const AppState &state, std::function<int()> best)
{
    auto *l = new HubLabel(QString(), HubStyle::font(13), role(state, &CounterPalette::record));
    l->setObjectName(QStringLiteral("bestLine"));
    l->setText([best = std::move(best)] {
        return L10n::shared().string(QStringLiteral("counter.best.short")) + QLatin1Char(' ')
            + QString::number(best());
    });
    return l;
}

HubBox *levelPills(AppState &state)
{
    auto *row = new HubBox(Qt::Horizontal, 6);
    row->setObjectName(QStringLiteral("levelPills"));
    AppState *s = &state;
    for (PracticeLevel level : PracticeLevels::allCases) {
        const auto chosen = [s, level] { return s->practiceSettings().practiceLevel() == level; };
        auto *name = new HubLabel(QString(), HubStyle::font(12, FontWeight::semibold),
            choiceInk(state, chosen));
        name->setText([level] { return L10n::shared().string(PracticeLevels::nameKey(level)); });
        auto *pill = choicePill(state, chosen, {name}, 12, 7, [s, level] { s->setPracticeLevel(level); });
        pill->setObjectName(QStringLiteral("level%1").arg(PracticeLevels::rawValue(level)));
        pill->setStroke(
            [s, chosen] {
                return chosen() ? Color(0, 0, 0, 0)
                                : HubStyle::palette(*s).stroke.opacity(0.4);
            },
            1);
        row->add(pill);
    }
    return row;
}

namespace {

HubLabel *chooseLevelHeader(const AppState &state, double size)
{
    auto *h = text(QStringLiteral("arcade.chooseLevel"), size, FontWeight::bold,
        role(state, &CounterPalette::textTertiary));
    QFont f = HubStyle::font(size, FontWeight::bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    h->setTextFont(f);
    return h;
}

HubLabel *levelDescription(const AppState &state, double size)
{
    const AppState *s = &state;
    auto *d = new HubLabel(QString(), HubStyle::font(size), role(state, &CounterPalette::textSecondary));
    d->setText([s] {
        return L10n::shared().string(
            PracticeLevels::descKey(s->practiceSettings().practiceLevel()));
    });
    d->setWraps(true, Qt::AlignHCenter);
    d->setMaximumWidth(360);
    d->setMinimumWidth(360);
    return d;
}

} // namespace

HubBox *levelSection(AppState &state, QWidget *chips)
{
    auto *box = new HubBox(Qt::Vertical, 7);
    box->setObjectName(QStringLiteral("levelSection"));
    box->setPadding(14, 11);
    box->setShape(HubBox::Shape::rounded, 14);
    box->setFill(role(state, &CounterPalette::tabInactiveSurface, 0.5));
    box->setStroke(role(state, &CounterPalette::accent, 0.35), 1);
    box->add(chooseLevelHeader(state, 10), 0, Qt::AlignHCenter);
    box->add(levelPills(state), 0, Qt::AlignHCenter);
    box->add(levelDescription(state, 11), 0, Qt::AlignHCenter);
    box->add(chips, 0, Qt::AlignHCenter);
    return box;
}

HubBox *levelChoice(AppState &state, bool withDescription)
{
    auto *v = new HubBox(Qt::Vertical, 6);
    v->add(chooseLevelHeader(state, 9.5), 0, Qt::AlignHCenter);
    v->add(levelPills(state), 0, Qt::AlignHCenter);
    if (withDescription)
        v->add(levelDescription(state, 10.5), 0, Qt::AlignHCenter);
    return v;
}

HubBox *statChip(const AppState &state, const QString &icon, const QString &label)
{
    auto *chip = new HubBox(Qt::Horizontal, 4);
    const auto ink = role(state, &CounterPalette::textSecondary);
    chip->add(symbol(icon, 10, ink), 0, Qt::AlignVCenter);
    chip->add(HubParts::label(label, 11, FontWeight::medium, ink), 0, Qt::AlignVCenter);
    chip->setPadding(9, 4);
    chip->setShape(HubBox::Shape::capsule);
    chip->setFill(role(state, &CounterPalette::tabInactiveSurface));
    return chip;
}

QString multiplierText(double multiplier)
{
    return QStringLiteral("\u00D7") + QString::number(multiplier, 'f', 1);
}

QWidget *hintLine(const AppState &state, double size)
{
    return label(QStringLiteral("\u23B5 ") + L10n::shared().string(QStringLiteral("hub.startHint")),
        size, FontWeight::regular, role(state, &CounterPalette::textTertiary));
}

void addResultHead(HubBox *card, const AppState &state, Scheduler &scheduler,
    const QString &labelKey, int score, int cpm)
{
    card->add(text(labelKey, 13, FontWeight::medium, role(state, &CounterPalette::textTertiary)), 0,
        Qt::AlignHCenter);
    card->add(ResultParts::figure(state, scheduler, score, 52), 0, Qt::AlignHCenter);
    card->add(ResultParts::rankBadge(state, TestRanks::forCPM(cpm, state.currentInputScript())), 0,
        Qt::AlignHCenter);
}

void celebrate(HubBox *card)
{
    new ConfettiBurst(card, card, QPointF(0, -30));
}

} // namespace fingora::GameCards
