#include "ui/hub/InsightsView.h"

#include "model/app/AppState.h"
#include "model/counter/CounterSettings.h"
#include "model/hub/HubColors.h"
#include "model/hub/InsightsFigures.h"
#include "model/keymodel/L10n.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "ui/hub/HubParts.h"
#include "ui/hub/HubStyle.h"
#include "ui/hub/RelativeTime.h"
#include "ui/hub/WeaknessKeyboard.h"

#include <QPainter>
#include <QScrollArea>

#include <cmath>

namespace fingora {

using namespace HubParts;

namespace {

constexpr Color kInsightsGood {0.25, 0.78, 0.45};
constexpr Color kInsightsYellow {0.90, 0.80, 0.20};
constexpr Color kInsightsBad {0.92, 0.28, 0.28};
constexpr Color kInsightsAccent {0.30, 0.70, 0.95};

HubBox *insightsCard(const AppState &s, int spacing)
{
    auto *c = new HubBox(Qt::Horizontal, spacing);
    c->setPadding(12, 12);
    c->setShape(HubBox::Shape::rounded, 11);
    c->setFill(role(s, &CounterPalette::tabInactiveSurface));
    return c;
}

} // namespace

InsightsView::InsightsView(const HubContext &context, std::function<void()> onClose, QWidget *parent)
    : HubBox(Qt::Vertical, 0, parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("insights"));
    AppState &s = context.state;
    const AppState *sp = &s;
    const PracticeStats *stats = s.practiceStats.get();
    setPadding(0, 28, 0, 28);

    auto *header = screenHeader(s, QStringLiteral("insights.title"), std::move(onClose));
    header->setPadding(16, 14, 16, 4);
    header->add(text(QStringLiteral("hub.escHint"), 11, FontWeight::regular,
                    role(s, &CounterPalette::textTertiary)),
        0, Qt::AlignVCenter);
    add(header);

    auto *scroll = new QScrollArea;
    m_column = new HubBox(Qt::Vertical, 14);
    m_column->setPadding(16, 12);
    HubStyle::plainScrollArea(scroll, true, m_column);
    add(scroll, 1);

    // Grade.
    auto *grade = insightsCard(s, 10);
    grade->setObjectName(QStringLiteral("gradeCard"));
    const auto gradeTint = [sp] { return gradeColor(sp->skillGrade.grade()); };
    auto *tile = new HubBox(Qt::Horizontal, 0);
    tile->setFixedSize(32, 32);
    tile->setShape(HubBox::Shape::rounded, 8);
    tile->setFill([gradeTint] { return gradeTint().opacity(0.16); });
    auto *icon = symbol(QString(), 16, gradeTint);
    icon->setName([sp] { return QString::fromLatin1(gradeSymbol(sp->skillGrade.grade())); });
    tile->add(icon, 1, Qt::AlignCenter);
    grade->add(tile, 0, Qt::AlignVCenter);
    auto *names = new HubBox(Qt::Vertical, 1);
    auto *name = label(QString(), 13, FontWeight::semibold, role(s, &CounterPalette::textPrimary));
    name->setText([sp] {
        return L10n::shared().string(PracticeLevels::nameKey(sp->skillGrade.grade()));
    });
    names->add(name);
    names->add(text(QStringLiteral("insights.grade"), 9, FontWeight::regular,
        role(s, &CounterPalette::textTertiary)));
    grade->add(names, 0, Qt::AlignVCenter);
    grade->addStretch();
    auto *pips = new HubBox(Qt::Horizontal, 3);
    for (int i = 0; i < 3; ++i) {
        auto *pip = new HubBox(Qt::Horizontal, 0);
        pip->setFixedSize(14, 4);
        pip->setShape(HubBox::Shape::capsule);
        pip->setFill([sp, gradeTint, i] {
            return i < sp->skillGrade.pips() ? gradeTint()
                                             : HubStyle::palette(*sp).textTertiary.opacity(0.25);
        });
        pips->add(pip);
    }
    grade->add(pips, 0, Qt::AlignVCenter);
    m_column->add(grade);

    // Experience.
    auto *xp = insightsCard(s, 12);
    xp->setObjectName(QStringLiteral("xpCard"));
    auto *badge = new HubBox(Qt::Horizontal, 0);
    badge->setFixedSize(42, 42);
    badge->setShape(HubBox::Shape::circle);
    badge->setFill(fixed(kInsightsAccent.opacity(0.2)));
    auto *levelFigure = new HubLabel(QString(), HubStyle::display(22), fixed(kInsightsAccent));
    levelFigure->setText([stats] {
        return QString::number(InsightsFigures::xpLevel(stats->xp(), PracticeStats::xpPerLevel));
    });
    levelFigure->setAlignment(Qt::AlignCenter);
    badge->add(levelFigure, 1);
    xp->add(badge, 0, Qt::AlignVCenter);
    auto *xpTexts = new HubBox(Qt::Vertical, 4);
    auto *levelLine = label(QString(), 13, FontWeight::semibold, role(s, &CounterPalette::textPrimary));
    levelLine->setText([stats] {
        return L10n::shared().string(QStringLiteral("insights.level")) + QLatin1Char(' ')
            + QString::number(InsightsFigures::xpLevel(stats->xp(), PracticeStats::xpPerLevel));
    });
    xpTexts->add(levelLine);
    xpTexts->add(capsuleBar(6, role(s, &CounterPalette::textTertiary, 0.2), fixed(kInsightsAccent),
        [stats] { return InsightsFigures::xpShare(stats->xp(), PracticeStats::xpPerLevel); }, 4));
    auto *count = label(QString(), 10, FontWeight::regular, role(s, &CounterPalette::textTertiary));
    count->setText([stats] {
        return QStringLiteral("%1/%2 XP")
            .arg(stats->xp() % PracticeStats::xpPerLevel)
            .arg(PracticeStats::xpPerLevel);
    });
    count->setObjectName(QStringLiteral("xpCount"));
    xpTexts->add(count);
    xp->add(xpTexts, 1, Qt::AlignVCenter);
    m_column->add(xp);

