#include "model/renderer/KeyboardRowTables.h"

#include <numeric>

namespace fingora::KeyboardRowTables {

namespace {

KeyDef key(const char *label, double width, const char *name, KeyStyle style = KeyStyle::normal,
    bool isHome = false)
{
    return KeyDef {
        QString::fromUtf8(label), width, QString::fromUtf8(name), isHome, std::nullopt, style};
}

// Shorthands for the tables below.
constexpr KeyStyle modifier = KeyStyle::modifier;
constexpr KeyStyle spacer = KeyStyle::spacer;
constexpr KeyStyle cluster = KeyStyle::arrowCluster;
constexpr KeyStyle normal = KeyStyle::normal;
constexpr bool home = true;

} // namespace

const KeyRow &isoNumberRow()
{
    static const KeyRow row = {
        key("'", 1, "§"),
        key("1", 1, "1"),
        key("2", 1, "2"),
        key("3", 1, "3"),
        key("4", 1, "4"),
        key("5", 1, "5"),
        key("6", 1, "6"),
        key("7", 1, "7"),
        key("8", 1, "8"),
        key("9", 1, "9"),
        key("0", 1, "0"),
        key("+", 1, "+"),
        key("´", 1, "´"),
        key("⌫", 1.5, "BACKSPACE"),
    };
    return row;
}

const KeyRow &isoTopRow()
{
    static const KeyRow row = {
        key("⇥", 1.5, "TAB"),
        key("Q", 1, "Q"),
        key("W", 1, "W"),
        key("E", 1, "E"),
        key("R", 1, "R"),
        key("T", 1, "T"),
        key("Y", 1, "Y"),
        key("U", 1, "U"),
        key("I", 1, "I"),
        key("O", 1, "O"),
        key("P", 1, "P"),
        key("Å", 1, "Å"),
        key("¨", 1, "¨"),
        key("", 1, "RETURN", spacer),
    };
    return row;
}

const KeyRow &isoHomeRow()
{
    static const KeyRow row = {
        key("⇪", 1.75, "CAPSLOCK"),
        key("A", 1, "A", normal, home),
        key("S", 1, "S", normal, home),
        key("D", 1, "D", normal, home),
        key("F", 1, "F", normal, home),
        key("G", 1, "G"),
        key("H", 1, "H"),
        key("J", 1, "J", normal, home),
        key("K", 1, "K", normal, home),
        key("L", 1, "L", normal, home),
        key("Ø", 1, "Ø", normal, home),
        key("Æ", 1, "Æ"),
        key("@", 1, "'"),
        key("", 0.75, "RETURN", spacer),
    };
    return row;
}

const KeyRow &isoBottomRow()
{
    static const KeyRow row = {
        key("⇧", 1.25, "SHIFT_L"),
        key("<", 1, "<"),
        key("Z", 1, "Z"),
        key("X", 1, "X"),
        key("C", 1, "C"),
        key("V", 1, "V"),
        key("B", 1, "B"),
        key("N", 1, "N"),
        key("M", 1, "M"),
        key(",", 1, ","),
        key(".", 1, "."),
        key("-", 1, "-"),
        key("⇧", 2.25, "SHIFT_R"),
    };
    return row;
}

const KeyRow &isoSpaceRow()
{
    static const KeyRow row = {
        key("fn", 1, "FN", modifier),
        key("⌃", 1, "CONTROL_L", modifier),
        key("⌥", 1, "OPTION_L", modifier),
        key("⌘", 1.25, "COMMAND_L", modifier),
        key("", 5, "SPACE", normal, home),
        key("⌘", 1.25, "COMMAND_R", modifier),
        key("⌥", 1, "OPTION_R", modifier),
        key("arrows", 3, "ARROWS", cluster),
    };
    return row;
}

const KeyRow &ansiNumberRow()
{
    static const KeyRow row = {
        key("<", 1, "<"),
        key("1", 1, "1"),
        key("2", 1, "2"),
        key("3", 1, "3"),
        key("4", 1, "4"),
        key("5", 1, "5"),
        key("6", 1, "6"),
        key("7", 1, "7"),
        key("8", 1, "8"),
        key("9", 1, "9"),
        key("0", 1, "0"),
        key("+", 1, "+"),
        key("´", 1, "´"),
        key("⌫", 1.5, "BACKSPACE"),
    };
    return row;
}

const KeyRow &ansiTopRow()
{
    static const KeyRow row = {
        key("⇥", 1.5, "TAB"),
        key("Q", 1, "Q"),
        key("W", 1, "W"),
        key("E", 1, "E"),
        key("R", 1, "R"),
        key("T", 1, "T"),
        key("Y", 1, "Y"),
        key("U", 1, "U"),
        key("I", 1, "I"),
        key("O", 1, "O"),
        key("P", 1, "P"),
        key("Å", 1, "Å"),
        key("¨", 1, "¨"),
        key("'", 1, "'"),
    };
    return row;
}

const KeyRow &ansiHomeRow()
{
    static const KeyRow row = {
        key("⇪", 1.75, "CAPSLOCK"),
        key("A", 1, "A", normal, home),
        key("S", 1, "S", normal, home),
        key("D", 1, "D", normal, home),
        key("F", 1, "F", normal, home),
        key("G", 1, "G"),
        key("H", 1, "H"),
        key("J", 1, "J", normal, home),
        key("K", 1, "K", normal, home),
        key("L", 1, "L", normal, home),
        key("Ø", 1, "Ø", normal, home),
        key("Æ", 1, "Æ"),
        key("↵", 1.75, "RETURN"),
    };
    return row;
}

const KeyRow &ansiBottomRow()
{
    static const KeyRow row = {
        key("⇧", 2.25, "SHIFT_L"),
        key("Z", 1, "Z"),
        key("X", 1, "X"),
        key("C", 1, "C"),
        key("V", 1, "V"),
        key("B", 1, "B"),
        key("N", 1, "N"),
        key("M", 1, "M"),
        key(",", 1, ","),
        key(".", 1, "."),
        key("-", 1, "-"),
        key("⇧", 2.25, "SHIFT_R"),
    };
    return row;
}

const KeyRow &jisNumberRow()
{
    static const KeyRow row = {
        key("1", 1, "1"),
        key("2", 1, "2"),
        key("3", 1, "3"),
        key("4", 1, "4"),
        key("5", 1, "5"),
        key("6", 1, "6"),
        key("7", 1, "7"),
        key("8", 1, "8"),
        key("9", 1, "9"),
        key("0", 1, "0"),
        key("-", 1, "+"),
        key("^", 1, "´"),
        key("¥", 1, "¥"),
        key("⌫", 1.5, "BACKSPACE"),
    };
    return row;
}

const KeyRow &jisBottomRow()
{
    static const KeyRow row = {
        key("⇧", 2.25, "SHIFT_L"),
        key("Z", 1, "Z"),
        key("X", 1, "X"),
        key("C", 1, "C"),
        key("V", 1, "V"),
        key("B", 1, "B"),
        key("N", 1, "N"),
        key("M", 1, "M"),
        key(",", 1, ","),
        key(".", 1, "."),
        key("/", 1, "-"),
        key("_", 1, "_"),
        key("⇧", 1.25, "SHIFT_R"),
    };
    return row;
}

const KeyRow &jisSpaceRow()
{
    static const KeyRow row = {
        key("fn", 1, "FN", modifier),
        key("⌃", 1, "CONTROL_L", modifier),
        key("⌥", 1, "OPTION_L", modifier),
        key("⌘", 1, "COMMAND_L", modifier),
        key("英数", 1.25, "EISU", modifier),
        key("", 3, "SPACE", normal, home),
        key("かな", 1.25, "KANA", modifier),
        key("⌘", 1, "COMMAND_R", modifier),
        key("⌥", 1, "OPTION_R", modifier),
        key("arrows", 3, "ARROWS", cluster),
    };
    return row;
}

const QStringList &functionIcons()
{
    static const QStringList icons = {
        QStringLiteral("sun.min"),
        QStringLiteral("sun.max"),
        QStringLiteral("rectangle.3.group"),
        QStringLiteral("magnifyingglass"),
        QStringLiteral("mic"),
        QStringLiteral("moon"),
        QStringLiteral("backward.fill"),
        QStringLiteral("playpause.fill"),
        QStringLiteral("forward.fill"),
        QStringLiteral("speaker.slash.fill"),
        QStringLiteral("speaker.wave.1.fill"),
        QStringLiteral("speaker.wave.3.fill"),
    };
    return icons;
}

KeyRow functionRow(bool hasTouchID, const QStringList &icons)
{
    KeyRow row;
    row.reserve(hasTouchID ? 14 : 13);
    row.append(KeyDef {QStringLiteral("esc"), 1.5, QStringLiteral("ESCAPE"), false, std::nullopt,
        KeyStyle::function});
    // Without the Touch ID key the twelve F keys share its unit.
    const double fWidth = hasTouchID ? 1.0 : 13.0 / 12.0;
    for (int n = 1; n <= 12; ++n) {
        const QString name = QStringLiteral("F%1").arg(n);
        std::optional<QString> icon;
        if (n - 1 < icons.size())
            icon = icons.at(n - 1);
        row.append(KeyDef {name, fWidth, name, false, icon, KeyStyle::function});
    }
    if (hasTouchID) {
        row.append(KeyDef {QString(), 1.0, QStringLiteral("TOUCHID"), false,
            QStringLiteral("touchid"), KeyStyle::function});
    }
    return row;
}

FormRows rows(KeyboardForm form)
{
    switch (form) {
    case KeyboardForm::ansi:
        return {ansiNumberRow(), ansiTopRow(), ansiHomeRow(), ansiBottomRow(), isoSpaceRow()};
    case KeyboardForm::jis:
        return {jisNumberRow(), isoTopRow(), isoHomeRow(), jisBottomRow(), jisSpaceRow()};
    case KeyboardForm::iso:
        break;
    }
    return {isoNumberRow(), isoTopRow(), isoHomeRow(), isoBottomRow(), isoSpaceRow()};
}

double widthUnits(const KeyRow &row)
{
    return std::accumulate(
        row.cbegin(), row.cend(), 0.0, [](double sum, const KeyDef &k) { return sum + k.width; });
}

} // namespace fingora::KeyboardRowTables
