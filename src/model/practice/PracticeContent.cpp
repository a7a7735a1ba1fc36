// Drill building, teaching order and the content language.
#include "model/practice/PracticeContent.h"

#include "model/keymodel/NativeKeyLabels.h"
#include "model/practice/HangulComposer.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>

namespace fingora::PracticeContent {

namespace {

const QString kGap = QStringLiteral(" ");

QString &contentLanguage()
{
    static QString language = QStringLiteral("en");
    return language;
}

// One typed unit of a text: a user-perceived character, or a gap for any white space.
struct TextUnit {
    QString text;
    bool gap = false;
};

// Splits text into characters (grapheme clusters, so a letter with its combining accent stays
// one unit and CR LF is one line break). Every kind of white space and line break becomes a gap;
// control and format characters, which no key types, are dropped. At most maxTextLength units.
QList<TextUnit> textUnits(const QString &text)
{
    QList<TextUnit> units;
    if (text.isEmpty())
        return units;
    units.reserve(std::min(text.size(), maxTextLength));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (units.size() < maxTextLength) {
        const qsizetype end = finder.toNextBoundary();
        if (end < 0)
            break;
        const QString cluster = text.mid(start, end - start);
        start = end;
        if (cluster.isEmpty())
            continue;
        const QChar first = cluster.front();
        if (first.isSpace()) {
            units.append({kGap, true});
            continue;
        }
        const auto category = first.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format)
            continue;
        units.append({cluster, false});
    }
    return units;
}

QStringList graphemes(const QString &text)
{
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end >= 0; end = finder.toNextBoundary()) {
        if (end > start)
            out.append(text.mid(start, end - start));
        start = end;
    }
    return out;
}

// Items separated by any run of white space, the no-break kinds included.
QStringList splitOnSpace(const QString &text)
{
    QStringList out;
    QString item;
    for (QChar c : text) {
        if (c.isSpace()) {
            if (!item.isEmpty())
                out.append(std::exchange(item, QString()));
        } else {
            item.append(c);
        }
    }
    if (!item.isEmpty())
        out.append(item);
    return out;
}

} // namespace

QString latinContentLanguage()
{
    return contentLanguage();
}

void setLatinContentLanguage(const QString &code)
{
    contentLanguage() = code == QStringLiteral("nb") ? QStringLiteral("nb") : QStringLiteral("en");
}

const QHash<QString, int> &keyPriorityTable()
{
    static const QHash<QString, int> table = [] {
        const std::pair<const char *, int> entries[] = {
            {"F", 0},
            {"J", 1},
            {"D", 2},
            {"K", 3},
            {"S", 4},
            {"L", 5},
            {"A", 6},
            {"Ø", 7},
            {"G", 8},
            {"H", 9},
            {"Æ", 10},
            {"'", 11},
            {"E", 12},
            {"I", 13},
            {"R", 14},
            {"U", 15},
            {"W", 16},
            {"O", 17},
            {"Q", 18},
            {"P", 19},
            {"T", 20},
            {"Y", 21},
            {"Å", 22},
            {"¨", 23},
            {"V", 24},
            {"M", 25},
            {"B", 26},
            {"N", 27},
            {"C", 28},
            {",", 29},
            {"X", 30},
            {".", 31},
            {"Z", 32},
            {"-", 33},
            {"<", 34},
            {"4", 40},
            {"7", 41},
            {"3", 42},
            {"8", 43},
            {"5", 44},
            {"6", 45},
            {"2", 46},
            {"9", 47},
            {"1", 48},
            {"0", 49},
            {"+", 50},
            {"´", 51},
            {"¥", 52},
            {"_", 53},
        };
        QHash<QString, int> t;
        for (const auto &[key, priority] : entries)
            t.insert(QString::fromUtf8(key), priority);
        return t;
    }();
    return table;
}

int keyPriority(const QString &key)
{
    return keyPriorityTable().value(key, 999);
}

const QStringList &latinLetterUniverse(bool includeNordic)
{
    static const QStringList plain
        = QStringLiteral("F J D K S L A G H E I R U W O Q P T Y V M B N C X Z").split(kGap);
    static const QStringList nordic
        = QString::fromUtf8("F J D K S L A Ø G H Æ E I R U W O Q P T Y Å V M B N C X Z")
              .split(kGap);
    return includeNordic ? nordic : plain;
}

const KeyTable *scriptTable(std::optional<InputScript> script)
{
    return script ? &NativeKeyLabels::labels(*script) : nullptr;
}

namespace {

// Small kana are typed with Shift on the key that prints their full-size form.
QString fullSizeKana(const QString &unit)
{
    static const QHash<QString, QString> sizes = [] {
        const QString small = QStringLiteral("ぁぃぅぇぉっゃゅょゎ");
        const QString full = QStringLiteral("あいうえおつやゆよわ");
        QHash<QString, QString> h;
        for (qsizetype i = 0; i < small.size(); ++i)
            h.insert(small.mid(i, 1), full.mid(i, 1));
        return h;
    }();
    return sizes.value(unit);
}

} // namespace

std::optional<PracticeDrill> drill(const QString &from, const KeyTable *table)
{
    QHash<QString, QString> inverse;
    if (table) {
        for (auto it = table->cbegin(); it != table->cend(); ++it) {
            if (!inverse.contains(it.value()))
                inverse.insert(it.value(), it.key());
        }
    }
    PracticeDrill d;
    for (const TextUnit &unit : textUnits(from)) {
        if (unit.gap) {
            d.display.append(kGap);
            d.keys.append(kSpace);
            continue;
        }
        if (table) {
            auto it = inverse.constFind(unit.text);
            if (it == inverse.cend())
                it = inverse.constFind(fullSizeKana(unit.text));
            if (it == inverse.cend())
                return std::nullopt;
            d.display.append(unit.text);
            d.keys.append(*it);
        } else {
            d.display.append(unit.text);
            d.keys.append(unit.text.toUpper());
        }
    }
    return d;
}

