#include "model/hub/LadderMap.h"

#include "model/keymodel/L10n.h"
#include "model/practice/PracticeEngine.h"

namespace fingora {

namespace LadderMap {

namespace {

int group(StageCategory c)
{
    switch (c) {
    case StageCategory::home:
        return 0;
    case StageCategory::reach:
        return 1;
    case StageCategory::bottom:
        return 2;
    case StageCategory::words:
    case StageCategory::sentences:
    case StageCategory::speed:
        return 3;
    }
    return 3;
}

QString titleKey(StageCategory c)
{
    switch (group(c)) {
    case 0:
        return QStringLiteral("practice.stage.home");
    case 1:
        return QStringLiteral("practice.stage.reaches");
    case 2:
        return QStringLiteral("practice.section.bottom");
    default:
        return QStringLiteral("practice.section.content");
    }
}

} // namespace

QList<Section> sections(const QList<PracticeStage> &stages)
{
    QList<Section> out;
    for (int i = 0; i < stages.size(); ++i) {
        const int g = group(stages[i].category);
        if (!out.isEmpty() && group(stages[out.last().first].category) == g) {
            out.last().last = i;
            continue;
        }
        out.append({int(out.size()), titleKey(stages[i].category), i, i});
    }
    return out;
}

StageChip stageChip(const PracticeEngine &engine, int i)
{
    const auto &stages = engine.stages();
    StageChip chip;
    const bool current = i == engine.stageIndex();
    const bool unlocked = i <= engine.maxStageReached();
    chip.last = i == stages.size() - 1;
    chip.locked = !unlocked;
    chip.state = current ? ChipState::current : (unlocked ? ChipState::reached : ChipState::locked);
    const PracticeStage &stage = stages[i];
    if (stage.subtitle && !stage.subtitle->isEmpty())
        chip.label = *stage.subtitle;
    else if (chip.last)
        chip.label = L10n::shared().string(QStringLiteral("practice.map.loop"));
    else
        chip.label = L10n::shared().string(stage.titleKey);
    const QList<int> &stars = engine.stageStars();
    const int earned = i < stars.size() ? stars[i] : 0;
    chip.stars = (unlocked && !current && earned >= 1) ? std::min(earned, 3) : 0;
    return chip;
}

QString position(const PracticeEngine &engine)
{
    const int n = int(engine.stages().size());
    const int reached = std::min(engine.maxStageReached() + 1, n);
    return QStringLiteral("%1/%2").arg(reached).arg(n);
}

} // namespace LadderMap

namespace WrapLayout {

QSizeF size(const QList<QSizeF> &items, std::optional<double> width, double spacing)
{
    const double limit = width.value_or(unspecifiedWidth);
    double x = 0, y = 0, rowHeight = 0;
    for (const QSizeF &s : items) {
        if (x > 0 && x + s.width() > limit) {
            y += rowHeight + spacing;
            x = 0;
            rowHeight = 0;
        }
        x += s.width() + spacing;
        rowHeight = std::max(rowHeight, s.height());
    }
    return {limit, y + rowHeight};
}

QList<QRectF> frames(const QList<QSizeF> &items, const QRectF &bounds, double spacing)
{
    QList<QRectF> out;
    double x = bounds.left(), y = bounds.top(), rowHeight = 0;
    for (const QSizeF &s : items) {
        if (x > bounds.left() && x + s.width() > bounds.right()) {
            x = bounds.left();
            y += rowHeight + spacing;
            rowHeight = 0;
        }
        out.append(QRectF(QPointF(x, y), s));
        x += s.width() + spacing;
        rowHeight = std::max(rowHeight, s.height());
    }
    return out;
}

} // namespace WrapLayout

} // namespace fingora
