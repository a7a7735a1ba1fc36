#pragma once
// The modifier state stored in each key event (caps lock included, fn not).

#include <cstdint>
#include <functional>
#include <initializer_list>

namespace fingora {

struct KeyModifiers {
    enum Bit : std::uint64_t { shift = 1, control = 2, option = 4, command = 8, capsLock = 16 };

    std::uint64_t rawValue = 0;

    constexpr KeyModifiers() = default;
    constexpr explicit KeyModifiers(std::uint64_t raw) : rawValue(raw) {}
    constexpr KeyModifiers(std::initializer_list<Bit> bits)
    {
        for (Bit b : bits)
            rawValue |= b;
    }
    // From event flags; every other flag (fn, keypad, device bits) is ignored.
    static KeyModifiers fromEventFlags(std::uint64_t flags);

    constexpr bool contains(Bit b) const { return (rawValue & b) != 0; }
    constexpr bool isEmpty() const { return rawValue == 0; }
    constexpr void insert(Bit b) { rawValue |= b; }
    constexpr void remove(Bit b) { rawValue &= ~static_cast<std::uint64_t>(b); }
    constexpr bool operator==(const KeyModifiers &) const = default;
};

} // namespace fingora

template<>
struct std::hash<fingora::KeyModifiers> {
    std::size_t operator()(const fingora::KeyModifiers &m) const noexcept
    {
        return std::hash<std::uint64_t>{}(m.rawValue);
    }
};
