#include "ui/hub/HubChooserView.h"

#include "model/app/AppState.h"
#include "model/app/StoredCount.h"
#include "model/hub/HubColors.h"
#include "model/hub/PracticeHubWindowController.h"
#include "model/keymodel/L10n.h"
#include "model/practice/PracticeSettings.h"
#include "model/practice/TypingTest.h"
#include "platform/ports/SettingsStore.h"
#include "ui/hub/GradePanel.h"
#include "ui/hub/HubExerciseRow.h"
#include "ui/hub/HubParts.h"
#include "ui/hub/HubStatsStrip.h"
#include "ui/hub/HubStyle.h"

namespace fingora {

using namespace HubParts;

namespace {

qint64 stored(const AppState &s, const QString &key)
{
    return StoredCount::read(s.defaults(), key);
}

struct RowSpec {
    const char *icon;
    Color tint;
    const char *title;
    const char *sub;
    HubExercise exercise;
};

const RowSpec kRows[] = {
    {"graduationcap.fill", HubTint::ladder, "hub.exercise.ladder", "hub.exercise.ladder.sub",
        HubExercise::ladder},
    {"wand.and.stars", HubTint::adaptive, "hub.exercise.adaptive", "hub.exercise.adaptive.sub",
        HubExercise::adaptive},
    {"gamecontroller.fill", HubTint::arcade, "arcade.menu", "hub.exercise.arcade.sub",
        HubExercise::arcade},
    {"fish.fill", HubTint::sushi, "sushi.menu", "hub.exercise.sushi.sub", HubExercise::sushi},
    {"text.cursor", HubTint::fixed, "tab.test", "hub.exercise.text.sub", HubExercise::fixedText},
    {"timer", HubTint::timed, "hub.exercise.timed", "hub.exercise.timed.sub", HubExercise::timed},
};

// A capsule of a symbol and a short text; `on` colours it accentText on accent.
HubBox *pill(const AppState &s, std::function<QString()> icon, std::function<QString()> title,
    std::function<bool()> on, std::function<void()> action)
{
    auto *b = new HubBox(Qt::Horizontal, 4);
    const AppState *sp = &s;
    const auto ink = [sp, on] {
        const CounterPalette p = HubStyle::palette(*sp);
        return on() ? p.accentText : p.textSecondary;
    };
    auto *sym = symbol(QString(), 11, ink);
    sym->setName(std::move(icon));
    b->add(sym, 0, Qt::AlignVCenter);
    auto *l = new HubLabel(QString(), HubStyle::font(11, FontWeight::semibold), ink);
    l->setText(std::move(title));
    b->add(l, 0, Qt::AlignVCenter);
    b->setPadding(10, 5);
    b->setShape(HubBox::Shape::capsule);
    b->setFill([sp, on] {
        const CounterPalette p = HubStyle::palette(*sp);
        return on() ? p.accent : p.tabInactiveSurface;
    });
    b->setAction(std::move(action));
    return b;
}

HubBox *iconButton(
    const QString &name, double size, std::function<Color()> color, std::function<void()> action)
{
    auto *b = new HubBox(Qt::Horizontal, 0);
    b->add(symbol(name, size, std::move(color)));
    b->setPadding(6, 6);
    b->setAction(std::move(action));
    return b;
}

} // namespace

QString HubChooserView::bestText(const AppState &s, int index)
{
    const QString best = L10n::shared().string(QStringLiteral("counter.best.short"));
    const auto speed = [&s](qint64 cpm) {
        return speedText(s, cpm);
    };
    switch (index) {
    case 0:
        // A ladder line's speed counts keys per minute like the tests: one unit for all three.
        return best + QLatin1Char(' ')
            + speed(stored(s, PracticeEngine::bestKPMPrefix + s.practice->scriptKey()));
    case 1:
        return QString();
    case 2:
        return best + QStringLiteral(" %1").arg(stored(s, s.arcade.bestKey()));
    case 3:
        return best + QStringLiteral(" %1").arg(stored(s, s.sushi.bestKey()));
    case 4:
        return best + QLatin1Char(' ')
            + speed(stored(s, FixedTextEngine::bestKPMPrefix + s.fixedText.scriptKey()));
    case 5:
        return best + QLatin1Char(' ') + speed(stored(s, TypingTest::bestKey(60)));
    }
    return QString();
}

HubChooserView::HubChooserView(const HubContext &context, QWidget *parent)
    : HubBox(Qt::Vertical, 8, parent)
{
    setObjectName(QStringLiteral("chooser"));
    AppState &s = context.state;
    AppState *sp = &s;
    PracticeHubWindowController *controller = &context.controller;
    setPadding(20, 16, 20, 16);

    auto *header = new HubBox(Qt::Horizontal, 8);
    auto *title
        = text(QStringLiteral("hub.title"), 26, FontWeight::bold, fixed(CounterPalette::brand()));
    title->setTextFont(HubStyle::display(26));
    header->add(title, 0, Qt::AlignVCenter);
    header->addStretch();
    auto *language = pill(
        s, [] { return QStringLiteral("character.bubble"); },
        [sp] {
            return sp->practiceSettings().contentLanguage() == QLatin1String("nb")
                ? QStringLiteral("NO")
                : QStringLiteral("EN");
        },
        [] { return false; },
        [sp] {
            sp->setContentLanguage(sp->practiceSettings().contentLanguage() == QLatin1String("nb")
                    ? QStringLiteral("en")
                    : QStringLiteral("nb"));
        });
    language->setObjectName(QStringLiteral("languagePill"));
    header->add(language, 0, Qt::AlignVCenter);
    auto *hard = pill(
        s,
        [sp] {
            return sp->practiceSettings().hardMode() ? QStringLiteral("lock.fill")
                                                     : QStringLiteral("lock.open");
        },
        [] { return L10n::shared().string(QStringLiteral("hub.hard")); },
        [sp] { return sp->practiceSettings().hardMode(); },
        [sp] { sp->setHardMode(!sp->practiceSettings().hardMode()); });
    hard->setObjectName(QStringLiteral("hardPill"));
    header->add(hard, 0, Qt::AlignVCenter);
    auto *insights
        = iconButton(QStringLiteral("chart.bar.xaxis"), 14, role(s, &CounterPalette::accent),
            [controller] { controller->setExercise(HubExercise::insights); });
    insights->setObjectName(QStringLiteral("insightsButton"));
    header->add(insights, 0, Qt::AlignVCenter);
    auto *close = iconButton(QStringLiteral("xmark"), 13, role(s, &CounterPalette::textTertiary),
        [controller] { controller->hide(); });
    close->setObjectName(QStringLiteral("closeButton"));
    header->add(close, 0, Qt::AlignVCenter);
    add(header);

    add(new GradePanel(context));
    add(new HubStatsStrip(context));

    const L10n &l = L10n::shared();
    for (int i = 0; i < 6; ++i) {
        const RowSpec &r = kRows[i];
        const HubExercise e = r.exercise;
        add(new HubExerciseRow(s, i, QString::fromLatin1(r.icon), r.tint,
            l.string(QString::fromLatin1(r.title)), l.string(QString::fromLatin1(r.sub)),
            bestText(s, i), [controller, e] { controller->setExercise(e); }));
    }
    addStretch();

    // A promotion earned while the hub was closed is celebrated now.
    s.skillGrade.consumePendingCelebration();
}

} // namespace fingora