    // Target.
    auto *target = insightsCard(s, 12);
    target->setObjectName(QStringLiteral("targetCard"));
    target->add(symbol(QStringLiteral("target"), 20, fixed(kInsightsGood)), 0, Qt::AlignVCenter);
    auto *targetTexts = new HubBox(Qt::Vertical, 2);
    auto *targetLine = label(QString(), 13, FontWeight::semibold, role(s, &CounterPalette::textPrimary));
    targetLine->setText([stats] {
        return L10n::shared().string(QStringLiteral("insights.target"))
            + QStringLiteral(": %1 WPM").arg(stats->targetWPM());
    });
    targetLine->setObjectName(QStringLiteral("targetLine"));
    targetTexts->add(targetLine);
    auto *status = label(QString(), 11, FontWeight::regular, [sp, stats] {
        const CounterPalette p = HubStyle::palette(*sp);
        switch (InsightsFigures::targetStatus(*stats).kind) {
        case InsightsFigures::TargetStatus::eta:
            return p.textSecondary;
        case InsightsFigures::TargetStatus::noEstimate:
            return p.textTertiary;
        case InsightsFigures::TargetStatus::reached:
            break;
        }
        return kInsightsGood;
    });
    status->setText([stats] {
        const auto st = InsightsFigures::targetStatus(*stats);
        const L10n &l = L10n::shared();
        switch (st.kind) {
        case InsightsFigures::TargetStatus::eta:
            return l.format(QStringLiteral("insights.eta"), {st.days});
        case InsightsFigures::TargetStatus::noEstimate:
            return l.string(QStringLiteral("insights.eta.none"));
        case InsightsFigures::TargetStatus::reached:
            break;
        }
        return l.string(QStringLiteral("insights.reached"));
    });
    status->setObjectName(QStringLiteral("targetStatus"));
    targetTexts->add(status);
    target->add(targetTexts, 1, Qt::AlignVCenter);
    auto *stepper = new HubBox(Qt::Horizontal, 8);
    auto *minus = new HubBox(Qt::Horizontal, 0);
    minus->setObjectName(QStringLiteral("targetMinus"));
    minus->add(symbol(QStringLiteral("minus.circle.fill"), 20, role(s, &CounterPalette::textSecondary)));
    minus->setAction([this] { stepTarget(-1); });
    auto *plus = new HubBox(Qt::Horizontal, 0);
    plus->setObjectName(QStringLiteral("targetPlus"));
    plus->add(symbol(QStringLiteral("plus.circle.fill"), 20, fixed(kInsightsAccent)));
    plus->setAction([this] { stepTarget(1); });
    stepper->add(minus);
    stepper->add(plus);
    target->add(stepper, 0, Qt::AlignVCenter);
    m_column->add(target);

    m_column->add(new WeaknessKeyboard(s, kInsightsGood, kInsightsYellow, kInsightsBad), 0, Qt::AlignHCenter);

    m_lists = new HubBox(Qt::Vertical, 14);
    m_column->add(m_lists);
    m_column->addStretch();
    refresh();
}

void InsightsView::stepTarget(int direction)
{
    PracticeStats &stats = *m_context.state.practiceStats;
    // The record keeps the floor of 10, publishes the change, tells the grade and saves, also
    // when nothing changed.
    stats.setTargetWPM(std::max(10, stats.targetWPM() + 5 * direction));
}

