#include "ui/renderer/LegendPainter.h"

#include "model/keymodel/KeyLegendLayout.h"
#include "ui/keymodel/KeyLegendView.h"
#include "ui/kit/FontRoles.h"
#include "ui/kit/SymbolIcons.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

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
    fittedText(p, fit(s, box.size(), style, maxLines, style.size * minScale), box, style, color);
}

namespace {

// A run of the text up to a place where a line may break by the Unicode line-breaking rules
// (after a space or a hyphen, between ideographs, never inside a word), with the spaces that
// follow it; `endsLine` when the text itself breaks the line there.
struct Piece {
    QString text;
    bool endsLine = false;
};

QList<Piece> breakPieces(const QString &s)
{
    QList<Piece> pieces;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, s);
    qsizetype from = 0;
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
        const bool mandatory = finder.boundaryReasons() & QTextBoundaryFinder::MandatoryBreak;
        pieces.append({s.mid(from, at - from), mandatory && at < s.size()});
        from = at;
    }
    return pieces;
}

QString withoutTrailingSpace(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// One grapheme is drawn whole whatever its width: an ellipsis in its place would say nothing.
bool isSingleGrapheme(const QString &s)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    return finder.toNextBoundary() == s.size();
}

struct Broken {
    QStringList lines;
    // Where each line starts in the text.
    QList<qsizetype> starts;
    // Every piece fits a line on its own.
    bool piecesFit = true;
};

// The pieces on lines no wider than `width`, as many on each as fit; a piece wider than a line
// stands alone on its own.
Broken breakLines(const QList<Piece> &pieces, double width, const QFontMetricsF &fm)
{
    const auto fits = [&](const QString &t) {
        return fm.horizontalAdvance(withoutTrailingSpace(t)) <= width + 0.5;
    };
    Broken out;
    QString line;
    qsizetype at = 0;
    qsizetype lineStart = 0;
    bool forced = false;
    for (const Piece &piece : pieces) {
        if (!line.isEmpty() && (forced || !fits(line + piece.text))) {
            out.lines << withoutTrailingSpace(std::exchange(line, QString()));
            out.starts << lineStart;
            lineStart = at;
        }
        line += piece.text;
        out.piecesFit = out.piecesFit && fits(piece.text);
        forced = piece.endsLine;
        at += piece.text.size();
    }
    if (!withoutTrailingSpace(line).isEmpty()) {
        out.lines << withoutTrailingSpace(line);
        out.starts << lineStart;
    }
    return out;
}

} // namespace

TextFit fit(const QString &s, const QSizeF &box, const TextStyle &style, int maxLines,
    double minSize, double minWordSize)
{
    const QString text = s.trimmed();
    const QList<Piece> pieces = breakPieces(text);
    const double floor = std::min(minSize, style.size);
    const double wordFloor = minWordSize > 0 ? std::min(minWordSize, floor) : floor;
    const auto allowed = [&](const QFontMetricsF &fm) {
        return std::max(1, std::min(maxLines, int((box.height() + 0.5) / fm.height())));
    };
    TextStyle st = style;
    Broken broken;
    for (double k = 1.0;; k -= 0.05) {
        st.size = std::max(style.size * k, wordFloor);
        const QFontMetricsF fm(FontRoles::font(st));
        broken = breakLines(pieces, box.width(), fm);
        // Down to the floor the text shrinks until it fits its lines; below it only until each
        // word fits a line, and the lines past the last one are left out.
        const bool shrinksForLines = st.size > floor + 1e-9;
        if (broken.piecesFit && (!shrinksForLines || broken.lines.size() <= allowed(fm)))
            break;
        if (st.size <= wordFloor + 1e-9)
            break;
    }
    const QFontMetricsF fm(FontRoles::font(st));
    const int n = allowed(fm);
    QStringList lines;
    for (int i = 0; i < broken.lines.size() && i < n; ++i) {
        // The last line shown carries the rest of the text, shortened.
        const QString line = i == n - 1 && broken.lines.size() > n
            ? text.mid(broken.starts.at(i)).simplified()
            : broken.lines.at(i);
        const bool fits = fm.horizontalAdvance(line) <= box.width() + 0.5;
        lines << (fits || isSingleGrapheme(line)
                ? line
                : fm.elidedText(line, Qt::ElideRight, box.width()));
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
