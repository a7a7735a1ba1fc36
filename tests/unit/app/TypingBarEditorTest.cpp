#include "model/app/TypingBarEditor.h"
#include "platform/fake/FakeClipboard.h"

#include <gtest/gtest.h>

#include <QHash>

#include <optional>
#include <vector>

using namespace fingora;

namespace typing_bar_editor_test {

namespace {

using M = KeyModifiers;

// A named key by its key code, or a character key typing `chars`.
KeyEvent press(const QString &key, KeyModifiers mods = {}, QString chars = {})
{
    static const QHash<QString, std::uint16_t> codes {{"RETURN", 36}, {"TAB", 48}, {"SPACE", 49},
        {"BACKSPACE", 51}, {"ESCAPE", 53}, {"SHIFT_L", 56}, {"CAPSLOCK", 57}, {"FN", 63},
        {"F1", 122}, {"LEFT", 123}, {"RIGHT", 124}, {"DOWN", 125}, {"UP", 126},
        {"KEYPAD_ENTER", 76}, {"HOME", 115}, {"DELETE", 117}, {"END", 119}};
    if (auto it = codes.constFind(key); it != codes.cend())
        return KeyEvent::make(*it, chars, mods, Date {});
    // Character keys: the code of the A key; the name comes from the characters.
    return KeyEvent::make(0, chars.isEmpty() ? key.toLower() : chars, mods, Date {});
}
KeyEvent type(const QString &text, KeyModifiers mods = {})
{
    return KeyEvent::make(0, text, mods, Date {});
}

struct Case {
    const char *name;
    QString start;
    std::vector<KeyEvent> presses;
    std::optional<QString> clipboard;
    QString text;
    int selection;
    bool allSelected;
};

std::vector<KeyEvent> repeat(const KeyEvent &e, int n)
{
    std::vector<KeyEvent> v;
    for (int i = 0; i < n; ++i)
        v.push_back(e);
    return v;
}

} // namespace

TEST(TypingBarEditor, EditsFollowTheTextFieldChords)
{
    const QString family = QStringLiteral("👨‍👩‍👧");
    const QString eAcute = QStringLiteral("e\u0301");
    const QString a199 = QString(199, u'a');
    QString emoji199;
    for (int i = 0; i < 199; ++i)
        emoji199 += QStringLiteral("😀");

    const Case cases[] = {
        {"letters append", "", {type("h"), type("i")}, {}, "hi", 0, false},
        {"typing past 200 keeps the last 200", a199, {type("b"), type("c")}, {},
            QString(198, u'a') + "bc", 0, false},
        {"paste of 300 keeps the last 200", "xy", {press("V", {M::control})},
            QString(150, u'p') + QString(150, u'q'), QString(50, u'p') + QString(150, u'q'), 0,
            false},
        {"paste without text changes nothing", "ab", {press("V", {M::control})}, std::nullopt, "ab",
            0, false},
        {"Control-V delivered as a control character pastes", "a",
            {press("V", {M::control}, QStringLiteral("\x16"))}, QStringLiteral("bc"), "abc", 0,
            false},
        {"select all then a letter replaces everything", "hello",
            {press("A", {M::control}), type("x")}, {}, "x", 0, false},
        {"select all then Backspace empties", "hello",
            {press("A", {M::control}), press("BACKSPACE")}, {}, "", 0, false},
        {"select all marks every character", "héllo", {press("A", {M::control})}, {}, "héllo", 5,
            true},
        {"three Shift-Left select three", "abcde", repeat(press("LEFT", {M::shift}), 3), {},
            "abcde", 3, false},
        {"typing over a partial selection", "abcde",
            {press("LEFT", {M::shift}), press("LEFT", {M::shift}), press("LEFT", {M::shift}),
                type("x")},
            {}, "abx", 0, false},
        {"Shift-Left on empty text", "", {press("LEFT", {M::shift})}, {}, "", 0, false},
        {"Shift-Up selects all, Shift-Right one less", "abc",
            {press("UP", {M::shift}), press("RIGHT", {M::shift})}, {}, "abc", 2, false},
        {"Shift-Up alone sets all-selected", "abc", {press("UP", {M::shift})}, {}, "abc", 3, true},
        {"Control-Shift-Left selects the last word", "foo bar",
            {press("LEFT", {M::shift, M::control})}, {}, "foo bar", 3, false},
        {"Control-Shift-Left twice reaches over the space to the word before", "foo bar",
            repeat(press("LEFT", {M::shift, M::control}), 2), {}, "foo bar", 7, true},
        {"Alt-Shift-Left selects one character", "foo bar", {press("LEFT", {M::shift, M::option})},
            {}, "foo bar", 1, false},
        {"Control-Shift-Right gives the selection back", "foo bar",
            {press("LEFT", {M::shift, M::control}), press("RIGHT", {M::shift, M::control})}, {},
            "foo bar", 0, false},
        {"Shift-Home selects to the line start", "ab\ncd", {press("HOME", {M::shift})}, {},
            "ab\ncd", 2, false},
        {"Shift-Home stops at an adjacent line break", "ab\n", {press("HOME", {M::shift})}, {},
            "ab\n", 0, false},
        {"Control-Shift-Home selects the whole text", "ab\ncd",
            {press("HOME", {M::shift, M::control})}, {}, "ab\ncd", 5, true},
        {"Shift-End gives the selection back", "abc",
            {press("LEFT", {M::shift}), press("LEFT", {M::shift}), press("END", {M::shift})}, {},
            "abc", 0, false},
        {"Home without Shift only drops the selection", "abc",
            {press("LEFT", {M::shift}), press("HOME"), type("x")}, {}, "abcx", 0, false},
        {"Control-X with nothing selected empties", "abc", {press("X", {M::control})}, {}, "", 0,
            false},
        {"Control-X removes the selection", "abcd",
            {press("LEFT", {M::shift}), press("X", {M::control})}, {}, "abc", 0, false},
        {"Control-Z starts over", "abc", {press("Z", {M::control})}, {}, "", 0, false},
        {"Backspace removes one character", "abc", {press("BACKSPACE")}, {}, "ab", 0, false},
        {"Backspace removes a combined letter whole", "a" + eAcute, {press("BACKSPACE")}, {}, "a",
            0, false},
        {"Backspace removes a joined emoji whole", "a" + family, {press("BACKSPACE")}, {}, "a", 0,
            false},
        {"Backspace on empty text", "", {press("BACKSPACE")}, {}, "", 0, false},
        {"Backspace removes a selection", "abcd",
            {press("LEFT", {M::shift}), press("LEFT", {M::shift}), press("BACKSPACE")}, {}, "ab", 0,
            false},
        {"Alt-Backspace removes one character", "hello world", {press("BACKSPACE", {M::option})},
            {}, "hello worl", 0, false},
        {"Control-Backspace over trailing spaces removes the word before them", "hello   ",
            {press("BACKSPACE", {M::control})}, {}, "", 0, false},
        {"Control-Backspace after a line break changes nothing", "ab\n",
            {press("BACKSPACE", {M::control})}, {}, "ab\n", 0, false},
        {"Control-Backspace removes the last word, as Linux fields do", "hello world",
            {press("BACKSPACE", {M::control})}, {}, "hello ", 0, false},
        {"Control-Shift-Backspace removes the last line only", "line one\nline two",
            {press("BACKSPACE", {M::control, M::shift})}, {}, "line one\n", 0, false},
        {"Control-Shift-Backspace on one line empties", "one line",
            {press("BACKSPACE", {M::control, M::shift})}, {}, "", 0, false},
        {"Tab inserts four spaces", "a", {press("TAB", {}, "\t")}, {}, "a    ", 0, false},
        {"Space inserts one space", "a", {press("SPACE", {}, " ")}, {}, "a ", 0, false},
        {"Return empties even with a selection", "abc",
            {press("LEFT", {M::shift}), press("RETURN", {}, "\r")}, {}, "", 0, false},
        {"Escape empties", "abc", {press("ESCAPE", {}, "\x1b")}, {}, "", 0, false},
        {"keypad Enter counts as Return", "abc", {press("KEYPAD_ENTER", {}, "\x03")}, {}, "", 0,
            false},
        {"modifier, Caps Lock, fn and F1 alone type nothing", "abc",
            {press("SHIFT_L", {M::shift}), press("CAPSLOCK"), press("FN"),
                press("F1", {}, "\uF704")},
            {}, "abc", 0, false},
        {"an arrow without Shift only drops the selection", "abc",
            {press("LEFT", {M::shift}), press("LEFT", {}, "\uF702")}, {}, "abc", 0, false},
        {"a function key's private character is not inserted", "abc",
            {press("HOME", {}, "\uF729"), press("DELETE", {}, "\x7f")}, {}, "abc", 0, false},
        {"a control character is not inserted", "abc", {type("\x01")}, {}, "abc", 0, false},
        {"a Super chord types nothing", "abc", {type("e", {M::command})}, {}, "abc", 0, false},
        {"the 200 limit counts characters, not code units", emoji199, {type("😀"), type(family)}, {},
            emoji199.mid(2) + "😀" + family, 0, false},
        {"an over-long paste over a full selection keeps the last 200", "abc",
            {press("UP", {M::shift}), press("V", {M::control})}, QString(250, u'z'),
            QString(200, u'z'), 0, false},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Published<QString> text(c.start);
        FakeClipboard clipboard;
        clipboard.contents = c.clipboard;
        TypingBarEditor editor(text, clipboard);
        for (const KeyEvent &e : c.presses)
            editor.apply(e);
        EXPECT_EQ(text(), c.text);
        EXPECT_EQ(editor.selectionLength(), c.selection);
        EXPECT_EQ(editor.allSelected(), c.allSelected);
    }
}

TEST(TypingBarEditor, AnUnchangedTextIsNotReassigned)
{
    Published<QString> text(QStringLiteral("ab\n"));
    FakeClipboard clipboard;
    TypingBarEditor editor(text, clipboard);
    int assignments = 0;
    auto sub = text.subscribe([&](const QString &) { ++assignments; });
    editor.apply(press("LEFT", {M::shift}));
    editor.apply(press("SHIFT_L", {M::shift}));
    editor.apply(press("F1", {}, "\uF704"));
    EXPECT_EQ(assignments, 0);
    editor.apply(type("x"));
    EXPECT_EQ(assignments, 1);
}

} // namespace typing_bar_editor_test
