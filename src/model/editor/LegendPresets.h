#pragma once
// The legend tabs of the keyboard editor and their ready-made legends, and the rules that pick a
// tab for a legend and clean a typed legend text.

#include "model/keymodel/KeyLegend.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace fingora {

enum class LegendTab { standard, logo, icon, emoji, text, image };

namespace LegendTabs {

inline constexpr std::array<LegendTab, 6> allCases = {LegendTab::standard, LegendTab::logo,
    LegendTab::icon, LegendTab::emoji, LegendTab::text, LegendTab::image};

// "standard", "logo", ...
QString rawValue(LegendTab tab);
std::optional<LegendTab> fromRaw(const QString &raw);
// "kbedit.symbol.<raw value>".
QString titleKey(LegendTab tab);
// The tab that shows a key's legend: none gives standard; a text with an emoji gives emoji.
LegendTab forLegend(const std::optional<KeyLegend> &legend);

} // namespace LegendTabs

namespace LegendPresets {

// Symbol names, in display order.
const QStringList &icons();
// Emoji, some with the variation selector U+FE0F, which is part of the stored value.
const QStringList &emoji();
const QStringList &texts();

// Whether the text holds a character shown as an emoji by default, or the emoji variation
// selector.
bool containsEmoji(const QString &text);

// The legend text kept from what the user typed: trimmed, then its first 8 user-perceived
// characters; none when nothing is left.
std::optional<QString> cleanTypedText(const QString &typed);

} // namespace LegendPresets

} // namespace fingora