std::optional<PracticeDrill> pairDrill(const QString &fromLine)
{
    const QStringList pieces = fromLine.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    if (pieces.size() != 2)
        return std::nullopt;
    const QStringList segments = splitOnSpace(pieces[0]);
    const QStringList readings = splitOnSpace(pieces[1]);
    if (segments.isEmpty() || segments.size() != readings.size())
        return std::nullopt;

    PracticeDrill d;
    QList<int> segmentOfKey;
    QStringList partialAt;
    for (qsizetype k = 0; k < readings.size(); ++k) {
        for (const QString &c : graphemes(readings[k])) {
            const auto category = c.front().category();
            if (category == QChar::Other_Control || category == QChar::Other_Format)
                continue;
            d.display.append(c);
            d.keys.append(c.toUpper());
            segmentOfKey.append(static_cast<int>(k));
            partialAt.append(QString());
        }
    }
    if (d.keys.isEmpty())
        return std::nullopt;
    d.segments = segments;
    d.segmentOfKey = segmentOfKey;
    d.partialAt = partialAt;
    return d;
}

std::optional<PracticeDrill> hangulDrill(const QString &fromWord)
{
    PracticeDrill d;
    QStringList segments;
    QList<int> segmentOfKey;
    QStringList partialAt;
    const auto &keys = HangulComposer::keyForJamo();
    for (const QString &character : graphemes(fromWord)) {
        const auto strokes = HangulComposer::strokes(character);
        if (!strokes)
            return std::nullopt;
        const int index = static_cast<int>(segments.size());
        segments.append(character);
        QString previous;
        for (const auto &stroke : *strokes) {
            const auto key = keys.constFind(stroke.jamo.front());
            if (key == keys.cend())
                return std::nullopt;
            d.display.append(stroke.jamo);
            d.keys.append(*key);
            segmentOfKey.append(index);
            partialAt.append(previous);
            previous = stroke.partialAfter;
        }
    }
    if (d.keys.isEmpty())
        return std::nullopt;
    d.segments = segments;
    d.segmentOfKey = segmentOfKey;
    d.partialAt = partialAt;
    return d;
}

PracticeDrill line(const QList<QStringList> &clusters, const KeyTable *table)
{
    PracticeDrill d;
    for (qsizetype c = 0; c < clusters.size(); ++c) {
        if (c > 0) {
            d.display.append(kGap);
            d.keys.append(kSpace);
        }
        for (const QString &key : clusters[c]) {
            d.keys.append(key);
            const auto label = table ? table->constFind(key) : KeyTable::const_iterator();
            d.display.append(table && label != table->cend() ? *label : key.toLower());
        }
    }
    return d;
}

std::optional<PracticeDrill> joinDrills(const QList<PracticeDrill> &drills)
{
    if (drills.isEmpty())
        return std::nullopt;
    const bool composed = std::all_of(drills.cbegin(), drills.cend(),
        [](const PracticeDrill &d) { return d.segments.has_value(); });
    PracticeDrill out;
    QStringList segments;
    QList<int> segmentOfKey;
    QStringList partialAt;
    for (qsizetype i = 0; i < drills.size(); ++i) {
        const PracticeDrill &d = drills[i];
        if (i > 0) {
            out.display.append(kGap);
            out.keys.append(kSpace);
            if (composed) {
                segmentOfKey.append(static_cast<int>(segments.size()));
                segments.append(kGap);
                partialAt.append(QString());
            }
        }
        out.display.append(d.display);
        out.keys.append(d.keys);
        if (composed && d.segmentOfKey && d.partialAt) {
            const int offset = static_cast<int>(segments.size());
            for (int s : *d.segmentOfKey)
                segmentOfKey.append(s + offset);
            partialAt.append(*d.partialAt);
            segments.append(*d.segments);
        }
    }
    if (out.keys.isEmpty())
        return std::nullopt;
    if (composed) {
        out.segments = segments;
        out.segmentOfKey = segmentOfKey;
        out.partialAt = partialAt;
    }
    return out;
}

std::optional<PracticeDrill> customDrill(const QString &from)
{
    const QList<TextUnit> units = textUnits(from);
    qsizetype first = 0;
    qsizetype last = units.size();
    while (first < last && units[first].gap)
        ++first;
    while (last > first && units[last - 1].gap)
        --last;
    if (first == last)
        return std::nullopt;
    PracticeDrill d;
    d.display.reserve(last - first);
    d.keys.reserve(last - first);
    for (qsizetype i = first; i < last; ++i) {
        const TextUnit &unit = units[i];
        d.display.append(unit.text);
        d.keys.append(unit.gap ? kSpace : unit.text.toUpper());
    }
    return d;
}

QStringList keyUniverse(
    std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor, const KeyTable *table)
{
    if (!script)
        return latinLetterUniverse(!flavor && latinContentLanguage() == QStringLiteral("nb"));
    if (!table)
        return {};
    QStringList keys = table->keys();
    std::sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) {
        const int pa = keyPriority(a);
        const int pb = keyPriority(b);
        return pa != pb ? pa < pb : a < b;
    });
    return keys;
}

} // namespace fingora::PracticeContent
