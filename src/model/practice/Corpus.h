#pragma once
// The word lists shipped as resources ("Corpora/<id>.txt"), read once per process and cached.
// Only the six known ids are ever looked up: an id names a file.

#include <QString>
#include <QStringList>

#include <optional>

namespace fingora::Corpus {

// "en", "nb", "ko", "ja-kana", "ja-romaji", "zh-hanzi".
const QStringList &ids();
// The file of a list; none for an unknown id or a missing file.
std::optional<QString> url(const QString &id);
// The entries of a file's text: cut at line feeds and carriage returns, trimmed, without empty
// and "#" comment lines.
QStringList parse(const QString &text);
// A list read afresh; missing or not UTF-8 gives an empty list.
QStringList load(const QString &id);
// The cached list; the first lookup of an id stores its result, an empty one included.
QStringList lines(const QString &id);
// Forgets every cached list (tests that install their own lists).
void resetCache();
// Rises with every reset, so what was made from the lists can be made again.
int generation();

} // namespace fingora::Corpus
