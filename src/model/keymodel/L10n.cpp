#include "model/keymodel/L10n.h"

#include "model/keymodel/PluralRules.h"
#include "model/keymodel/StringsFile.h"
#include "platform/ports/SettingsStore.h"
#include "runtime/Resources.h"

#include <QFileInfo>

namespace fingora {

namespace {

std::unique_ptr<L10n> &sharedSlot()
{
    static std::unique_ptr<L10n> instance;
    return instance;
}

// A table lookup answers this when it has no text for the key; a text that is exactly this
// one character counts as missing too.
const QChar kSentinel(0x0001);

} // namespace

QString L10nEnvironment::defaultLocalesDirectory()
{
    const QString found = Resources::locate(QStringLiteral("Locales"));
    return QFileInfo(found).isDir() ? found : QString();
}

L10n &L10n::shared()
{
    std::unique_ptr<L10n> &slot = sharedSlot();
    if (!slot)
        slot = create(L10nEnvironment {});
    return *slot;
}

std::unique_ptr<L10n> L10n::installShared(std::unique_ptr<L10n> instance)
{
    std::unique_ptr<L10n> previous = std::move(sharedSlot());
    sharedSlot() = std::move(instance);
    return previous;
}

std::unique_ptr<L10n> L10n::create(L10nEnvironment environment)
{
    const SettingsStore *store = environment.store;
    std::unique_ptr<L10n> l10n(new L10n(std::move(environment)));
    const QString stored
        = (store ? store->stringValue(QStringLiteral("appLanguage")) : std::nullopt)
              .value_or(QStringLiteral("system"));
    l10n->apply(AppLanguage::fromRaw(stored).value_or(AppLanguage::system));
    return l10n;
}

L10n::L10n(L10nEnvironment environment)
    : m_localesDirectory(std::move(environment.localesDirectory))
    , m_preferredLanguages(std::move(environment.preferredLanguages))
{ }

void L10n::apply(AppLanguage language)
{
    QString code;
    if (language == AppLanguage::system)
        code = AppLanguage::resolveSystemLanguage(
            m_preferredLanguages ? m_preferredLanguages() : QStringList());
    else
        code = language.rawValue();
    m_effectiveCode = code;
    m_primary = table(code);
    m_fallback = code == QLatin1String("en") ? std::nullopt : table(QStringLiteral("en"));
}

std::optional<L10n::Table> L10n::table(const QString &code) const
{
    if (m_localesDirectory.isEmpty())
        return std::nullopt;
    const QString folder = m_localesDirectory + QLatin1Char('/') + code + QStringLiteral(".lproj");
    if (!QFileInfo(folder).isDir())
        return std::nullopt;
    // A language folder without a table answers nothing, so lookups pass on to English.
    const QString file = folder + QStringLiteral("/Localizable.strings");
    if (!QFileInfo::exists(file))
        return Table();
    return StringsFile::read(file).entries();
}

QString L10n::string(const QString &key) const
{
    for (const std::optional<Table> *table : {&m_primary, &m_fallback}) {
        if (!table->has_value())
            continue;
        const auto found = (*table)->constFind(key);
        if (found != (*table)->constEnd() && *found != kSentinel)
            return *found;
    }
    return key;
}

QString L10n::plural(const QString &key, qint64 n) const
{
    const std::pair<const std::optional<Table> *, QString> tables[]
        = {{&m_primary, m_effectiveCode}, {&m_fallback, QStringLiteral("en")}};
    for (const auto &[table, code] : tables) {
        if (!table->has_value())
            continue;
        for (const QString &name : {key + QLatin1Char('.') + PluralRules::category(code, n), key}) {
            const auto found = (*table)->constFind(name);
            if (found != (*table)->constEnd() && *found != kSentinel)
                return *found;
        }
    }
    return key;
}

QString L10n::format(const QString &key, const QList<FormatArg> &args) const
{
    for (const std::optional<Table> *table : {&m_primary, &m_fallback}) {
        if (!table->has_value())
            continue;
        const auto found = (*table)->constFind(key);
        if (found == (*table)->constEnd() || *found == kSentinel)
            continue;
        if (auto filled = CheckedFormat::fill(*found, args))
            return *filled;
    }
    // No entry fits: the key and the arguments, so something readable still shows.
    QStringList parts {key};
    for (const FormatArg &a : args) {
        switch (a.kind()) {
        case FormatArg::Kind::text:
            parts << a.text();
            break;
        case FormatArg::Kind::integer:
            parts << QString::number(a.integer());
            break;
        case FormatArg::Kind::real:
            parts << QString::number(a.real());
            break;
        }
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace fingora
