#include "model/keymodel/AppLanguage.h"

#include "model/keymodel/L10n.h"

#include <QLocale>

namespace fingora {

namespace {

struct LanguageInfo {
    const char *raw;
    const char *flag;
    const char *name; // UTF-8; empty for "system", whose name is looked up
};

// Indexed by AppLanguage::Value.
constexpr std::array<LanguageInfo, AppLanguage::caseCount> kLanguages {{
    {"system", "🌐", ""},
    {"en", "🇬🇧", "English"},
    {"nb", "🇳🇴", "Norsk (bokmål)"},
    {"sv", "🇸🇪", "Svenska"},
    {"da", "🇩🇰", "Dansk"},
    {"fi", "🇫🇮", "Suomi"},
    {"de", "🇩🇪", "Deutsch"},
    {"nl", "🇳🇱", "Nederlands"},
    {"fr", "🇫🇷", "Français"},
    {"es", "🇪🇸", "Español"},
    {"it", "🇮🇹", "Italiano"},
    {"pt-BR", "🇧🇷", "Português (Brasil)"},
    {"pl", "🇵🇱", "Polski"},
    {"cs", "🇨🇿", "Čeština"},
    {"ru", "🇷🇺", "Русский"},
    {"uk", "🇺🇦", "Українська"},
    {"tr", "🇹🇷", "Türkçe"},
    {"ja", "🇯🇵", "日本語"},
    {"ko", "🇰🇷", "한국어"},
    {"zh-Hans", "🇨🇳", "简体中文"},
    {"zh-Hant", "🇹🇼", "繁體中文"},
    {"hi", "🇮🇳", "हिन्दी"},
    {"id", "🇮🇩", "Bahasa Indonesia"},
    {"vi", "🇻🇳", "Tiếng Việt"},
}};

const LanguageInfo &info(AppLanguage language)
{
    return kLanguages[language.value()];
}

} // namespace

const std::array<AppLanguage, AppLanguage::caseCount> &AppLanguage::allCases()
{
    static const std::array<AppLanguage, caseCount> cases {{system, en, nb, sv, da, fi, de, nl, fr,
        es, it, ptBR, pl, cs, ru, uk, tr, ja, ko, zhHans, zhHant, hi, id, vi}};
    return cases;
}

std::optional<AppLanguage> AppLanguage::fromRaw(const QString &raw)
{
    for (AppLanguage language : allCases()) {
        if (raw == QLatin1String(info(language).raw))
            return language;
    }
    return std::nullopt;
}

QString AppLanguage::rawValue() const
{
    return QString::fromLatin1(info(*this).raw);
}

QString AppLanguage::flag() const
{
    return QString::fromUtf8(info(*this).flag);
}

QString AppLanguage::displayName() const
{
    if (m_value == system)
        return L10n::shared().string(QStringLiteral("language.system"));
    return QString::fromUtf8(info(*this).name);
}

QString AppLanguage::resolveSystemLanguage(const QStringList &preferred)
{
    for (const QString &tag : preferred) {
        const QString lower = tag.toLower();
        if (lower.startsWith(QLatin1String("zh"))) {
            const bool traditional = lower.contains(QLatin1String("hant"))
                || lower.contains(QLatin1String("-tw")) || lower.contains(QLatin1String("-hk"))
                || lower.contains(QLatin1String("-mo"));
            return traditional ? QStringLiteral("zh-Hant") : QStringLiteral("zh-Hans");
        }
        if (lower.startsWith(QLatin1String("nb")) || lower.startsWith(QLatin1String("no"))
            || lower.startsWith(QLatin1String("nn")))
            return QStringLiteral("nb");
        if (lower.startsWith(QLatin1String("pt")))
            return QStringLiteral("pt-BR");
        // An underscore tag (de_DE) has no "-", so the whole tag is compared and misses.
        const QString base = lower.section(QLatin1Char('-'), 0, 0);
        for (AppLanguage language : allCases()) {
            if (language == system)
                continue;
            const QString code = language.rawValue();
            if (code.toLower() == base)
                return code;
        }
    }
    return QStringLiteral("en");
}

QString AppLanguage::resolveSystemLanguage()
{
    return resolveSystemLanguage(systemPreferredLanguages());
}

QStringList AppLanguage::systemPreferredLanguages()
{
    return QLocale::system().uiLanguages();
}

} // namespace fingora
