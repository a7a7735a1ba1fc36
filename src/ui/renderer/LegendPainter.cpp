#include "ui/renderer/LegendPainter.h"

#include "model/keymodel/KeyLegendLayout.h"
#include "ui/keymodel/KeyLegendView.h"
#include "ui/kit/FontRoles.h"
#include "ui/kit/SymbolIcons.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace fingora::LegendPainter {

QSizeF textSize(const QString &s, const TextStyle &style)
{
    const QFontMetricsF fm(FontRoles::font(style));
    return {fm.horizontalAdvance(s), fm.height()};
}

void text(QPainter &p, const QString &s, const QRectF &box, const TextStyle &style,
          const Color &color, int maxLines, double minScale)
{
    if (s.isEmpty() || color.alpha() <= 0)
        return;
    TextStyle st = style;
    QFont font = FontRoles::font(st);
    const int flags = Qt::AlignCenter | (maxLines > 1 ? Qt::TextWordWrap : 0);
    // Shrink in small steps until the text fits its box (and its line budget).
    for (double k = 1.0; k >= minScale - 1e-9; k -= 0.05) {
        st.size = style.size * k;
        font = FontRoles::font(st);
        const QFontMetricsF fm(font);
        const QRectF need = fm.boundingRect(QRectF(0, 0, box.width(), 1e6), flags, s);
        if (need.width() <= box.width() + 0.5 && need.height() <= fm.height() * maxLines + 0.5)
            break;
    }
    p.save();
    p.setFont(font);
    p.setPen(color.toQColor());
    p.drawText(box, flags, s);
    p.restore();
}

namespace {

// Whole words on lines no wider than `width`; empty when a word alone is wider.
QStringList wordLines(const QString &s, double width, const QFontMetricsF &fm)
{
    QStringList lines;
    QString line;
    for (const QString &word : s.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (fm.horizontalAdvance(word) > width + 0.5)
            return {};
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && fm.horizontalAdvance(longer) > width + 0.5) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// Lines no wider than `width`, a word wider than a line broken after the longest part that
// fits with a hyphen, leaving at least three letters for the next line where it can.
QStringList brokenLines(const QString &s, double width, const QFontMetricsF &fm)
{
    QStringList lines;
    QString line;
    const auto fits = [&](const QString &t) { return fm.horizontalAdvance(t) <= width + 0.5; };
    for (QString word : s.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (fits(longer)) {
            line = longer;
            continue;
        }
        if (!line.isEmpty())
            lines << std::exchange(line, QString());
        while (!fits(word) && word.size() > 1) {
            qsizetype n = word.size() - 1;
            while (n > 1 && !fits(word.left(n) + QLatin1Char('-')))
                --n;
            constexpr qsizetype tail = 3;
            if (word.size() - n < tail && word.size() > 2 * tail)
                n = std::max<qsizetype>(tail, word.size() - tail);
            lines << word.left(n) + QLatin1Char('-');
            word = word.mid(n);
        }
        line = word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

} // namespace

TextFit fit(
    const QString &s, const QSizeF &box, const TextStyle &style, int maxLines, double minSize)
{
    TextStyle st = style;
    const double floor = std::min(minSize, style.size);
    const auto allowed = [&](const QFontMetricsF &fm) {
        return std::max(1, std::min(maxLines, int((box.height() + 0.5) / fm.height())));
    };
    for (double k = 1.0;; k -= 0.05) {
        st.size = std::max(style.size * k, floor);
        const QFontMetricsF fm(FontRoles::font(st));
        const QStringList lines = wordLines(s, box.width(), fm);
        if (!lines.isEmpty() && lines.size() <= allowed(fm))
            return {st.size, lines, fm.height()};
        if (st.size <= floor)
            break;
    }
    const QFontMetricsF fm(FontRoles::font(st));
    QStringList lines = brokenLines(s, box.width(), fm);
    const int n = allowed(fm);
    if (lines.size() > n) {
        const QString rest = lines.mid(n - 1).join(QLatin1Char(' '));
        lines = lines.mid(0, n - 1);
        lines << fm.elidedText(rest, Qt::ElideRight, box.width());
    }
    return {st.size, lines, fm.height()};
}

void fittedText(
    QPainter &p, const TextFit &fit, const QRectF &box, const TextStyle &style, const Color &color)
{
    if (fit.lines.isEmpty() || color.alpha() <= 0)
        return;
    TextStyle st = style;
    st.size = fit.size;
    p.save();
    p.setFont(FontRoles::font(st));
    p.setPen(color.toQColor());
    double y = box.center().y() - fit.height() / 2;
    for (const QString &line : fit.lines) {
        p.drawText(QRectF(box.left(), y, box.width(), fit.lineHeight), Qt::AlignCenter, line);
        y += fit.lineHeight;
    }
    p.restore();
}

void symbol(QPainter &p, const QString &name, QPointF center, double fontSize, const Color &color)
{
    SymbolIcons::paint(p, name, KeyLegendLayout::symbolRect(QRectF(center, QSizeF()), fontSize),
                       color);
}

void customLegend(QPainter &p, const KeyLegend &legend, const QRectF &box, const Color &autoColor,
                  double baseSize)
{
    KeyLegendView {legend, autoColor, baseSize}.paint(p, box);
}

} // namespace fingora::LegendPainter
