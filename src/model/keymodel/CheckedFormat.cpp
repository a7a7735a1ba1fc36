#include "model/keymodel/CheckedFormat.h"

#include <QVector>

#include <cmath>

namespace fingora::CheckedFormat {

namespace {

struct Spec {
    int argument = -1; // 0-based
    FormatArg::Kind kind = FormatArg::Kind::text;
    QChar conversion;
    bool leftAlign = false;
    bool zeroPad = false;
    bool plus = false;
    int width = 0;
    int precision = -1;
};

// One piece of a parsed format: literal text, or a placeholder.
struct Piece {
    QString literal;
    std::optional<Spec> spec;
};

int readNumber(const QString &f, qsizetype &i)
{
    int n = 0;
    while (i < f.size() && f[i].isDigit() && n < 100000)
        n = n * 10 + f[i++].digitValue();
    return n;
}

// Splits the format into pieces; none when a placeholder is malformed or positional and
// sequential placeholders are mixed.
std::optional<QList<Piece>> parse(const QString &f)
{
    QList<Piece> pieces;
    QString literal;
    int sequential = 0;
    bool usedPositional = false;
    bool usedSequential = false;
    qsizetype i = 0;
    while (i < f.size()) {
        const QChar c = f[i++];
        if (c != QLatin1Char('%')) {
            literal += c;
            continue;
        }
        if (i >= f.size())
            return std::nullopt;
        if (f[i] == QLatin1Char('%')) {
            literal += QLatin1Char('%');
            ++i;
            continue;
        }
        Spec spec;
        // Position "n$".
        const qsizetype mark = i;
        const int position = readNumber(f, i);
        if (i < f.size() && f[i] == QLatin1Char('$') && position > 0) {
            spec.argument = position - 1;
            usedPositional = true;
            ++i;
        } else {
            i = mark;
            spec.argument = sequential++;
            usedSequential = true;
        }
        for (; i < f.size(); ++i) {
            const QChar flag = f[i];
            if (flag == QLatin1Char('-'))
                spec.leftAlign = true;
            else if (flag == QLatin1Char('0'))
                spec.zeroPad = true;
            else if (flag == QLatin1Char('+'))
                spec.plus = true;
            else if (flag != QLatin1Char(' ') && flag != QLatin1Char('#')
                && flag != QLatin1Char('\''))
                break;
        }
        spec.width = readNumber(f, i);
        if (i < f.size() && f[i] == QLatin1Char('.')) {
            ++i;
            spec.precision = readNumber(f, i);
        }
        // Length modifiers carry no meaning here: every integer is 64 bits.
        while (i < f.size() && QStringLiteral("hlqLzjt").contains(f[i]))
            ++i;
        if (i >= f.size())
            return std::nullopt;
        spec.conversion = f[i++];
        switch (spec.conversion.unicode()) {
        case '@':
        case 's':
            spec.kind = FormatArg::Kind::text;
            break;
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            spec.kind = FormatArg::Kind::integer;
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            spec.kind = FormatArg::Kind::real;
            break;
        default:
            return std::nullopt;
        }
        if (!literal.isEmpty()) {
            pieces.append({literal, std::nullopt});
            literal.clear();
        }
        pieces.append({QString(), spec});
    }
    if (usedPositional && usedSequential)
        return std::nullopt;
    if (!literal.isEmpty())
        pieces.append({literal, std::nullopt});
    return pieces;
}

QString render(const Spec &spec, const FormatArg &arg)
{
    QString out;
    switch (spec.kind) {
    case FormatArg::Kind::text:
        out = arg.text();
        if (spec.precision >= 0)
            out.truncate(spec.precision);
        break;
    case FormatArg::Kind::integer: {
        const long long v = arg.integer();
        switch (spec.conversion.unicode()) {
        case 'x':
            out = QString::number(static_cast<unsigned long long>(v), 16);
            break;
        case 'X':
            out = QString::number(static_cast<unsigned long long>(v), 16).toUpper();
            break;
        case 'o':
            out = QString::number(static_cast<unsigned long long>(v), 8);
            break;
        default:
            out = QString::number(v);
            if (spec.plus && v >= 0)
                out.prepend(QLatin1Char('+'));
        }
        break;
    }
    case FormatArg::Kind::real: {
        const double v = arg.real();
        const int precision = spec.precision >= 0 ? std::min(spec.precision, 17) : 6;
        const char c = char(spec.conversion.toLatin1());
        const char qtFormat = (c == 'F') ? 'f' : c;
        out = std::isfinite(v) ? QString::number(v, qtFormat, precision)
                               : QString::number(v); // "inf", "nan"
        if (spec.plus && v >= 0)
            out.prepend(QLatin1Char('+'));
        break;
    }
    }
    if (out.size() < spec.width) {
        const qsizetype pad = spec.width - out.size();
        if (spec.leftAlign)
            out.append(QString(pad, QLatin1Char(' ')));
        else if (spec.zeroPad && spec.kind != FormatArg::Kind::text) {
            const bool sign = out.startsWith(QLatin1Char('-')) || out.startsWith(QLatin1Char('+'));
            out.insert(sign ? 1 : 0, QString(pad, QLatin1Char('0')));
        } else
            out.prepend(QString(pad, QLatin1Char(' ')));
    }
    return out;
}

} // namespace

std::optional<QString> fill(const QString &format, const QList<FormatArg> &args)
{
    const auto pieces = parse(format);
    if (!pieces)
        return std::nullopt;
    QVector<bool> used(args.size(), false);
    for (const Piece &p : *pieces) {
        if (!p.spec)
            continue;
        const int a = p.spec->argument;
        if (a < 0 || a >= args.size() || args[a].kind() != p.spec->kind)
            return std::nullopt;
        used[a] = true;
    }
    if (used.contains(false))
        return std::nullopt;
    QString out;
    for (const Piece &p : *pieces)
        out += p.spec ? render(*p.spec, args[p.spec->argument]) : p.literal;
    return out;
}

} // namespace fingora::CheckedFormat
