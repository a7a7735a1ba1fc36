#pragma once
// Looks up every user-visible text by its dotted text key: in the chosen interface language,
// then in English, then the key itself, so a missing translation never shows an empty label.
// One shared instance serves the whole program (main thread only); it takes its surroundings
// (the string-table folder, the desktop's preferred languages, the settings store) so the
// program and the tests can each install their own.

#include "model/keymodel/AppLanguage.h"
#include "model/keymodel/CheckedFormat.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace fingora {

class SettingsStore;

struct L10nEnvironment {
    // The "Locales" folder holding one "<code>.lproj" folder per language; empty when there is
    // none, and then every lookup gives back the key.
    QString localesDirectory = defaultLocalesDirectory();
    // The desktop's preferred languages, most preferred first, as hyphenated tags.
    std::function<QStringList()> preferredLanguages = &AppLanguage::systemPreferredLanguages;
    // Where the chosen language is stored under "appLanguage"; read once, at creation. None
    // reads as no stored choice.
    const SettingsStore *store = nullptr;

    // The "Locales" folder among the program's resources, or empty.
    static QString defaultLocalesDirectory();
};

class L10n {
public:
    // The shared instance; created on first use with the default surroundings unless one was
    // installed. Do not keep the reference across an install.
    static L10n &shared();
    // Replaces the shared instance (the program at start-up, tests); gives back the previous
    // one, which may be null.
    static std::unique_ptr<L10n> installShared(std::unique_ptr<L10n> instance);
    // A new instance that has read the stored language and applied it.
    static std::unique_ptr<L10n> create(L10nEnvironment environment);

    L10n(const L10n &) = delete;
    L10n &operator=(const L10n &) = delete;

    // The text of `key` in the language in effect, else in English, else `key` itself.
    QString string(const QString &key) const;
    // The text of `key` used as a format and filled with `args`: the language in effect when
    // its placeholders fit the arguments, else English, else the key followed by the arguments.
    QString format(const QString &key, const QList<FormatArg> &args) const;
    // The text of `key` for the number `n`: its plural form for `n` in the language in effect
    // ("<key>.one", "<key>.few", ...) where the table has one, else the key's general text; the
    // same in English where the language has no text for the key.
    QString plural(const QString &key, qint64 n) const;
    // The same from the shared instance, for a key written in the code.
    static QString text(const char *key) { return shared().string(QString::fromLatin1(key)); }
    // Switches the language; views pick the new texts up when they next draw.
    void apply(AppLanguage language);
    // The language code in effect: never "system".
    const QString &effectiveCode() const { return m_effectiveCode; }
    // Whether a string table for the language in effect was found.
    bool hasPrimary() const { return m_primary.has_value(); }
    // Whether English stands behind it (not when English itself is in effect).
    bool hasFallback() const { return m_fallback.has_value(); }
    const QString &localesDirectory() const { return m_localesDirectory; }

private:
    using Table = QHash<QString, QString>;

    explicit L10n(L10nEnvironment environment);
    std::optional<Table> table(const QString &code) const;

    QString m_localesDirectory;
    std::function<QStringList()> m_preferredLanguages;
    std::optional<Table> m_primary;
    std::optional<Table> m_fallback;
    QString m_effectiveCode = QStringLiteral("en");
};

} // namespace fingora
