#include "model/practice/HangulComposer.h"

#include "model/keymodel/NativeKeyLabels.h"

#include <algorithm>

namespace fingora::HangulComposer {

namespace {

constexpr char32_t syllableBase = 0xAC00;
constexpr char32_t syllableLast = 0xD7A3;
constexpr int medialCount = 21;
constexpr int finalSlots = 28;

template<std::size_t N> int indexIn(const std::array<QChar, N> &table, QChar c)
{
    const auto it = std::find(table.begin(), table.end(), c);
    return it == table.end() ? -1 : static_cast<int>(it - table.begin());
}

template<std::size_t N> const Split *splitOf(const std::array<Split, N> &table, QChar c)
{
    for (const auto &s : table) {
        if (s.compound == c)
            return &s;
    }
    return nullptr;
}

} // namespace

const std::array<QChar, 19> initials = {
    QChar(0x3131),
    QChar(0x3132),
    QChar(0x3134),
    QChar(0x3137),
    QChar(0x3138),
    QChar(0x3139),
    QChar(0x3141),
    QChar(0x3142),
    QChar(0x3143),
    QChar(0x3145),
    QChar(0x3146),
    QChar(0x3147),
    QChar(0x3148),
    QChar(0x3149),
    QChar(0x314A),
    QChar(0x314B),
    QChar(0x314C),
    QChar(0x314D),
    QChar(0x314E),
}; // ㄱ ㄲ ㄴ ㄷ ㄸ ㄹ ㅁ ㅂ ㅃ ㅅ ㅆ ㅇ ㅈ ㅉ ㅊ ㅋ ㅌ ㅍ ㅎ

// ㅏ ㅐ ㅑ ㅒ ㅓ ㅔ ㅕ ㅖ ㅗ ㅘ ㅙ ㅚ ㅛ ㅜ ㅝ ㅞ ㅟ ㅠ ㅡ ㅢ ㅣ: consecutive from U+314F.
const std::array<QChar, 21> medials = [] {
    std::array<QChar, 21> a {};
    for (int i = 0; i < 21; ++i)
        a[static_cast<std::size_t>(i)] = QChar(0x314F + i);
    return a;
}();

const std::array<QChar, 27> finals = {
    QChar(0x3131),
    QChar(0x3132),
    QChar(0x3133),
    QChar(0x3134),
    QChar(0x3135),
    QChar(0x3136),
    QChar(0x3137),
    QChar(0x3139),
    QChar(0x313A),
    QChar(0x313B),
    QChar(0x313C),
    QChar(0x313D),
    QChar(0x313E),
    QChar(0x313F),
    QChar(0x3140),
    QChar(0x3141),
    QChar(0x3142),
    QChar(0x3144),
    QChar(0x3145),
    QChar(0x3146),
    QChar(0x3147),
    QChar(0x3148),
    QChar(0x314A),
    QChar(0x314B),
    QChar(0x314C),
    QChar(0x314D),
    QChar(0x314E),
}; // ㄱ ㄲ ㄳ ㄴ ㄵ ㄶ ㄷ ㄹ ㄺ ㄻ ㄼ ㄽ ㄾ ㄿ ㅀ ㅁ ㅂ ㅄ ㅅ ㅆ ㅇ ㅈ ㅊ ㅋ ㅌ ㅍ ㅎ

const std::array<Split, 7> vowelSplit = {{
    {QChar(0x3158), QChar(0x3157), QChar(0x314F)}, // ㅘ = ㅗ ㅏ
    {QChar(0x3159), QChar(0x3157), QChar(0x3150)}, // ㅙ = ㅗ ㅐ
    {QChar(0x315A), QChar(0x3157), QChar(0x3163)}, // ㅚ = ㅗ ㅣ
    {QChar(0x315D), QChar(0x315C), QChar(0x3153)}, // ㅝ = ㅜ ㅓ
    {QChar(0x315E), QChar(0x315C), QChar(0x3154)}, // ㅞ = ㅜ ㅔ
    {QChar(0x315F), QChar(0x315C), QChar(0x3163)}, // ㅟ = ㅜ ㅣ
    {QChar(0x3162), QChar(0x3161), QChar(0x3163)}, // ㅢ = ㅡ ㅣ
}};

const std::array<Split, 11> tailSplit = {{
    {QChar(0x3133), QChar(0x3131), QChar(0x3145)}, // ㄳ = ㄱ ㅅ
    {QChar(0x3135), QChar(0x3134), QChar(0x3148)}, // ㄵ = ㄴ ㅈ
    {QChar(0x3136), QChar(0x3134), QChar(0x314E)}, // ㄶ = ㄴ ㅎ
    {QChar(0x313A), QChar(0x3139), QChar(0x3131)}, // ㄺ = ㄹ ㄱ
    {QChar(0x313B), QChar(0x3139), QChar(0x3141)}, // ㄻ = ㄹ ㅁ
    {QChar(0x313C), QChar(0x3139), QChar(0x3142)}, // ㄼ = ㄹ ㅂ
    {QChar(0x313D), QChar(0x3139), QChar(0x3145)}, // ㄽ = ㄹ ㅅ
    {QChar(0x313E), QChar(0x3139), QChar(0x314C)}, // ㄾ = ㄹ ㅌ
    {QChar(0x313F), QChar(0x3139), QChar(0x314D)}, // ㄿ = ㄹ ㅍ
    {QChar(0x3140), QChar(0x3139), QChar(0x314E)}, // ㅀ = ㄹ ㅎ
    {QChar(0x3144), QChar(0x3142), QChar(0x3145)}, // ㅄ = ㅂ ㅅ
}};

const QHash<QChar, QString> &keyForJamo()
{
    static const QHash<QChar, QString> map = [] {
        QHash<QChar, QString> m;
        const NativeKeyLabels::Table *tables[]
            = {&NativeKeyLabels::hangul2Set(), &NativeKeyLabels::hangulShift()};
        for (const auto *table : tables) {
            for (auto it = table->cbegin(); it != table->cend(); ++it) {
                if (!it.value().isEmpty())
                    m.insert(it.value().front(), it.key());
            }
        }
        return m;
    }();
    return map;
}

QString syllable(int L, int V, int T)
{
    if (L < 0 || L >= static_cast<int>(initials.size()) || V < 0 || V >= medialCount || T < 0
        || T >= finalSlots)
        return {};
    const char32_t code
        = syllableBase + static_cast<char32_t>((L * medialCount + V) * finalSlots + T);
    return QString(QChar(static_cast<char16_t>(code)));
}

QString syllable(int L, int V, QChar tail)
{
    return syllable(L, V, indexIn(finals, tail) + 1);
}

std::optional<QList<Stroke>> strokes(const QString &forSyllable)
{
    const auto scalars = forSyllable.toUcs4();
    if (scalars.size() != 1)
        return std::nullopt;
    const char32_t scalar = scalars.front();
    if (scalar < syllableBase || scalar > syllableLast)
        return std::nullopt;

    const int i = static_cast<int>(scalar - syllableBase);
    const int L = i / (medialCount * finalSlots);
    const int V = (i % (medialCount * finalSlots)) / finalSlots;
    const int T = i % finalSlots;

    QList<Stroke> out;
    const QChar initial = initials[static_cast<std::size_t>(L)];
    out.append({QString(initial), QString(initial)});

    const QChar vowel = medials[static_cast<std::size_t>(V)];
    if (const Split *s = splitOf(vowelSplit, vowel)) {
        out.append({QString(s->first), syllable(L, indexIn(medials, s->first), 0)});
        out.append({QString(s->second), syllable(L, V, 0)});
    } else {
        out.append({QString(vowel), syllable(L, V, 0)});
    }

    if (T == 0)
        return out;
    const QChar tail = finals[static_cast<std::size_t>(T - 1)];
    if (const Split *s = splitOf(tailSplit, tail)) {
        out.append({QString(s->first), syllable(L, V, s->first)});
        out.append({QString(s->second), syllable(L, V, T)});
    } else {
        out.append({QString(tail), syllable(L, V, T)});
    }
    return out;
}

} // namespace fingora::HangulComposer
