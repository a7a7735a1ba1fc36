#pragma once
// The set of modifiers held right now; keys every shortcut and gesture table. Caps lock is never
// part of it.

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace fingora {

struct ActiveModifiers {
    enum Bit : std::uint64_t { shift = 1, control = 2, option = 4, command = 8, fn = 16 };

    std::uint64_t rawValue = 0;

    constexpr ActiveModifiers() = default;
    constexpr explicit ActiveModifiers(std::uint64_t raw) : rawValue(raw) {}
    constexpr ActiveModifiers(std::initializer_list<Bit> bits)
    {
        for (Bit b : bits)
            rawValue |= b;
    }
    // From event flags: shift, control, option, command and secondary fn.
    static ActiveModifiers fromEventFlags(std::uint64_t flags);

    constexpr bool contains(Bit b) const { return (rawValue & b) != 0; }
    constexpr bool isEmpty() const { return rawValue == 0; }
    constexpr void insert(Bit b) { rawValue |= b; }
    constexpr void remove(Bit b) { rawValue &= ~static_cast<std::uint64_t>(b); }
    constexpr ActiveModifiers operator|(ActiveModifiers o) const { return ActiveModifiers(rawValue | o.rawValue); }
    constexpr ActiveModifiers operator&(ActiveModifiers o) const { return ActiveModifiers(rawValue & o.rawValue); }
    constexpr bool operator==(const ActiveModifiers &) const = default;
    constexpr auto operator<=>(const ActiveModifiers &) const = default;

    // The glyphs joined without separator, always in the order ⌃ ⌥ ⇧ ⌘ fn.
    QString description() const;
};

} // namespace fingora

template<>
struct std::hash<fingora::ActiveModifiers> {
    std::size_t operator()(const fingora::ActiveModifiers &m) const noexcept
    {
        return std::hash<std::uint64_t>{}(m.rawValue);
    }
};
