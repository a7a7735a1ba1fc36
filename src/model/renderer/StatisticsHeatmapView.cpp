#include "model/renderer/StatisticsHeatmapView.h"

#include "model/keymodel/KeyStatistics.h"
#include "model/keymodel/L10n.h"
#include "model/renderer/FingerColors.h"
#include "model/renderer/KeyboardRowTables.h"
#include "model/renderer/SystemColors.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <utility>

namespace fingora {

namespace {

QString text(const char *key)
{
    return L10n::shared().string(QString::fromLatin1(key));
}

// Puts one argument into the first printf-style placeholder of a translated text.
QString withArgument(QString format, const QString &argument)
{
    static const QRegularExpression placeholder(QStringLiteral("%(?:\\d+\\$)?(?:lld|ld|d|@)"));
    const QRegularExpressionMatch m = placeholder.match(format);
    if (!m.hasMatch())
        return format;
    return format.replace(m.capturedStart(), m.capturedLength(), argument);
}

} // namespace

QString StatisticsHeader::resetText()
{
    return text("stats.resetShort");
}

StatBadge StatisticsHeader::speedBadge() const
{
    const qint64 cpm = statistics ? statistics->currentCPM() : 0;
    if (speedUnit == 0)
        return StatBadge {QStringLiteral("speedometer"), QString::number(cpm), text("stats.cpm")};
    const auto wpm = static_cast<qint64>(std::lround(static_cast<double>(cpm) / 5.0));
    return StatBadge {QStringLiteral("speedometer"), QString::number(wpm), text("stats.wpm")};
}

QList<StatBadge> StatisticsHeader::badges() const
{
    const qint64 total = statistics ? statistics->totalKeyPresses() : 0;
    const qint64 distinct = statistics ? statistics->keyPressCount().size() : 0;
    const qint64 accuracy = statistics ? statistics->accuracyPercent() : 100;
    return {
        StatBadge {QStringLiteral("keyboard"), QString::number(total), text("stats.total")},
        StatBadge {QStringLiteral("character.textbox"), QString::number(distinct),
            text("stats.uniqueKeys")},
        speedBadge(),
        StatBadge {QStringLiteral("target"), QString::number(accuracy) + QLatin1Char('%'),
            text("stats.accuracy")},
    };
}

Color HeatmapKeyCell::heatColor() const
{
    const double h = heatValue;
    if (h == 0)
        return withOpacity(SystemColors::gray, 0.2);
    if (h < 0.25)
        return Color(0.2, 0.4, 0.8, 0.4 + 2 * h);
    if (h < 0.5)
        return Color(0.2, 0.7, 0.3, 0.5 + h);
    if (h < 0.75)
        return Color(0.9, 0.8, 0.2, 0.6 + 0.4 * h);
    return Color(0.9, 0.2, 0.2, 0.7 + 0.3 * h);
}

QString HeatmapKeyboardView::normalizeKey(const QString &label)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("⌫"), QStringLiteral("BACKSPACE")},
        {QStringLiteral("⇥"), QStringLiteral("TAB")},
        {QStringLiteral("⇪"), QStringLiteral("CAPSLOCK")},
        {QStringLiteral("↵"), QStringLiteral("RETURN")},
        {QStringLiteral("⇧"), QStringLiteral("SHIFT_L")},
        {QStringLiteral("␣"), QStringLiteral("SPACE")},
    };
    return names.value(label, label.toUpper());
}

double HeatmapKeyboardView::keyWidth(double units)
{
    return units * unitWidth + (units - 1) * cellSpacing;
}

qint64 HeatmapKeyboardView::count(const QString &label) const
{
    if (!statistics)
        return 0;
    return statistics->keyPressCount().value(normalizeKey(label), 0);
}

QList<QList<HeatmapKeyCell>> HeatmapKeyboardView::cells() const
{
    const QString lit = highlightedKey ? highlightedKey->toUpper() : QString();
    const auto cell = [&](const QString &label, double width) {
        const QString name = normalizeKey(label);
        return HeatmapKeyCell {label,
            label.isEmpty() || !statistics ? 0.0 : statistics->heatValue(name),
            label.isEmpty() ? 0 : count(label),
            !label.isEmpty() && highlightedKey.has_value() && name == lit, width};
    };
    const KeyboardRowTables::FormRows form = KeyboardRowTables::rows(this->form);
    QList<QList<HeatmapKeyCell>> out;
    bool returnShown = false;
    for (const KeyRow *row : {&form.number, &form.top, &form.home, &form.bottom}) {
        QList<HeatmapKeyCell> cells;
        for (const KeyDef &key : *row) {
            QString label = key.label;
            if (key.normalizedKey && !key.icon) {
                if (const auto it = keyLabels.constFind(*key.normalizedKey); it != keyLabels.cend())
                    label = *it;
            }
            // The tall Return of the ISO form: its legend on the upper part only.
            if (key.normalizedKey == QLatin1String("RETURN"))
                label = std::exchange(returnShown, true) ? QString() : QStringLiteral("↵");
            cells.append(cell(label, keyWidth(key.width)));
        }
        out.append(cells);
    }
    QList<HeatmapKeyCell> space;
    for (int i = 0; i < 5; ++i)
        space.append(cell(QString(), unitWidth));
    space.append(cell(QStringLiteral("␣"), keyWidth(6)));
    for (int i = 0; i < 5; ++i)
        space.append(cell(QString(), unitWidth));
    out.append(space);
    return out;
}

