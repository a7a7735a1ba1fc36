#include "model/renderer/StatisticsHeatmapView.h"

#include "model/keymodel/KeyStatistics.h"
#include "model/keymodel/L10n.h"
#include "model/renderer/FingerColors.h"
#include "model/renderer/SystemColors.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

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

const QList<QStringList> &HeatmapKeyboardView::rows()
{
    static const QList<QStringList> table = [] {
        const auto split
            = [](const char *labels) { return QString::fromUtf8(labels).split(QLatin1Char(' ')); };
        QStringList space;
        for (int i = 0; i < 5; ++i)
            space << QString();
        space << QStringLiteral("␣");
        for (int i = 0; i < 5; ++i)
            space << QString();
        return QList<QStringList> {
            split("| 1 2 3 4 5 6 7 8 9 0 + \\ ⌫"),
            split("⇥ Q W E R T Y U I O P Å ¨"),
            split("⇪ A S D F G H J K L Ø Æ ↵"),
            split("⇧ < Z X C V B N M , . - ⇧"),
            space,
        };
    }();
    return table;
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

double HeatmapKeyboardView::keyWidth(const QString &label, int row)
{
    if (label == QStringLiteral("⌫"))
        return 45;
    if (label == QStringLiteral("⇥"))
        return 40;
    if (label == QStringLiteral("⇪"))
        return 48;
    if (label == QStringLiteral("↵"))
        return 50;
    if (label == QStringLiteral("⇧"))
        return row == 3 ? 35 : 65;
    if (label == QStringLiteral("␣"))
        return 180;
    if (label.isEmpty())
        return 30;
    return 28;
}

qint64 HeatmapKeyboardView::count(const QString &label) const
{
    if (!statistics)
        return 0;
    return statistics->keyPressCount().value(normalizeKey(label), 0);
}

QList<QList<HeatmapKeyCell>> HeatmapKeyboardView::cells() const
{
    QList<QList<HeatmapKeyCell>> out;
    const QString lit = highlightedKey ? highlightedKey->toUpper() : QString();
    for (int r = 0; r < rows().size(); ++r) {
        QList<HeatmapKeyCell> row;
        for (const QString &label : rows().at(r)) {
            const QString name = normalizeKey(label);
            row.append(HeatmapKeyCell {
                label,
                statistics ? statistics->heatValue(name) : 0.0,
                count(label),
                highlightedKey.has_value() && name == lit,
                keyWidth(label, r),
            });
        }
        out.append(row);
    }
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
    return withArgument(text("stats.pressedTimes"), QLocale().toString(count()));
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
    return StatisticsHeatmapView {input.settings.statistics, input.settings.speedUnit,
        input.live.showFeedback, input.live.lastKeyEvent, input.settings.fingerMapping};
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
