#pragma once
// What the input backend delivers to the key listener, in the listener's own terms: macOS
// virtual key codes, event flags with device bits, typed characters, auto-repeat, mouse buttons
// and positions in "AX" coordinates (top-left origin, y down).

#include <QPointF>
#include <QString>

#include <cstdint>

namespace fingora {

namespace EventFlags {
// Modifier masks of the event flags word.
inline constexpr std::uint64_t alphaShift = 0x10000;
inline constexpr std::uint64_t shift = 0x20000;
inline constexpr std::uint64_t control = 0x40000;
inline constexpr std::uint64_t alternate = 0x80000;
inline constexpr std::uint64_t command = 0x100000;
inline constexpr std::uint64_t numericPad = 0x200000;
inline constexpr std::uint64_t help = 0x400000;
inline constexpr std::uint64_t secondaryFn = 0x800000;
// Device-dependent bits: which side of a modifier is down.
inline constexpr std::uint64_t deviceLeftControl = 0x0001;
inline constexpr std::uint64_t deviceLeftShift = 0x0002;
inline constexpr std::uint64_t deviceRightShift = 0x0004;
inline constexpr std::uint64_t deviceLeftCommand = 0x0008;
inline constexpr std::uint64_t deviceRightCommand = 0x0010;
inline constexpr std::uint64_t deviceLeftAlternate = 0x0020;
inline constexpr std::uint64_t deviceRightAlternate = 0x0040;
inline constexpr std::uint64_t deviceRightControl = 0x2000;
} // namespace EventFlags

enum class RawEventType {
    KeyDown,
    KeyUp,
    FlagsChanged, // a modifier key went down or up; `flags` holds the new state
    MouseDown,
    MouseUp,
    MouseDragged,
    SourceLost, // the backend lost its connection (the listener's watchdog restarts it)
};

enum class MouseButton { None, Left, Right, Other };

struct RawInputEvent {
    RawEventType type = RawEventType::KeyDown;
    std::int64_t keyCode
        = 0; // wider than 16 bits on purpose: the listener rejects out-of-range codes
    std::uint64_t flags = 0;
    QString characters; // the full text the key typed (the listener cuts it)
    bool isAutorepeat = false;
    MouseButton button = MouseButton::None;
    QPointF location; // AX, in points
    std::int32_t targetPid = 0; // mouse down: the process of the window under the pointer; 0 none
    double timestamp = 0; // seconds on the backend's steady clock, stamped on receipt
    bool synthetic = false; // from the server's test device (XTEST) rather than hardware
    bool ownSynthetic = false; // typed by this program itself (announced to the source first)
};

} // namespace fingora
