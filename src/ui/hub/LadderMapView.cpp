#include "ui/hub/LadderMapView.h"

#include "model/app/AppState.h"
#include "model/app/StoredCount.h"
#include "model/hub/HubColors.h"
#include "model/hub/LadderMap.h"
#include "model/keymodel/L10n.h"
#include "platform/ports/SettingsStore.h"
#include "ui/hub/HubParts.h"
#include "ui/hub/HubStyle.h"
#include "ui/hub/WrapBox.h"

#include <QScrollArea>
#include <QScrollBar>

namespace fingora {

using namespace HubParts;

namespace {


HubBox *stageChip(AppState &s, int i, const std::function<void()> &enter)
{
    const LadderMap::StageChip chip = LadderMap::stageChip(*s.practice, i);
    const CounterPalette palette = HubStyle::palette(s);
    Color ink;
    Color fill;
    Color edge;
    double edgeWidth = 1;
    switch (chip.state) {
    case LadderMap::ChipState::current:
        ink = palette.accentText;
        fill = palette.accent;
        edge = HubColors::accent;
        edgeWidth = 2;
        break;
    case LadderMap::ChipState::locked:
        ink = palette.textTertiary.opacity(0.6);
        fill = palette.tabInactiveSurface.opacity(0.5);
        edge = palette.stroke.opacity(0.35);
        break;
    case LadderMap::ChipState::reached:
        ink = HubColors::good;
        fill = HubColors::good.opacity(0.13);
        edge = HubColors::good.opacity(0.5);
        break;
    }
    auto *b = new HubBox(Qt::Horizontal, 5);
    b->setObjectName(QStringLiteral("stage%1").arg(i));
    if (chip.locked)
        b->add(symbol(QStringLiteral("lock.fill"), 8, fixed(ink)), 0, Qt::AlignVCenter);
    else if (chip.last)
        b->add(symbol(QStringLiteral("infinity"), 9, fixed(ink)), 0, Qt::AlignVCenter);
    const bool current = chip.state == LadderMap::ChipState::current;
    b->add(new HubLabel(chip.label,
               HubStyle::mono(12, current ? FontWeight::bold : FontWeight::semibold), fixed(ink)),
        0, Qt::AlignVCenter);
    if (chip.stars >= 1) {
        auto *stars = new HubBox(Qt::Horizontal, 1);
        for (int k = 0; k < 3; ++k) {
            const bool on = k < chip.stars;
            stars->add(symbol(on ? QStringLiteral("star.fill") : QStringLiteral("star"), 7,
                on ? fixed(HubColors::star) : fixed(palette.textTertiary.opacity(0.35))));
        }
        b->add(stars, 0, Qt::AlignVCenter);
    }
    if (current)
        b->add(symbol(QStringLiteral("play.fill"), 8, fixed(ink)), 0, Qt::AlignVCenter);
    b->setPadding(9, 6);
    b->setShape(HubBox::Shape::rounded, 8);
    b->setFill(fixed(fill));
    b->setStroke(fixed(edge), edgeWidth);
    if (!chip.locked) {
        AppState *sp = &s;
        b->setAction([sp, i, enter] {
            sp->practice->jump(i);
            enter();
        });
    }
    return b;
}

HubBox *skipChip(AppState &s, const std::function<void()> &enter)
{
    auto *b = new HubBox(Qt::Horizontal, 5);
    b->setObjectName(QStringLiteral("skipTest"));
    b->add(symbol(QStringLiteral("bolt.fill"), 9, fixed(HubColors::warn)), 0, Qt::AlignVCenter);
    b->add(text(QStringLiteral("practice.map.skiptest"), 12, FontWeight::semibold, fixed(HubColors::warn)), 0,
        Qt::AlignVCenter);
    b->setPadding(9, 6);
    b->setShape(HubBox::Shape::rounded, 8);
    b->setFill(fixed(HubColors::warn.opacity(0.13)));
    b->setStroke(fixed(HubColors::warn.opacity(0.55)), 1);
    b->setToolTip(L10n::shared().format(
        QStringLiteral("practice.skiptest.desc"), {LadderMapView::accuracyGate}));
    AppState *sp = &s;
    b->setAction([sp, enter] {
        sp->practice->startSkipTest();
        enter();
    });
    return b;
}

} // namespace

LadderMapView::LadderMapView(
    const HubContext &context, std::function<void()> onEnterSession, QWidget *parent)
    : HubBox(Qt::Vertical, 10, parent)
    , m_context(context)
    , m_enter(std::move(onEnterSession))
{
    setObjectName(QStringLiteral("ladderMap"));
    AppState &s = context.state;
    const PracticeEngine *e = s.practice.get();
    setPadding(20, 0, 20, 16);

    // Header: position, stars, best.
    auto *header = new HubBox(Qt::Horizontal, 10);
    header->add(symbol(QStringLiteral("map.fill"), 13, fixed(HubColors::accent)), 0, Qt::AlignVCenter);
    auto *position = label(QString(), 14, FontWeight::bold, role(s, &CounterPalette::textPrimary));
    position->setText([e] { return LadderMap::position(*e); });
    position->setObjectName(QStringLiteral("mapPosition"));
    header->add(position, 0, Qt::AlignVCenter);
    auto *stars = new HubBox(Qt::Horizontal, 3);
    stars->add(symbol(QStringLiteral("star.fill"), 11, fixed(HubColors::star)), 0, Qt::AlignVCenter);
    auto *total = label(QString(), 13, FontWeight::semibold, role(s, &CounterPalette::textPrimary));
    total->setText([e] { return QString::number(e->totalStars()); });
    stars->add(total, 0, Qt::AlignVCenter);
    header->add(stars, 0, Qt::AlignVCenter);
    header->addStretch();
    const AppState *sp = &s;
    auto *best = label(QString(), 11, FontWeight::regular, role(s, &CounterPalette::record));
    best->setText([sp, e] {
        // In the speed unit, as the session's own speed and every other best are shown.
        return L10n::shared().string(QStringLiteral("counter.best.short")) + QLatin1Char(' ')
            + speedText(*sp,
                int(StoredCount::read(
                    sp->defaults(), PracticeEngine::bestKPMPrefix + e->scriptKey())));
    });
    best->setObjectName(QStringLiteral("mapBest"));
    header->add(best, 0, Qt::AlignVCenter);
    add(header);

    // The sections, scrolling.
    auto *scroll = new QScrollArea;
    m_sections = new HubBox(Qt::Vertical, 12);
    m_sections->setPadding(2, 0);
    HubStyle::plainScrollArea(scroll, false, m_sections);
    add(scroll, 1);

    // Footer: the current stage, its requirements, continue.
    auto *footer = new HubBox(Qt::Horizontal, 12);
    footer->setObjectName(QStringLiteral("mapFooter"));
    footer->setPadding(12, 9);
    footer->setShape(HubBox::Shape::rounded, 11);
    footer->setFill(role(s, &CounterPalette::tabInactiveSurface));
    footer->setStroke(fixed(HubColors::accent.opacity(0.35)), 1);
    auto *info = new HubBox(Qt::Vertical, 3);
    auto *stageLine = new HubBox(Qt::Horizontal, 5);
    stageLine->add(symbol(QStringLiteral("target"), 11, fixed(HubColors::accent)), 0, Qt::AlignVCenter);
    auto *title = label(QString(), 13, FontWeight::bold, role(s, &CounterPalette::textPrimary));
    title->setText([e] { return e->stageTitle(); });
    title->setMinimumScale(0.8);
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    stageLine->add(title, 0, Qt::AlignVCenter);
    auto *loop = symbol(QString(), 10, fixed(HubColors::accent));
    loop->setName([e] {
        const bool last = !e->stages().isEmpty() && e->stageIndex() == e->stages().size() - 1;
        return last ? QStringLiteral("infinity") : QString();
    });
    stageLine->add(loop, 0, Qt::AlignVCenter);
    stageLine->addStretch();
    info->add(stageLine);
    auto *req = label(QString(), 10, FontWeight::regular, role(s, &CounterPalette::textSecondary));
    req->setText([e] {
        const L10n &l = L10n::shared();
        QString t = l.format(QStringLiteral("practice.map.req"), {accuracyGate});
        if (e->tempoGate >= 1)
            t += QStringLiteral(" \u00B7 ")
                + l.format(QStringLiteral("practice.map.req.tempo"), {e->tempoGate});
        return t;
    });
    info->add(req);
    footer->add(info, 1, Qt::AlignVCenter);
    auto *go = new HubBox(Qt::Horizontal, 5);
    go->setObjectName(QStringLiteral("continue"));
    const auto ink = role(s, &CounterPalette::accentText);
    go->add(text(QStringLiteral("practice.map.continue"), 12, FontWeight::bold, ink), 0,
        Qt::AlignVCenter);
    go->add(symbol(QStringLiteral("chevron.right"), 10, ink), 0, Qt::AlignVCenter);
    go->setPadding(14, 8);
    go->setShape(HubBox::Shape::capsule);
    go->setFill(role(s, &CounterPalette::accent));
    go->setAction([this] { m_enter(); });
    footer->add(go, 0, Qt::AlignVCenter);
    add(footer);
    refresh();
}

void LadderMapView::rebuildSections()
{
    AppState &s = m_context.state;
    const PracticeEngine &e = *s.practice;
    // Nothing to rebuild while the engine shows the same course.
    QString signature = QStringLiteral("%1|%2|%3|%4|%5|%6")
                            .arg(e.stages().size())
                            .arg(e.stageIndex())
                            .arg(e.maxStageReached())
                            .arg(e.scriptKey())
                            .arg(L10n::shared().effectiveCode());
    for (int st : e.stageStars())
        signature += QString::number(st);
    const auto offer = e.skipOffer();
    signature += offer ? QString::number(offer->lastStage) : QStringLiteral("-");
    signature += QString::number(int(s.counterFollowLook()));
    if (signature == m_signature)
        return;
    m_signature = signature;

    while (QLayoutItem *item = m_sections->box()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const std::function<void()> enter = m_enter;
    for (const LadderMap::Section &section : LadderMap::sections(e.stages())) {
        auto *block = new HubBox(Qt::Vertical, 6);
        block->add(text(
            section.titleKey, 11, FontWeight::semibold, role(s, &CounterPalette::textTertiary)));
        auto *chips = new QWidget;
        auto *flow = new WrapBox(6, chips);
        for (int i = section.first; i <= section.last; ++i)
            flow->addWidget(stageChip(s, i, enter));
        if (offer && offer->lastStage >= section.first && offer->lastStage <= section.last)
            flow->addWidget(skipChip(s, enter));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        chips->setSizePolicy(policy);
        block->add(chips);
        m_sections->add(block);
    }
    m_sections->addStretch();
}

void LadderMapView::refresh()
{
    rebuildSections();
    HubBox::refresh();
}

} // namespace fingora
