#pragma once
// The plural category of a whole number in a language, as the Unicode CLDR names them ("one",
// "few", "many", "other"), for the interface's languages; an unknown language reads "other"
// except for 1. A text key with plural forms keeps its general text under its own name and the
// forms that differ under "<key>.<category>".

#include <QString>

namespace fingora::PluralRules {

QString category(const QString &languageCode, qint64 n);

} // namespace fingora::PluralRules
