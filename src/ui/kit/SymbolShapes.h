#pragma once
// Outlines of the symbols the installed icon themes do not have (grades, exercises, badges and
// the practice screens' small marks), drawn in a 24 × 24 box and filled in one colour like the
// themes' symbolic icons.

#include <QPainterPath>
#include <QString>

#include <optional>

namespace fingora::SymbolShapes {

// The outline of the symbol in a 24 × 24 box, or none for a name without one.
std::optional<QPainterPath> path(const QString &symbolName);
bool has(const QString &symbolName);

} // namespace fingora::SymbolShapes