void InsightsView::rebuildLists()
{
    AppState &s = m_context.state;
    const PracticeStats &stats = *s.practiceStats;
    const double now = m_context.scheduler.now().secondsSince1970;
    const auto script = s.currentInputScript();
    const QStringList weakest = stats.weakestKeys(8);
    const auto recent = InsightsFigures::recentSessions(stats.sessions());
    // The relative times move on with the clock: a minute's change rebuilds the lists.
    QString signature = QString::number(stats.revision()) + QLatin1Char('|')
        + weakest.join(QLatin1Char(',')) + QLatin1Char('|') + QString::number(recent.size())
        + QLatin1Char('|') + QString::number(qint64(now / 60)) + QLatin1Char('|')
        + L10n::shared().effectiveCode() + QString::number(s.counterSettings().speedUnit())
        + QString::number(int(s.counterFollowLook()))
        + QString::number(int(s.keyboardLookSettings().keyboardTheme()));
    if (signature == m_signature)
        return;
    m_signature = signature;
    while (QLayoutItem *item = m_lists->box()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const L10n &l = L10n::shared();

    // Weakest keys.
    auto *weak = new HubBox(Qt::Vertical, 6);
    weak->setObjectName(QStringLiteral("weakest"));
    weak->add(text(QStringLiteral("insights.weakest"), 11, FontWeight::semibold,
        role(s, &CounterPalette::textTertiary)));
    if (weakest.isEmpty()) {
        weak->add(text(QStringLiteral("insights.nodata"), 12, FontWeight::regular,
            role(s, &CounterPalette::textSecondary)));
    } else {
        auto *chips = new HubBox(Qt::Horizontal, 6);
        for (const QString &key : weakest) {
            auto *chip = new HubBox(Qt::Vertical, 1);
            chip->setObjectName(QStringLiteral("weak-") + key);
            chip->setFixedSize(34, 34);
            chip->setShape(HubBox::Shape::rounded, 7);
            // The chip takes the key's colour on the map above: a key the map shows as so-so
            // is not listed in red.
            chip->setFill(fixed(WeaknessKeyboard::fillColor(
                stats, key, kInsightsGood, kInsightsYellow, kInsightsBad)));
            chip->addStretch();
            auto *legend = new HubLabel(keyLabel(key, script), HubStyle::mono(14, FontWeight::bold),
                fixed(WeaknessKeyboard::legendColor(s)));
            legend->setAlignment(Qt::AlignCenter);
            chip->add(legend, 0, Qt::AlignHCenter);
            auto *percent = label(QStringLiteral("%1%").arg(std::lround(stats.accuracy(key) * 100)),
                8, FontWeight::regular, fixed(WeaknessKeyboard::legendColor(s).opacity(0.8)));
            percent->setAlignment(Qt::AlignCenter);
            chip->add(percent, 0, Qt::AlignHCenter);
            chip->addStretch();
            chips->add(chip);
        }
        chips->addStretch();
        weak->add(chips);
    }
    m_lists->add(weak);

    // Badges.
    auto *badges = new HubBox(Qt::Vertical, 6);
    badges->setObjectName(QStringLiteral("badges"));
    badges->add(text(QStringLiteral("insights.badges"), 11, FontWeight::semibold,
        role(s, &CounterPalette::textTertiary)));
    auto *icons = new HubBox(Qt::Horizontal, 10);
    for (const Badge &b : stats.badges()) {
        auto *icon = symbol(b.icon, 18,
            b.earned ? fixed(kInsightsYellow) : role(s, &CounterPalette::textTertiary, 0.3));
        icon->setToolTip(l.string(b.titleKey));
        icon->setObjectName(QStringLiteral("badge-") + b.id);
        icons->add(icon);
    }
    icons->addStretch();
    badges->add(icons);
    m_lists->add(badges);

    // Recent sessions.
    if (!recent.empty()) {
        auto *list = new HubBox(Qt::Vertical, 6);
        list->setObjectName(QStringLiteral("recent"));
        list->add(text(QStringLiteral("insights.recent"), 11, FontWeight::semibold,
            role(s, &CounterPalette::textTertiary)));
        auto *rows = new HubBox(Qt::Vertical, 4);
        for (const SessionRecord &r : recent) {
            auto *row = new HubBox(Qt::Horizontal, 10);
            row->setPadding(10, 6);
            row->setShape(HubBox::Shape::rounded, 8);
            row->setFill(role(s, &CounterPalette::tabInactiveSurface));
            auto *icon = symbol(InsightsFigures::modeIcon(r.mode), 13, fixed(kInsightsAccent));
            icon->setFrameSize(QSizeF(20, 16));
            row->add(icon, 0, Qt::AlignVCenter);
            row->add(text(InsightsFigures::modeNameKey(r.mode), 12, FontWeight::semibold,
                         role(s, &CounterPalette::textPrimary)),
                0, Qt::AlignVCenter);
            row->addStretch();
            row->add(label(speedText(s, r.kpm),
                         12, FontWeight::semibold, role(s, &CounterPalette::textPrimary)),
                0, Qt::AlignVCenter);
            row->add(label(QStringLiteral("%1%").arg(r.accuracy), 11, FontWeight::regular,
                         role(s, &CounterPalette::textSecondary)),
                0, Qt::AlignVCenter);
            auto *when = label(RelativeTime::phrase(r.ts, now, l.effectiveCode()), 10,
                FontWeight::regular, role(s, &CounterPalette::textTertiary));
            when->setFixedWidth(76);
            when->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            when->setMinimumScale(0.8);
            row->add(when, 0, Qt::AlignVCenter);
            rows->add(row);
        }
        list->add(rows);
        m_lists->add(list);
    }
}

void InsightsView::refresh()
{
    rebuildLists();
    HubBox::refresh();
}

} // namespace fingora
