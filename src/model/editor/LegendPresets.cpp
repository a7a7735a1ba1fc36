#include "model/editor/LegendPresets.h"

#include <QTextBoundaryFinder>

namespace fingora {

namespace LegendTabs {

QString rawValue(LegendTab tab)
{
    switch (tab) {
    case LegendTab::standard:
        return QStringLiteral("standard");
    case LegendTab::logo:
        return QStringLiteral("logo");
    case LegendTab::icon:
        return QStringLiteral("icon");
    case LegendTab::emoji:
        return QStringLiteral("emoji");
    case LegendTab::text:
        return QStringLiteral("text");
    case LegendTab::image:
        return QStringLiteral("image");
    }
    return QString();
}

std::optional<LegendTab> fromRaw(const QString &raw)
{
    for (LegendTab tab : allCases) {
        if (rawValue(tab) == raw)
            return tab;
    }
    return std::nullopt;
}

QString titleKey(LegendTab tab)
{
    return QStringLiteral("kbedit.symbol.") + rawValue(tab);
}

LegendTab forLegend(const std::optional<KeyLegend> &legend)
{
    if (!legend)
        return LegendTab::standard;
    switch (legend->kind) {
    case KeyLegend::Kind::text:
        return LegendPresets::containsEmoji(legend->value) ? LegendTab::emoji : LegendTab::text;
    case KeyLegend::Kind::symbol:
        return LegendTab::icon;
    case KeyLegend::Kind::brand:
        return LegendTab::logo;
    case KeyLegend::Kind::image:
        return LegendTab::image;
    }
    return LegendTab::standard;
}

} // namespace LegendTabs

namespace LegendPresets {

namespace {

constexpr char32_t kEmojiVariationSelector = 0xFE0F;

// Code points with the Emoji_Presentation property (Unicode 15 emoji data).
struct ScalarRange {
    char32_t first, last;
};
constexpr ScalarRange kEmojiPresentation[] = {
    {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE},
    {0x2614, 0x2615}, {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1},
    {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4},
    {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5}, {0x26FA, 0x26FA}, {0x26FD, 0x26FD},
    {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C}, {0x274E, 0x274E},
    {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55}, {0x1F004, 0x1F004},
    {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F1E6, 0x1F1FF},
    {0x1F201, 0x1F201}, {0x1F21A, 0x1F21A}, {0x1F22F, 0x1F22F}, {0x1F232, 0x1F236},
    {0x1F238, 0x1F23A}, {0x1F250, 0x1F251}, {0x1F300, 0x1F320}, {0x1F32D, 0x1F335},
    {0x1F337, 0x1F37C}, {0x1F37E, 0x1F393}, {0x1F3A0, 0x1F3CA}, {0x1F3CF, 0x1F3D3},
    {0x1F3E0, 0x1F3F0}, {0x1F3F4, 0x1F3F4}, {0x1F3F8, 0x1F43E}, {0x1F440, 0x1F440},
    {0x1F442, 0x1F4FC}, {0x1F4FF, 0x1F53D}, {0x1F54B, 0x1F54E}, {0x1F550, 0x1F567},
    {0x1F57A, 0x1F57A}, {0x1F595, 0x1F596}, {0x1F5A4, 0x1F5A4}, {0x1F5FB, 0x1F64F},
    {0x1F680, 0x1F6C5}, {0x1F6CC, 0x1F6CC}, {0x1F6D0, 0x1F6D2}, {0x1F6D5, 0x1F6D7},
    {0x1F6DC, 0x1F6DF}, {0x1F6EB, 0x1F6EC}, {0x1F6F4, 0x1F6FC}, {0x1F7E0, 0x1F7EB},
    {0x1F7F0, 0x1F7F0}, {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945}, {0x1F947, 0x1F9FF},
    {0x1FA70, 0x1FA7C}, {0x1FA80, 0x1FA88}, {0x1FA90, 0x1FABD}, {0x1FABF, 0x1FAC5},
    {0x1FACE, 0x1FADB}, {0x1FAE0, 0x1FAE8}, {0x1FAF0, 0x1FAF8},
};

bool hasEmojiPresentation(char32_t scalar)
{
    for (const ScalarRange &r : kEmojiPresentation) {
        if (scalar < r.first)
            return false;
        if (scalar <= r.last)
            return true;
    }
    return false;
}

} // namespace

const QStringList &icons()
{
    static const QStringList names {"bolt.fill", "star.fill", "heart.fill", "flame.fill",
        "sparkles", "moon.fill", "sun.max.fill", "cloud.fill", "leaf.fill", "pawprint.fill",
        "music.note", "gamecontroller.fill", "crown.fill", "cup.and.saucer.fill", "globe",
        "magnifyingglass", "house.fill", "bell.fill", "camera.fill", "paintbrush.pointed.fill",
        "pencil", "trash.fill", "checkmark", "xmark", "plus", "minus", "arrow.up", "arrow.down",
        "arrow.left", "arrow.right", "return", "delete.left.fill", "command", "option",
        "shift.fill", "escape", "power", "keyboard"};
    return names;
}

const QStringList &emoji()
{
    static const QStringList list = [] {
        const char32_t scalars[][2] = {{0x1F525, 0}, {0x26A1, 0xFE0F}, {0x2B50, 0xFE0F},
            {0x2764, 0xFE0F}, {0x1F600, 0}, {0x1F60E, 0}, {0x1F916, 0}, {0x1F47E, 0},
            {0x1F680, 0}, {0x1F3AF, 0}, {0x1F389, 0}, {0x1F44D, 0}, {0x1F440, 0}, {0x1F308, 0},
            {0x2615, 0xFE0F}, {0x1F355, 0}, {0x1F431, 0}, {0x1F98A, 0}, {0x1F319, 0},
            {0x2600, 0xFE0F}, {0x1F340, 0}, {0x1F48E, 0}, {0x1F3AE, 0}, {0x2705, 0}};
        QStringList out;
        for (const auto &pair : scalars)
            out << QString::fromUcs4(pair, pair[1] ? 2 : 1);
        return out;
    }();
    return list;
}

const QStringList &texts()
{
    static const QStringList list {QStringLiteral("GO"), QStringLiteral("OK"),
        QStringLiteral("ESC"), QStringLiteral("DEL"), QStringLiteral("TAB"), QStringLiteral("HI"),
        QString(QChar(0x2605)), QString(QChar(0x2665)), QString(QChar(0x221E)),
        QString(QChar(0x03C0)), QString(QChar(0x00A7)), QStringLiteral("?!")};
    return list;
}

bool containsEmoji(const QString &text)
{
    for (char32_t scalar : text.toUcs4()) {
        if (scalar == kEmojiVariationSelector || hasEmojiPresentation(scalar))
            return true;
    }
    return false;
}

std::optional<QString> cleanTypedText(const QString &typed)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    constexpr int kMaxCharacters = 8;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    int count = 0;
    while (graphemes.toNextBoundary() != -1) {
        if (++count == kMaxCharacters)
            return trimmed.left(graphemes.position());
    }
    return trimmed;
}

} // namespace LegendPresets

} // namespace fingora
