#include "model/hub/WeaknessMap.h"

#include "model/keymodel/NativeKeyLabels.h"
#include "model/practice/PracticeStats.h"

namespace fingora::WeaknessMap {

QList<QStringList> rows(KeyboardForm form)
{
    QList<QStringList> r = {
        {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "+", "´"},
        {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "Å", "¨"},
        {"A", "S", "D", "F", "G", "H", "J", "K", "L", "Ø", "Æ"},
        {"Z", "X", "C", "V", "B", "N", "M", ",", ".", "-"},
    };
    switch (form) {
    case KeyboardForm::ansi:
        r[0].prepend(QStringLiteral("<"));
        r[1].append(QStringLiteral("'"));
        break;
    case KeyboardForm::iso:
        r[0].prepend(QStringLiteral("§"));
        r[2].append(QStringLiteral("'"));
        r[3].prepend(QStringLiteral("<"));
        break;
    case KeyboardForm::jis:
        r[0].append(QStringLiteral("¥"));
        r[3].append(QStringLiteral("_"));
        break;
    }
    return r;
}

QString label(const QString &position, std::optional<InputScript> script,
    const QHash<QString, QString> &keyLabels)
{
    if (script) {
        const auto &native = NativeKeyLabels::labels(*script);
        const auto it = native.constFind(position);
        if (it != native.constEnd())
            return *it;
    }
    const QString typed = keyLabels.value(position);
    return typed.isEmpty() ? position : typed;
}

QString recordName(const QString &position, std::optional<InputScript> script,
    const QHash<QString, QString> &keyLabels)
{
    if (script)
        return position;
    const QString typed = keyLabels.value(position);
    return typed.isEmpty() ? position : typed.toUpper();
}

double weakness(double accuracy, std::optional<double> meanMs)
{
    double penalty = 0;
    if (meanMs) {
        const double s = (*meanMs - 150) / 350;
        penalty = s >= 1 ? 0.5 : std::max(s, 0.0) * 0.5;
    }
    return (1 - accuracy) + penalty;
}

Fill fill(int attempts, double w)
{
    if (attempts < 2)
        return {Shade::noData, 0.2};
    if (w >= 1)
        return {Shade::weak, 0.95};
    if (w < 0.12)
        return {Shade::good, 0.55};
    if (w < 0.35)
        return {Shade::middling, 0.7};
    return {Shade::weak, 0.45 * w + 0.5};
}

Fill fill(const PracticeStats &stats, const QString &name)
{
    return fill(stats.attempts(name), weakness(stats.accuracy(name), stats.avgMs(name)));
}

} // namespace fingora::WeaknessMap
