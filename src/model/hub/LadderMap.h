#pragma once
// What the ladder's map shows, derived from the ladder engine at each redraw: the sections of
// like stages, the state of each stage chip, and the flow layout the chips wrap in.

#include "model/practice/PracticeStage.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace fingora {

class PracticeEngine;

namespace LadderMap {

// One group of consecutive stages.
struct Section {
    int id = 0;
    QString titleKey;
    int first = 0;
    int last = 0;
    bool operator==(const Section &) const = default;
};

// Cuts the stages wherever the category changes; word, sentence and speed stages count as one.
QList<Section> sections(const QList<PracticeStage> &stages);

enum class ChipState { current, locked, reached };

struct StageChip {
    QString label;
    ChipState state = ChipState::locked;
    bool locked = false; // disabled, whatever its colours
    bool last = false;
    int stars = 0; // shown stars (0 when none are shown)
    bool operator==(const StageChip &) const = default;
};

// The chip of stage `i`; `label` is the looked-up text of the chip's title.
StageChip stageChip(const PracticeEngine &engine, int i);
// "reached/total", the furthest reached stage counted from 1 and never beyond the total.
QString position(const PracticeEngine &engine);

} // namespace LadderMap

// A flow of items at their ideal sizes: rows left to right, wrapping before an item that would
// pass the right edge (the spacing after the previous item counts, not the one after it).
namespace WrapLayout {

inline constexpr double unspecifiedWidth = 520;
// The whole limit's width and the height of all rows; no limit: 520 points.
QSizeF size(const QList<QSizeF> &items, std::optional<double> width, double spacing);
// Each item's frame in `bounds`.
QList<QRectF> frames(const QList<QSizeF> &items, const QRectF &bounds, double spacing);

} // namespace WrapLayout

} // namespace fingora
