#include "model/keymodel/NativeKeyLabels.h"

#include <initializer_list>
#include <utility>

namespace fingora::NativeKeyLabels {

namespace {

Table make(std::initializer_list<std::pair<const char16_t *, const char16_t *>> entries)
{
    Table t;
    for (const auto &[name, legend] : entries)
        t.insert(QString::fromUtf16(name), QString::fromUtf16(legend));
    return t;
}

} // namespace

// clang-format off
const Table &hangul2Set()
{
    static const Table table = make({
        {u"Q", u"ㅂ"}, {u"W", u"ㅈ"}, {u"E", u"ㄷ"}, {u"R", u"ㄱ"}, {u"T", u"ㅅ"},
        {u"Y", u"ㅛ"}, {u"U", u"ㅕ"}, {u"I", u"ㅑ"}, {u"O", u"ㅐ"}, {u"P", u"ㅔ"},
        {u"A", u"ㅁ"}, {u"S", u"ㄴ"}, {u"D", u"ㅇ"}, {u"F", u"ㄹ"}, {u"G", u"ㅎ"},
        {u"H", u"ㅗ"}, {u"J", u"ㅓ"}, {u"K", u"ㅏ"}, {u"L", u"ㅣ"}, {u"Z", u"ㅋ"},
        {u"X", u"ㅌ"}, {u"C", u"ㅊ"}, {u"V", u"ㅍ"}, {u"B", u"ㅠ"}, {u"N", u"ㅜ"},
        {u"M", u"ㅡ"},
    });
    return table;
}

const Table &hangulShift()
{
    static const Table table = make({
        {u"Q", u"ㅃ"}, {u"W", u"ㅉ"}, {u"E", u"ㄸ"}, {u"R", u"ㄲ"}, {u"T", u"ㅆ"},
        {u"O", u"ㅒ"}, {u"P", u"ㅖ"},
    });
    return table;
}

const Table &jisKana()
{
    static const Table table = make({
        {u"1", u"ぬ"}, {u"2", u"ふ"}, {u"3", u"あ"}, {u"4", u"う"}, {u"5", u"え"},
        {u"6", u"お"}, {u"7", u"や"}, {u"8", u"ゆ"}, {u"9", u"よ"}, {u"0", u"わ"},
        {u"+", u"ほ"}, {u"´", u"へ"},
        {u"Q", u"た"}, {u"W", u"て"}, {u"E", u"い"}, {u"R", u"す"}, {u"T", u"か"},
        {u"Y", u"ん"}, {u"U", u"な"}, {u"I", u"に"}, {u"O", u"ら"}, {u"P", u"せ"},
        {u"Å", u"゛"}, {u"¨", u"゜"},
        {u"A", u"ち"}, {u"S", u"と"}, {u"D", u"し"}, {u"F", u"は"}, {u"G", u"き"},
        {u"H", u"く"}, {u"J", u"ま"}, {u"K", u"の"}, {u"L", u"り"}, {u"Ø", u"れ"},
        {u"Æ", u"け"}, {u"'", u"む"},
        {u"Z", u"つ"}, {u"X", u"さ"}, {u"C", u"そ"}, {u"V", u"ひ"}, {u"B", u"こ"},
        {u"N", u"み"}, {u"M", u"も"}, {u",", u"ね"}, {u".", u"る"}, {u"-", u"め"},
        {u"¥", u"ー"}, {u"_", u"ろ"},
    });
    return table;
}

const Table &zhuyin()
{
    static const Table table = make({
        {u"1", u"ㄅ"}, {u"2", u"ㄉ"}, {u"3", u"ˇ"}, {u"4", u"ˋ"}, {u"5", u"ㄓ"},
        {u"6", u"ˊ"}, {u"7", u"˙"}, {u"8", u"ㄚ"}, {u"9", u"ㄞ"}, {u"0", u"ㄢ"},
        {u"+", u"ㄦ"},
        {u"Q", u"ㄆ"}, {u"W", u"ㄊ"}, {u"E", u"ㄍ"}, {u"R", u"ㄐ"}, {u"T", u"ㄔ"},
        {u"Y", u"ㄗ"}, {u"U", u"ㄧ"}, {u"I", u"ㄛ"}, {u"O", u"ㄟ"}, {u"P", u"ㄣ"},
        {u"A", u"ㄇ"}, {u"S", u"ㄋ"}, {u"D", u"ㄎ"}, {u"F", u"ㄑ"}, {u"G", u"ㄕ"},
        {u"H", u"ㄘ"}, {u"J", u"ㄨ"}, {u"K", u"ㄜ"}, {u"L", u"ㄠ"}, {u"Ø", u"ㄤ"},
        {u"Z", u"ㄈ"}, {u"X", u"ㄌ"}, {u"C", u"ㄏ"}, {u"V", u"ㄒ"}, {u"B", u"ㄖ"},
        {u"N", u"ㄙ"}, {u"M", u"ㄩ"}, {u",", u"ㄝ"}, {u".", u"ㄡ"}, {u"-", u"ㄥ"},
    });
    return table;
}
// clang-format on

const Table &labels(InputScript script)
{
    switch (script) {
    case InputScript::hangul:
        return hangul2Set();
    case InputScript::kana:
        return jisKana();
    case InputScript::zhuyin:
        return zhuyin();
    }
    return hangul2Set();
}

} // namespace fingora::NativeKeyLabels
