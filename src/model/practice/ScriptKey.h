#pragma once
// The script key: the suffix of every per-script saved practice value and the script of each
// session record, derived from the input script and the Latin flavour of CJK content.

#include "model/keymodel/InputScript.h"
#include "model/practice/CJKLatinFlavor.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace fingora::ScriptKey {

// hangul "hangul", kana "kana", zhuyin "zhuyin"; on a Latin keyboard "pinyin", "romaji" or
// "latin" by flavour.
QString of(std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor);
// The six keys in the order resets walk them.
const QStringList &all();

} // namespace fingora::ScriptKey
