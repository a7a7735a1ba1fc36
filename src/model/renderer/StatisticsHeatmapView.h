#pragma once
// The statistics heatmap display mode: a dark card with the all-day figures, a simplified
// keyboard of the overlay's form and legends tinted by how often each key was pressed, the five
// most and least used keys and, while a key press shows, a panel about that key. Everything is
// read from the all-day record; its reset button is the mode's only action.

#include "model/keymodel/FingerMapping.h"
#include "model/keymodel/KeyEvent.h"
#include "model/keymodel/KeyboardForm.h"
#include "model/renderer/Color.h"
#include "model/renderer/DisplayModeInput.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace fingora {

class KeyStatistics;

// One figure of the header.
struct StatBadge {
    QString icon;
    QString value;
    QString label;
    bool operator==(const StatBadge &) const = default;
};

// The figures and the reset button.
struct StatisticsHeader {
    const KeyStatistics *statistics = nullptr;
    int speedUnit = 0;

    static constexpr double spacing = 30;
    // The speed badge is rebuilt this often, also when nothing else changes.
    static constexpr double speedRefreshSeconds = 1.0;

    // Total presses, distinct keys, speed, accuracy.
    QList<StatBadge> badges() const;
    StatBadge speedBadge() const;
    static QString resetSymbol() { return QStringLiteral("arrow.counterclockwise"); }
    static QString resetText();
};

// One key of the heatmap keyboard; an empty label is a blank gap.
struct HeatmapKeyCell {
    QString key; // the legend drawn
    double heatValue = 0;
    qint64 count = 0;
    bool isHighlighted = false;
    double width = 28;

    static constexpr double height = 28;
    static constexpr double cornerRadius = 4;

    bool isGap() const { return key.isEmpty(); }
    Color heatColor() const;
    double scaleEffect() const { return isHighlighted ? 1.15 : 1.0; }
    bool showsCount() const { return count >= 1; }

    bool operator==(const HeatmapKeyCell &) const = default;
};

// The tinted keyboard: the rows of the overlay's keyboard form under the function row, each key
// with the legend the overlay gives it for the input source, and the space bar among gaps.
struct HeatmapKeyboardView {
    const KeyStatistics *statistics = nullptr;
    std::optional<QString> highlightedKey;
    KeyboardForm form = KeyboardForm::iso;
    // The input source's legends by key name, as the overlay shows them; empty: the built-in ones.
    QHash<QString, QString> keyLabels;

    static constexpr double rowSpacing = 4;
    static constexpr double cellSpacing = 3;
    static constexpr double unitWidth = 28;

    // The statistics name of a legend: the symbol keys by their canonical names, both Shift
    // cells as the left Shift, everything else (the character the key types) upper-cased.
    static QString normalizeKey(const QString &label);
    // A key `units` wide, in points: what that many letter keys and the gaps between them take.
    static double keyWidth(double units);
    qint64 count(const QString &label) const;
    QList<QList<HeatmapKeyCell>> cells() const;
};

// A list of five keys: the most used, or the least used.
struct TopKeysView {
    const KeyStatistics *statistics = nullptr;
    QString title;
    bool isTop = true;

    static constexpr double minWidth = 100;

    std::vector<std::pair<QString, qint64>> entries() const;
    static QString noDataText();
    // What a list shows for a key the record names: its legend ("esc", "⌫", "␣", "F5") for the
    // named keys, the character itself otherwise.
    static QString keyLegend(const QString &name);
};

// The panel about the last key.
struct CurrentKeyStats {
    KeyEvent event;
    const KeyStatistics *statistics = nullptr;
    FingerMapping fingerMapping;

    QString keyName() const { return event.normalizedKey(); }
    // The record's count, 1 for a key it has not counted yet.
    qint64 count() const;
    std::optional<Finger> finger() const;
    QString tileText() const { return event.displayName(); }
    Color tileColor() const;
    QString pressedText() const;
    // None without a mapped finger.
    std::optional<QString> fingerText() const;
};

struct StatisticsHeatmapView {
    KeyStatistics *statistics = nullptr;
    int speedUnit = 0;
    bool showFeedback = false;
    std::optional<KeyEvent> lastKeyEvent;
    FingerMapping fingerMapping;
    KeyboardForm form = KeyboardForm::iso;
    QHash<QString, QString> keyLabels;

    static StatisticsHeatmapView make(const DisplayModeInput &input);

    static constexpr double spacing = 16;
    static constexpr double inset = 20;
    static constexpr double cornerRadius = 16;

    StatisticsHeader header() const { return StatisticsHeader {statistics, speedUnit}; }
    std::optional<QString> highlightedKey() const;
    HeatmapKeyboardView keyboard() const
    {
        return HeatmapKeyboardView {statistics, highlightedKey(), form, keyLabels};
    }
    TopKeysView mostUsed() const;
    TopKeysView leastUsed() const;
    std::optional<CurrentKeyStats> currentKey() const;
    // Empties the record at once, without confirmation.
    void reset() const;
};

} // namespace fingora
