#include "model/keymodel/PluralRules.h"

#include <QSet>

namespace fingora::PluralRules {

QString category(const QString &languageCode, qint64 n)
{
    const QString lang = languageCode.section(QLatin1Char('-'), 0, 0).toLower();
    const qint64 i = n < 0 ? -n : n;
    const qint64 mod10 = i % 10;
    const qint64 mod100 = i % 100;
    static const QSet<QString> noPlural {QStringLiteral("ja"), QStringLiteral("ko"),
        QStringLiteral("zh"), QStringLiteral("vi"), QStringLiteral("id")};
    if (noPlural.contains(lang))
        return QStringLiteral("other");
    // 0 and 1 are both singular.
    if (lang == QLatin1String("fr") || lang == QLatin1String("pt") || lang == QLatin1String("hi"))
        return i <= 1 ? QStringLiteral("one") : QStringLiteral("other");
    if (lang == QLatin1String("ru") || lang == QLatin1String("uk")) {
        if (mod10 == 1 && mod100 != 11)
            return QStringLiteral("one");
        if (mod10 >= 2 && mod10 <= 4 && (mod100 < 12 || mod100 > 14))
            return QStringLiteral("few");
        return QStringLiteral("many");
    }
    if (lang == QLatin1String("pl")) {
        if (i == 1)
            return QStringLiteral("one");
        if (mod10 >= 2 && mod10 <= 4 && (mod100 < 12 || mod100 > 14))
            return QStringLiteral("few");
        return QStringLiteral("many");
    }
    if (lang == QLatin1String("cs")) {
        if (i == 1)
            return QStringLiteral("one");
        return i >= 2 && i <= 4 ? QStringLiteral("few") : QStringLiteral("other");
    }
    return i == 1 ? QStringLiteral("one") : QStringLiteral("other");
}

} // namespace fingora::PluralRules
