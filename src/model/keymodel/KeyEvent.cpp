#include "model/keymodel/KeyEvent.h"

#include <QHash>

#include <vector>

namespace fingora {

namespace {

struct CodeName {
    std::uint16_t code;
    const char *name;
};

const QHash<std::uint16_t, QString> &nameTable()
{
    static const QHash<std::uint16_t, QString> table = [] {
        const CodeName entries[] = {
            {36, "RETURN"},    {48, "TAB"},       {49, "SPACE"},     {51, "BACKSPACE"},
            {53, "ESCAPE"},    {54, "COMMAND_R"}, {55, "COMMAND_L"}, {56, "SHIFT_L"},
            {57, "CAPSLOCK"},  {58, "OPTION_L"},  {59, "CONTROL_L"}, {60, "SHIFT_R"},
            {61, "OPTION_R"},  {62, "CONTROL_R"}, {63, "FN"},        {96, "F5"},
            {97, "F6"},        {98, "F7"},        {99, "F3"},        {100, "F8"},
            {101, "F9"},       {102, "EISU"},     {103, "F11"},      {104, "KANA"},
            {109, "F10"},      {111, "F12"},      {118, "F4"},       {120, "F2"},
            {122, "F1"},       {123, "LEFT"},     {124, "RIGHT"},    {125, "DOWN"},
            {126, "UP"},
        };
        QHash<std::uint16_t, QString> t;
        for (const auto &e : entries)
            t.insert(e.code, QString::fromUtf8(e.name));
        return t;
    }();
    return table;
}

const QHash<std::uint16_t, QString> &displayTable()
{
    static const QHash<std::uint16_t, QString> table = [] {
        const CodeName entries[] = {
            {36, "↵"},   {48, "⇥"},   {49, "␣"},   {51, "⌫"},   {53, "esc"}, {54, "⌘"},
            {55, "⌘"},   {56, "⇧"},   {60, "⇧"},   {57, "⇪"},   {58, "⌥"},   {61, "⌥"},
            {59, "⌃"},   {62, "⌃"},   {63, "fn"},  {102, "英数"}, {104, "かな"}, {123, "←"},
            {124, "→"},  {125, "↓"},  {126, "↑"},  {122, "F1"}, {120, "F2"}, {99, "F3"},
            {118, "F4"}, {96, "F5"},  {97, "F6"},  {98, "F7"},  {100, "F8"}, {101, "F9"},
            {109, "F10"}, {103, "F11"}, {111, "F12"},
        };
        QHash<std::uint16_t, QString> t;
        for (const auto &e : entries)
            t.insert(e.code, QString::fromUtf8(e.name));
        return t;
    }();
    return table;
}

const std::vector<std::pair<std::uint16_t, QString>> &rowOrder()
{
    static const std::vector<std::pair<std::uint16_t, QString>> pairs = [] {
        const CodeName entries[] = {
            // number row
            {18, "1"}, {19, "2"}, {20, "3"}, {21, "4"}, {23, "5"}, {22, "6"}, {26, "7"}, {28, "8"},
            {25, "9"}, {29, "0"}, {27, "+"}, {24, "´"},
            // top row
            {12, "Q"}, {13, "W"}, {14, "E"}, {15, "R"}, {17, "T"}, {16, "Y"}, {32, "U"}, {34, "I"},
            {31, "O"}, {35, "P"}, {33, "Å"}, {30, "¨"},
            // home row
            {0, "A"}, {1, "S"}, {2, "D"}, {3, "F"}, {5, "G"}, {4, "H"}, {38, "J"}, {40, "K"},
            {37, "L"}, {41, "Ø"}, {39, "Æ"}, {42, "'"},
            // bottom row
            {50, "<"}, {6, "Z"}, {7, "X"}, {8, "C"}, {9, "V"}, {11, "B"}, {45, "N"}, {46, "M"},
            {43, ","}, {47, "."}, {44, "-"},
            // extra keys (the last two only on the JIS form)
            {10, "§"}, {93, "¥"}, {94, "_"},
        };
        std::vector<std::pair<std::uint16_t, QString>> v;
        for (const auto &e : entries)
            v.emplace_back(e.code, QString::fromUtf8(e.name));
        return v;
    }();
    return pairs;
}

const QHash<std::uint16_t, QString> &physicalKeyMap()
{
    static const QHash<std::uint16_t, QString> map = [] {
        QHash<std::uint16_t, QString> m;
        for (const auto &[code, name] : rowOrder())
            m.insert(code, name);
        return m;
    }();
    return map;
}

} // namespace

KeyEvent KeyEvent::make(std::uint16_t keyCode, QString characters, KeyModifiers modifiers,
                        Date timestamp, bool isAutorepeat)
{
    return KeyEvent{QUuid::createUuid(), keyCode, std::move(characters), modifiers, timestamp,
                    isAutorepeat};
}

QString KeyEvent::normalizedKey() const
{
    if (auto it = nameTable().constFind(keyCode); it != nameTable().cend())
        return *it;
    if (characters.isEmpty())
        return QStringLiteral("UNKNOWN");
    // Full Unicode upper-casing, independent of the locale ("ß" gives "SS").
    return characters.toUpper();
}

QString KeyEvent::displayName() const
{
    if (auto it = displayTable().constFind(keyCode); it != displayTable().cend())
        return *it;
    if (characters.isEmpty())
        return QStringLiteral("?");
    return characters.toUpper();
}

QString KeyEvent::physicalKey() const
{
    if (auto name = physicalName(keyCode))
        return *name;
    return normalizedKey();
}

std::optional<QString> KeyEvent::physicalName(std::uint16_t keyCode)
{
    if (auto it = physicalKeyMap().constFind(keyCode); it != physicalKeyMap().cend())
        return *it;
    return std::nullopt;
}

const std::vector<std::pair<std::uint16_t, QString>> &KeyEvent::physicalKeysInRowOrder()
{
    return rowOrder();
}

} // namespace fingora
