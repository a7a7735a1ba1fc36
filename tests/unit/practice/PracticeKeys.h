#pragma once
// Key presses for the exercise tests, named as the user sees them.

#include "model/keymodel/KeyEvent.h"

#include <QString>

#include <vector>

namespace fingora::testkeys {

// Key codes of the named keys.
enum Code : std::uint16_t {
    kReturn = 36,
    kTab = 48,
    kSpace = 49,
    kBackspace = 51,
    kEscape = 53,
    kShiftL = 56,
    kF5 = 96,
    kKeypadEnter = 76,
    kHome = 115,
    kPageUp = 116,
    kForwardDelete = 117,
    kEnd = 119,
    kLeft = 123,
};

// The press of the key at a position of the built-in layout ("A", "Ø", ",") typing `typed`
// (by default the position name in lower case).
inline KeyEvent at(const QString &position, KeyModifiers mods = {}, QString typed = QString())
{
    std::uint16_t code = 0xFFFF;
    for (const auto &[c, name] : KeyEvent::physicalKeysInRowOrder()) {
        if (name == position)
            code = c;
    }
    if (typed.isNull())
        typed = position.toLower();
    return KeyEvent::make(code, typed, mods, Date {});
}

// A letter or punctuation typed on the built-in layout.
inline KeyEvent ch(char c, KeyModifiers mods = {})
{
    return at(QString(QChar::fromLatin1(c)).toUpper(), mods);
}

inline KeyEvent named(std::uint16_t code, QString chars = QString(), KeyModifiers mods = {})
{
    return KeyEvent::make(code, std::move(chars), mods, Date {});
}

inline KeyEvent space()
{
    return named(kSpace, QStringLiteral(" "));
}
inline KeyEvent backspace()
{
    return named(kBackspace, QStringLiteral("\x08"));
}
inline KeyEvent escape()
{
    return named(kEscape, QStringLiteral("\x1b"));
}
inline KeyEvent returnKey()
{
    return named(kReturn, QStringLiteral("\r"));
}

// Keys that type nothing printable: Home, End, the page keys, forward delete and keypad Enter
// as a desktop reports them, and a key without any name or text.
inline std::vector<KeyEvent> navigationKeys()
{
    return {
        named(kHome, QString(QChar(0xF729))),
        named(kEnd, QString(QChar(0xF72B))),
        named(kPageUp, QString(QChar(0xF72C))),
        named(kForwardDelete, QString(QChar(0x7F))),
        named(kKeypadEnter, QStringLiteral("\x03")),
        named(200),
    };
}

// The press that types a key of a drill: the space bar for "SPACE", else the key at that position
// typing `typed` (by default the position name in lower case).
inline KeyEvent pressFor(const QString &keyName, QString typed = QString())
{
    if (keyName == QLatin1String("SPACE"))
        return space();
    return at(keyName, {}, std::move(typed));
}

// A key other than `expected`, for a wrong press.
inline KeyEvent wrongFor(const QString &expected)
{
    return pressFor(expected == QLatin1String("Q") ? QStringLiteral("Z") : QStringLiteral("Q"));
}

} // namespace fingora::testkeys
