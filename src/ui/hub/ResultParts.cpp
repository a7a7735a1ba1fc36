#include "ui/hub/ResultParts.h"

#include "model/app/AppState.h"
#include "model/keymodel/L10n.h"
#include "ui/hub/CountUpNumber.h"
#include "ui/hub/HubLabel.h"
#include "ui/hub/HubParts.h"
#include "ui/hub/HubStyle.h"
#include "ui/hub/PracticeEffects.h"

namespace fingora::ResultParts {

using namespace HubParts;

CountUpNumber *figure(const AppState &state, Scheduler &scheduler, qint64 target, double size)
{
    auto *f = new CountUpNumber(scheduler, 0.85, HubStyle::display(size));
    const AppState *s = &state;
    f->setFill([s] { return HubStyle::palette(*s).primaryStyle(); });
    f->setTarget(target);
    f->setObjectName(QStringLiteral("resultFigure"));
    return f;
}

void addSpeedHead(HubBox *column, const AppState &state, Scheduler &scheduler, int cpm, double size)
{
    column->add(figure(state, scheduler, state.displayValue(cpm), size), 0, Qt::AlignHCenter);
    column->add(label(state.speedUnitLabel(), 13, FontWeight::regular,
                    role(state, &CounterPalette::textSecondary)),
        0, Qt::AlignHCenter);
    column->add(rankBadge(state, TestRanks::forCPM(cpm, state.currentInputScript())), 0,
        Qt::AlignHCenter);
}

HubBox *rankBadge(const AppState &state, TestRank rank)
{
    auto *row = new HubBox(Qt::Horizontal, 6);
    row->setObjectName(QStringLiteral("rankBadge"));
    auto *pill = new HubBox(Qt::Horizontal, 0);
    pill->add(text(TestRanks::nameKey(rank), 12, FontWeight::semibold,
        role(state, &CounterPalette::accentText)));
    pill->setPadding(9, 3);
    pill->setShape(HubBox::Shape::capsule);
    pill->setFill(role(state, &CounterPalette::accent));
    row->add(pill, 0, Qt::AlignVCenter);
    const int lit = TestRanks::index(rank);
    for (int i = 0; i < 5; ++i) {
        auto *pip = new HubBox(Qt::Horizontal, 0);
        pip->setFixedSize(6, 6);
        pip->setShape(HubBox::Shape::circle);
        pip->setFill(i <= lit ? role(state, &CounterPalette::record)
                              : role(state, &CounterPalette::divider));
        pip->setObjectName(i <= lit ? QStringLiteral("pipLit") : QStringLiteral("pip"));
        row->add(pip, 0, Qt::AlignVCenter);
    }
    PracticeEffects::popIn(row, 0.8);
    return row;
}

QWidget *newRecordLine(const AppState &state)
{
    auto *line = label(QStringLiteral("\u2605 ")
            + L10n::shared().string(QStringLiteral("test.newRecord")),
        12, FontWeight::bold, role(state, &CounterPalette::record));
    line->setObjectName(QStringLiteral("newRecord"));
    PracticeEffects::popIn(line, 1.1);
    PracticeEffects::shimmerOnce(line, 1.5);
    return line;
}

HubBox *weakKeysRow(const AppState &state, Color tint)
{
    const QStringList weak = state.practiceStats->sessionWeakKeys(5);
    if (weak.isEmpty())
        return nullptr;
    auto *row = new HubBox(Qt::Horizontal, 5);
    row->setObjectName(QStringLiteral("weakKeys"));
    row->add(text(QStringLiteral("session.weak"), 10, FontWeight::regular,
                 role(state, &CounterPalette::textTertiary)),
        0, Qt::AlignVCenter);
    for (const QString &key : weak) {
        auto *chip = new HubBox(Qt::Horizontal, 0);
        chip->add(new HubLabel(keyLabel(key, state.currentInputScript()),
            HubStyle::mono(11, FontWeight::bold), role(state, &CounterPalette::accentText)));
        chip->setPadding(5, 2);
        chip->setShape(HubBox::Shape::rounded, 5);
        chip->setFill(fixed(tint.opacity(0.85)));
        row->add(chip, 0, Qt::AlignVCenter);
    }
    return row;
}

HubBox *actionButton(const AppState &state, const QString &title, std::function<void()> action)
{
    return accentButton(state, title, 14, FontWeight::semibold, 20, 8, std::move(action));
}

} // namespace fingora::ResultParts
