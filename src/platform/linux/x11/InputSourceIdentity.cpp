#include "platform/linux/x11/InputSourceIdentity.h"

#include <QStringList>

namespace fingora::InputSourceIdentity {

namespace {

struct Family {
    const char *token; // what the engine name contains
    const char *family; // what the identifier carries
};

// First match wins. Japanese engines type kana through romaji conversion unless the user has
// switched them to kana typing, which they do not report, so they count as romaji typing.
constexpr Family kFamilies[] = {
    {"hangul", "korean"},
    {"mozc", "kotoeri.romajityping"},
    {"anthy", "kotoeri.romajityping"},
    {"kkc", "kotoeri.romajityping"},
    {"skk", "kotoeri.romajityping"},
    {"japanese", "kotoeri.romajityping"},
    {"chewing", "tcim.zhuyin"},
    {"zhuyin", "tcim.zhuyin"},
    {"bopomofo", "tcim.zhuyin"},
    {"cangjie", "tcim.cangjie"},
    {"quick", "tcim.cangjie"},
    {"pinyin", "scim.pinyin"},
    {"shuangpin", "scim.pinyin"},
    {"rime", "scim.rime"},
    {"wubi", "scim.wubi"},
    // Chinese shape and Cantonese tables (IBus "table:..." and Fcitx5 table ids); other tables
    // (LaTeX, IPA, emoji, Thai, ...) type Latin or symbols and are no CJK input method.
    {"wbx", "scim.table"},
    {"wbpy", "scim.table"},
    {"zhengma", "scim.table"},
    {"erbi", "scim.table"},
    {"array30", "scim.table"},
    {"dayi", "scim.table"},
    {"stroke5", "scim.table"},
    {"cantonese", "scim.table"},
    {"cantonhk", "scim.table"},
    {"jyutping", "scim.table"},
    {"dianbaoma", "scim.table"},
};

} // namespace

QString forLayout(const QString &layout, const QString &variant)
{
    const QString lowerLayout = layout.toLower();
    const QString lowerVariant = variant.toLower();
    QString id;
    // The Japanese kana layout types kana straight from the keys.
    if (lowerLayout == u"jp" && lowerVariant.contains(u"kana"))
        id = QStringLiteral("xkb.inputmethod.kanatyping.");
    else
        id = QStringLiteral("xkb.keylayout.");
    id += lowerLayout;
    if (!lowerVariant.isEmpty())
        id += u'.' + lowerVariant;
    return id;
}

std::optional<std::pair<QString, QString>> layoutOfEngine(
    const QString &framework, const QString &engine)
{
    if (framework == u"ibus" && engine.startsWith(u"xkb:")) {
        const QStringList parts = engine.split(u':');
        return std::pair {parts.value(1), parts.value(2)};
    }
    if (framework == u"fcitx5" && engine.startsWith(u"keyboard-")) {
        const QString rest = engine.mid(9);
        const qsizetype dash = rest.indexOf(u'-');
        if (dash < 0)
            return std::pair {rest, QString()};
        return std::pair {rest.left(dash), rest.mid(dash + 1)};
    }
    return std::nullopt;
}

QString forEngine(const QString &framework, const QString &engine)
{
    if (const auto layout = layoutOfEngine(framework, engine))
        return forLayout(layout->first, layout->second);
    const QString lower = engine.toLower();
    QString id = framework + QStringLiteral(".inputmethod.");
    for (const Family &f : kFamilies) {
        if (lower.contains(QLatin1String(f.token))) {
            id += QLatin1String(f.family) + u'.';
            break;
        }
    }
    return id + lower;
}

} // namespace fingora::InputSourceIdentity
