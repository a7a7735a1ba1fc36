#include "model/app/VersionComparator.h"

#include <QList>

namespace fingora {

namespace {

struct Part {
    bool isNumber = false;
    QString text; // a number's digits without leading zeros
};

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QList<Part> split(const QString &version)
{
    QList<Part> parts;
    qsizetype i = 0;
    while (i < version.size()) {
        const QChar c = version.at(i);
        if (isAsciiDigit(c)) {
            qsizetype end = i;
            while (end < version.size() && isAsciiDigit(version.at(end)))
                ++end;
            QString digits = version.mid(i, end - i);
            while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
                digits.remove(0, 1);
            parts.append({true, digits});
            i = end;
        } else if (c.isLetter() || c.isMark()) {
            qsizetype end = i;
            while (end < version.size() && (version.at(end).isLetter() || version.at(end).isMark()))
                ++end;
            parts.append({false, version.mid(i, end - i)});
            i = end;
        } else {
            ++i; // separators only delimit
        }
    }
    return parts;
}

bool isZero(const Part &part)
{
    return part.isNumber && part.text == QLatin1String("0");
}

// Numbers of any length, by value: a longer run of significant digits is larger.
int compareNumbers(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

} // namespace

VersionComparator::Order VersionComparator::compareVersion(
    const QString &first, const QString &second)
{
    const QList<Part> a = split(first);
    const QList<Part> b = split(second);
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const Part &pa = a.at(i);
        const Part &pb = b.at(i);
        int result = 0;
        if (pa.isNumber && pb.isNumber)
            result = compareNumbers(pa.text, pb.text);
        else if (!pa.isNumber && !pb.isNumber)
            result = pa.text.compare(pb.text);
        else
            result = pa.isNumber ? 1 : -1;
        if (result < 0)
            return Order::ascending;
        if (result > 0)
            return Order::descending;
    }

    // The longer one decides by what it has beyond the shorter, zeros skipped.
    const bool firstIsLonger = a.size() > b.size();
    const QList<Part> &longer = firstIsLonger ? a : b;
    for (qsizetype i = common; i < longer.size(); ++i) {
        if (isZero(longer.at(i)))
            continue;
        const bool longerIsNewer = longer.at(i).isNumber;
        return longerIsNewer == firstIsLonger ? Order::descending : Order::ascending;
    }
    return Order::same;
}

} // namespace fingora
