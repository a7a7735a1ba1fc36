#pragma once
// Fixed native-script legends for the keys, by position name: the Korean 2-set layout (with its
// shifted keys), JIS kana input and the standard Zhuyin layout. Each table is built on first use.

#include "model/keymodel/InputScript.h"

#include <QHash>
#include <QString>

namespace fingora::NativeKeyLabels {

using Table = QHash<QString, QString>;

const Table &hangul2Set();
const Table &hangulShift();
const Table &jisKana();
const Table &zhuyin();

// The table of a script: hangul2Set, jisKana or zhuyin.
const Table &labels(InputScript script);

} // namespace fingora::NativeKeyLabels
