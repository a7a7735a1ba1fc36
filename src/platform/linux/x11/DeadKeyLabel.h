#pragma once
// The label of a dead key. A dead key types nothing on its own (it waits for the next key), so
// its legend is the accent it adds: the spacing form where Unicode has one, otherwise the
// combining mark on a dotted circle.

#include <QString>

#include <cstdint>
#include <optional>

namespace fingora {

// The label of a dead-key keysym; none for every other keysym.
std::optional<QString> deadKeyLabel(std::uint32_t keysym);

} // namespace fingora
