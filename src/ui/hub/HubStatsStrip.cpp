#include "ui/hub/HubStatsStrip.h"

#include "model/app/AppState.h"
#include "model/keymodel/L10n.h"
#include "runtime/Scheduler.h"
#include "ui/hub/HubContext.h"
#include "ui/hub/HubParts.h"
#include "ui/hub/HubStyle.h"
#include "ui/hub/PracticeEffects.h"
#include "ui/kit/Animator.h"
#include "ui/kit/MotionEffect.h"

#include <QPainter>
#include <QPointer>

namespace fingora {

using namespace HubParts;

namespace {

constexpr Color kFlame {0.96, 0.55, 0.20};
constexpr Color kAccent {0.30, 0.70, 0.95};
constexpr Color kGood {0.25, 0.78, 0.45};

// Today's lines against the goal, a ring that sweeps in from the top, clockwise.
class GoalRing : public QWidget, public HubRefreshable {
public:
    explicit GoalRing(const AppState &s)
        : m_state(s)
    {
        setFixedSize(28, 28);
        m_entered.setOnChange([this] { update(); });
        m_entered.animateTo(1, Motion::easeOut(0.9), false, 0.25);
    }
    void refresh() override { update(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PracticeStats &stats = *m_state.practiceStats;
        const int lines = stats.linesToday();
        const int goal = stats.dailyGoalLines();
        const double p = std::min(double(lines) / std::max(goal, 1), 1.0) * m_entered.value();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        painter.setPen(QPen(HubStyle::q(HubStyle::palette(m_state).stroke.opacity(0.4)), 4));
        painter.drawEllipse(r);
        if (p > 0) {
            QPen arc(HubStyle::q(lines >= goal ? kGood : kAccent), 4);
            arc.setCapStyle(Qt::RoundCap);
            painter.setPen(arc);
            painter.drawArc(r, 90 * 16, -int(std::lround(p * 360 * 16)));
        }
    }

private:
    const AppState &m_state;
    Animator m_entered {0};
};

// Seven capsules of the last seven days' best speeds, today on the right.
class WeekBars : public QWidget, public HubRefreshable {
public:
    explicit WeekBars(const AppState &s)
        : m_state(s)
    {
        setFixedSize(7 * 6 + 6 * 3, 24);
        for (int i = 0; i < 7; ++i) {
            m_rise[i].setOnChange([this] { update(); });
            m_rise[i].animateTo(1, Motion::easeOut(0.5), false, 0.2 + 0.06 * i);
        }
    }
    void refresh() override { update(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QList<int> days = m_state.practiceStats->bestKPMByDay(7);
        int peak = 1;
        for (int d : days)
            peak = std::max(peak, d);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const CounterPalette palette = HubStyle::palette(m_state);
        for (int i = 0; i < days.size() && i < 7; ++i) {
            const double full = std::max(double(days[i]) / peak * 24, 3.0);
            const double h = 3 + (full - 3) * m_rise[i].value();
            const Color c
                = days[i] >= 1 ? kAccent.opacity(0.85) : palette.textTertiary.opacity(0.2);
            p.setBrush(HubStyle::q(c));
            p.drawRoundedRect(QRectF(i * 9, 24 - h, 6, h), 3, 3);
        }
    }

private:
    const AppState &m_state;
    Animator m_rise[7];
};

// The goal's check mark, shown once today's lines reach the goal.
class GoalCheck : public HubSymbol {
public:
    GoalCheck(const PracticeStats &stats, QWidget *parent)
        : HubSymbol(QStringLiteral("checkmark"), 11, fixed(kGood), parent)
        , m_stats(stats)
    {
        setFrameSize(QSizeF(28, 28));
        setObjectName(QStringLiteral("goalCheck"));
    }
    void refresh() override
    {
        setVisible(m_stats.linesToday() >= m_stats.dailyGoalLines());
        HubSymbol::refresh();
    }

private:
    const PracticeStats &m_stats;
};

QWidget *divider(const AppState &s)
{
    auto *d = new HubBox(Qt::Horizontal, 0);
    d->setFixedSize(1, 30);
    d->setFill(role(s, &CounterPalette::divider));
    return d;
}

} // namespace

HubStatsStrip::HubStatsStrip(const HubContext &context, QWidget *parent)
    : HubBox(Qt::Horizontal, 12, parent)
{
    setObjectName(QStringLiteral("statsStrip"));
    const AppState &s = context.state;
    const AppState *sp = &s;
    const PracticeStats *stats = s.practiceStats.get();
    setPadding(12, 7);
    setShape(HubBox::Shape::rounded, 11);
    setFill(role(s, &CounterPalette::tabInactiveSurface));
    setStroke(role(s, &CounterPalette::stroke, 0.5), 1);
    addStretch();

    // Streak.
    auto *streak = new HubBox(Qt::Horizontal, 6);
    auto *flame = symbol(QStringLiteral("flame.fill"), 17, [sp, stats] {
        return stats->currentStreak() >= 1 ? kFlame
                                           : HubStyle::palette(*sp).textTertiary.opacity(0.5);
    });
    flame->setObjectName(QStringLiteral("flame"));
    streak->add(flame, 0, Qt::AlignVCenter);
    auto *streakTexts = new HubBox(Qt::Vertical, 0);
    auto *count = label(QString(), 17, FontWeight::bold, role(s, &CounterPalette::textPrimary));
    count->setText([stats] { return QString::number(stats->currentStreak()); });
    streakTexts->add(count);
    auto *caption
        = label(QString(), 9, FontWeight::regular, role(s, &CounterPalette::textTertiary));
    caption->setText([stats] {
        return L10n::shared().string(stats->currentStreak() >= 1
                ? QStringLiteral("hub.streak")
                : QStringLiteral("hub.streak.start"));
    });
    streakTexts->add(caption);
    streak->add(streakTexts, 0, Qt::AlignVCenter);
    add(streak, 0, Qt::AlignVCenter);
    add(divider(s), 0, Qt::AlignVCenter);

    // Daily goal.
    auto *goal = new HubBox(Qt::Horizontal, 7);
    auto *ringStack = new QWidget;
    ringStack->setFixedSize(28, 28);
    auto *ring = new GoalRing(s);
    ring->setParent(ringStack);
    ring->move(0, 0);
    auto *check = new GoalCheck(*stats, ringStack);
    check->resize(28, 28);
    check->refresh();
    PracticeEffects::popIn(check, 1.0);
    goal->add(ringStack, 0, Qt::AlignVCenter);
    auto *goalTexts = new HubBox(Qt::Vertical, 0);
    auto *lines = label(QString(), 14, FontWeight::semibold, role(s, &CounterPalette::textPrimary));
    lines->setText([stats] {
        return QStringLiteral("%1/%2").arg(stats->linesToday()).arg(stats->dailyGoalLines());
    });
    goalTexts->add(lines);
    goalTexts->add(text(QStringLiteral("hub.goal"), 9, FontWeight::regular,
        role(s, &CounterPalette::textTertiary)));
    goal->add(goalTexts, 0, Qt::AlignVCenter);
    add(goal, 0, Qt::AlignVCenter);
    add(divider(s), 0, Qt::AlignVCenter);

    // Week.
    auto *week = new HubBox(Qt::Vertical, 3);
    week->add(new WeekBars(s));
    week->add(text(QStringLiteral("hub.progress"), 9, FontWeight::regular,
        role(s, &CounterPalette::textTertiary)));
    add(week, 0, Qt::AlignVCenter);
    addStretch();

    // The flame pulses once on a day already practised.
    const qint64 today = PracticeStats::dayNumber(context.scheduler.now());
    m_pulses = stats->activeDays().contains(today) && stats->currentStreak() >= 1;
    if (m_pulses) {
        MotionEffect *effect = PracticeEffects::motion(flame);
        auto *scale = new Animator(1);
        QObject *owner = new QObject(flame);
        QObject::connect(owner, &QObject::destroyed, [scale] { delete scale; });
        scale->setOnChange([effect, scale] { effect->setScale(scale->value()); });
        scale->animateTo(1.3, Motion::spring(0.3, 0.5), false, 0.9);
        QPointer<QObject> alive(owner);
        context.scheduler.startTimer(1.25, [alive, scale] {
            if (alive)
                scale->animateTo(1, Motion::spring(0.3, 0.6));
        });
    }
}

} // namespace fingora