std::vector<std::pair<QString, qint64>> TopKeysView::entries() const
{
    if (!statistics)
        return {};
    return isTop ? statistics->topKeys(5) : statistics->bottomKeys(5);
}

QString TopKeysView::noDataText()
{
    return text("stats.noData");
}

QString TopKeysView::keyLegend(const QString &name)
{
    static const QHash<QString, QString> legends = [] {
        QHash<QString, QString> t;
        // The named keys as the keyboard labels them.
        for (const KeyDef &key : KeyboardRowTables::functionRow(false, {})) {
            if (key.normalizedKey)
                t.insert(*key.normalizedKey, key.label);
        }
        for (KeyboardForm form : {KeyboardForm::iso, KeyboardForm::ansi, KeyboardForm::jis}) {
            const KeyboardRowTables::FormRows rows = KeyboardRowTables::rows(form);
            for (const KeyRow *row :
                {&rows.number, &rows.top, &rows.home, &rows.bottom, &rows.space}) {
                for (const KeyDef &key : *row) {
                    if (key.normalizedKey && key.normalizedKey->size() > 1 && !key.label.isEmpty())
                        t.insert(*key.normalizedKey, key.label);
                }
            }
        }
        t.insert(QStringLiteral("RETURN"), QStringLiteral("↵"));
        t.insert(QStringLiteral("SPACE"), QStringLiteral("␣"));
        for (const auto &[key, arrow] :
            {std::pair {"LEFT", "←"}, {"RIGHT", "→"}, {"UP", "↑"}, {"DOWN", "↓"}})
            t.insert(QLatin1String(key), QString::fromUtf8(arrow));
        return t;
    }();
    return legends.value(name, name);
}

qint64 CurrentKeyStats::count() const
{
    if (!statistics)
        return 1;
    return statistics->keyPressCount().value(keyName(), 1);
}

std::optional<Finger> CurrentKeyStats::finger() const
{
    return fingerMapping.finger(keyName());
}

Color CurrentKeyStats::tileColor() const
{
    if (const auto f = finger())
        return FingerColors::palette()[*f];
    return SystemColors::gray;
}

QString CurrentKeyStats::pressedText() const
{
    return withArgument(L10n::shared().plural(QStringLiteral("stats.pressedTimes"), count()),
        QLocale().toString(count()));
}

std::optional<QString> CurrentKeyStats::fingerText() const
{
    const auto f = finger();
    if (!f)
        return std::nullopt;
    return withArgument(text("stats.usedWithFinger"), Fingers::displayName(*f));
}

StatisticsHeatmapView StatisticsHeatmapView::make(const DisplayModeInput &input)
{
    const DisplaySettings &s = input.settings;
    return StatisticsHeatmapView {s.statistics, s.speedUnit, input.live.showFeedback,
        input.live.lastKeyEvent, s.fingerMapping,
        KeyboardForms::fromOverride(s.keyboardFormOverride).value_or(s.detectedForm), s.keyLabels};
}

std::optional<QString> StatisticsHeatmapView::highlightedKey() const
{
    if (!showFeedback || !lastKeyEvent)
        return std::nullopt;
    return lastKeyEvent->normalizedKey();
}

TopKeysView StatisticsHeatmapView::mostUsed() const
{
    return TopKeysView {statistics, text("stats.mostUsed"), true};
}

TopKeysView StatisticsHeatmapView::leastUsed() const
{
    return TopKeysView {statistics, text("stats.leastUsed"), false};
}

std::optional<CurrentKeyStats> StatisticsHeatmapView::currentKey() const
{
    if (!showFeedback || !lastKeyEvent)
        return std::nullopt;
    return CurrentKeyStats {*lastKeyEvent, statistics, fingerMapping};
}

void StatisticsHeatmapView::reset() const
{
    if (statistics)
        statistics->reset();
}

} // namespace fingora
