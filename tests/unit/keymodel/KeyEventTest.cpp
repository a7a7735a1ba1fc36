#include "model/keymodel/ActiveModifiers.h"
#include "model/keymodel/KeyEvent.h"
#include "platform/ports/RawInputEvent.h"

#include <gtest/gtest.h>

#include <set>

using namespace fingora;

namespace key_event_test {

namespace {
KeyEvent press(std::uint16_t code, const QString &chars)
{
    return KeyEvent::make(code, chars, {}, Date{});
}
} // namespace

TEST(KeyEvent, Names)
{
    struct Case {
        std::uint16_t code;
        const char *chars;
        const char *normalized, *display, *physical;
    };
    const Case cases[] = {
        {0, "a", "A", "A", "A"},
        {0, "ф", "Ф", "Ф", "A"},             // Russian layout: the position name stays
        {76, "\x03", "\x03", "\x03", "\x03"}, // keypad Enter is not Return
        {76, "\r", "\r", "\r", "\r"},
        {36, "\r", "RETURN", "↵", "RETURN"},
        {56, "", "SHIFT_L", "⇧", "SHIFT_L"},
        {61, "", "OPTION_R", "⌥", "OPTION_R"},
        {63, "", "FN", "fn", "FN"},
        {122, "", "F1", "F1", "F1"},
        {103, "", "F11", "F11", "F11"},
        {102, "", "EISU", "英数", "EISU"},
        {104, "", "KANA", "かな", "KANA"},
        {126, "", "UP", "↑", "UP"},
        {53, "\x1b", "ESCAPE", "esc", "ESCAPE"},
        {105, "", "UNKNOWN", "?", "UNKNOWN"},   // F13: in neither table
        {18, "!", "!", "!", "1"},                // shifted digit
        {33, "å", "Å", "Å", "Å"},
        {27, "ß", "SS", "SS", "+"},              // full upper-case mapping
        {41, ";", ";", ";", "Ø"},
        {93, "¥", "¥", "¥", "¥"},
        {94, "_", "_", "_", "_"},
        {117, "\x7f", "\x7f", "\x7f", "\x7f"},   // forward delete names by its text
    };
    for (const auto &c : cases) {
        const KeyEvent e = press(c.code, QString::fromUtf8(c.chars));
        EXPECT_EQ(e.normalizedKey(), QString::fromUtf8(c.normalized)) << c.code << " " << c.chars;
        EXPECT_EQ(e.displayName(), QString::fromUtf8(c.display)) << c.code << " " << c.chars;
        EXPECT_EQ(e.physicalKey(), QString::fromUtf8(c.physical)) << c.code << " " << c.chars;
    }
}

TEST(KeyEvent, PhysicalTableHasFiftyDistinctPositionsInRowOrder)
{
    const auto &pairs = KeyEvent::physicalKeysInRowOrder();
    ASSERT_EQ(pairs.size(), 50u);
    std::set<std::uint16_t> codes;
    std::set<QString> names;
    for (const auto &[code, name] : pairs) {
        codes.insert(code);
        names.insert(name);
        EXPECT_EQ(KeyEvent::physicalName(code), name);
    }
    EXPECT_EQ(codes.size(), 50u);
    EXPECT_EQ(names.size(), 50u);
    EXPECT_EQ(pairs.front().second, QStringLiteral("1"));
    EXPECT_EQ(pairs[24].second, QStringLiteral("A"));
    EXPECT_FALSE(KeyEvent::physicalName(36));
}

TEST(KeyEvent, EqualityIsIdentity)
{
    const KeyEvent a = KeyEvent::make(0, QStringLiteral("a"), {}, Date{});
    const KeyEvent b = KeyEvent::make(0, QStringLiteral("a"), {}, Date{});
    EXPECT_NE(a, b);
    KeyEvent copy = a;
    copy.isAutorepeat = true;
    EXPECT_EQ(copy, a);
}

TEST(Modifiers, FromEventFlags)
{
    using namespace EventFlags;
    struct Case {
        std::uint64_t flags;
        std::uint64_t keyModifiers, activeModifiers;
    };
    const Case cases[] = {
        {shift | command, 9, 9},
        {shift | command | alphaShift, 25, 9},          // caps lock is never held
        {control | alternate | command, 14, 14},
        {secondaryFn | numericPad | help, 0, 16},      // fn only in the held set
        {deviceLeftShift | deviceRightCommand, 0, 0},  // device bits alone mean nothing
        {0, 0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(KeyModifiers::fromEventFlags(c.flags).rawValue, c.keyModifiers) << std::hex << c.flags;
        EXPECT_EQ(ActiveModifiers::fromEventFlags(c.flags).rawValue, c.activeModifiers) << std::hex << c.flags;
    }
    EXPECT_EQ((KeyModifiers{KeyModifiers::command, KeyModifiers::shift}).rawValue, 9u);
    EXPECT_EQ(KeyModifiers(0xFFFF).rawValue, 0xFFFFu) << "any raw value is kept";
}

TEST(Modifiers, DescriptionGlyphOrder)
{
    using M = ActiveModifiers;
    const std::pair<M, const char *> cases[] = {
        {M{}, ""},
        {M{M::control, M::option, M::command}, "⌃⌥⌘"},
        {M{M::command, M::shift}, "⇧⌘"},
        {M(31), "⌃⌥⇧⌘fn"},
        {M{M::fn, M::control}, "⌃fn"},
    };
    for (const auto &[mods, text] : cases)
        EXPECT_EQ(mods.description(), QString::fromUtf8(text)) << mods.rawValue;
}

} // namespace key_event_test
