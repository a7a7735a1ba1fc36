#pragma once
// The statistics heatmap display mode: a dark card with the all-day figures, a simplified
// Norwegian keyboard tinted by how often each key was pressed, the five most and least used keys
// and, while a key press shows, a panel about that key. Everything is read from the all-day
// record; its reset button is the mode's only action.

#include "model/keymodel/FingerMapping.h"
#include "model/keymodel/KeyEvent.h"
#include "model/renderer/Color.h"
#include "model/renderer/DisplayModeInput.h"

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
    QString key;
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

// The tinted keyboard.
struct HeatmapKeyboardView {
    const KeyStatistics *statistics = nullptr;
    std::optional<QString> highlightedKey;

    static constexpr double rowSpacing = 4;
    static constexpr double cellSpacing = 3;

    // The fixed table of labels, top to bottom.
    static const QList<QStringList> &rows();
    // The statistics name of a label: the symbol keys by their canonical names, both Shift
    // cells as the left Shift, everything else upper-cased.
    static QString normalizeKey(const QString &label);
    static double keyWidth(const QString &label, int row);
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

    static StatisticsHeatmapView make(const DisplayModeInput &input);

    static constexpr double spacing = 16;
    static constexpr double inset = 20;
    static constexpr double cornerRadius = 16;

    StatisticsHeader header() const { return StatisticsHeader {statistics, speedUnit}; }
    std::optional<QString> highlightedKey() const;
    HeatmapKeyboardView keyboard() const
    {
        return HeatmapKeyboardView {statistics, highlightedKey()};
    }
    TopKeysView mostUsed() const;
    TopKeysView leastUsed() const;
    std::optional<CurrentKeyStats> currentKey() const;
    // Empties the record at once, without confirmation.
    void reset() const;
};

} // namespace fingora
