#include "model/practice/ScriptKey.h"

namespace fingora::ScriptKey {

QString of(std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor)
{
    if (script) {
        switch (*script) {
        case InputScript::hangul:
            return QStringLiteral("hangul");
        case InputScript::kana:
            return QStringLiteral("kana");
        case InputScript::zhuyin:
            return QStringLiteral("zhuyin");
        }
    }
    if (flavor == CJKLatinFlavor::pinyin)
        return QStringLiteral("pinyin");
    if (flavor == CJKLatinFlavor::romaji)
        return QStringLiteral("romaji");
    return QStringLiteral("latin");
}

const QStringList &all()
{
    static const QStringList keys
        = {QStringLiteral("latin"), QStringLiteral("romaji"), QStringLiteral("pinyin"),
            QStringLiteral("hangul"), QStringLiteral("kana"), QStringLiteral("zhuyin")};
    return keys;
}

} // namespace fingora::ScriptKey
