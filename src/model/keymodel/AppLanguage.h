#pragma once
// The interface languages the user can choose: "system" (follow the desktop) or one of 23 fixed
// languages, each with the flag and native name the language picker shows.

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

namespace fingora {

class AppLanguage {
public:
    enum Value : unsigned char {
        system,
        en,
        nb,
        sv,
        da,
        fi,
        de,
        nl,
        fr,
        es,
        it,
        ptBR,
        pl,
        cs,
        ru,
        uk,
        tr,
        ja,
        ko,
        zhHans,
        zhHant,
        hi,
        id,
        vi,
    };
    static constexpr std::size_t caseCount = 24;

    constexpr AppLanguage(Value value)
        : m_value(value)
    { }
    constexpr operator Value() const { return m_value; }
    constexpr Value value() const { return m_value; }

    // Every case, in the picker's order ("system" first).
    static const std::array<AppLanguage, caseCount> &allCases();
    // The case whose raw value is `raw` exactly, or none.
    static std::optional<AppLanguage> fromRaw(const QString &raw);

    // The stored form: "system", "en", ..., "pt-BR", "zh-Hans", "zh-Hant", ...
    QString rawValue() const;
    QString flag() const;
    // The language's own name; for "system" the localised text of "language.system".
    QString displayName() const;

    // The language code used for "system": the first of `preferred` (hyphenated tags, most
    // preferred first) that maps onto a supported code, otherwise "en".
    static QString resolveSystemLanguage(const QStringList &preferred);
    // The same over the desktop's preferred languages.
    static QString resolveSystemLanguage();
    // The desktop's preferred languages, most preferred first.
    static QStringList systemPreferredLanguages();

private:
    Value m_value;
};

inline std::size_t qHash(AppLanguage language, std::size_t seed = 0) noexcept
{
    return static_cast<std::size_t>(language.value()) ^ seed;
}

} // namespace fingora

template<> struct std::hash<fingora::AppLanguage> {
    std::size_t operator()(fingora::AppLanguage language) const noexcept
    {
        return std::hash<int>()(language.value());
    }
};
