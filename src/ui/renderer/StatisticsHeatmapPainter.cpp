#include "ui/renderer/StatisticsHeatmapPainter.h"

#include "model/renderer/SystemColors.h"
#include "ui/kit/BlurCache.h"
#include "ui/kit/SymbolIcons.h"
#include "ui/renderer/ModeFonts.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace fingora {

namespace {

constexpr double defaultInset = 16;
constexpr double badgeIconSize = 17;
constexpr double listRowHeight = 18;
constexpr double listSpacing = 8;
constexpr double currentTile = 40;
// The card's shadow: black at 0.33, blur radius 10 (three standard deviations of 5 reach 15).
constexpr double shadowRadius = 10;
constexpr double shadowMargin = 15;

double textWidth(const QFont &font, const QString &text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

double lineHeight(const QFont &font)
{
    return QFontMetricsF(font).height();
}

double badgeWidth(const StatBadge &b)
{
    return badgeIconSize + 8
        + std::max(
            textWidth(ModeFonts::headline(), b.value), textWidth(ModeFonts::caption2(), b.label));
}

double badgeHeight()
{
    return std::max(
        badgeIconSize, lineHeight(ModeFonts::headline()) + lineHeight(ModeFonts::caption2()));
}

double resetWidth()
{
    return 12 + 4 + textWidth(ModeFonts::caption(), StatisticsHeader::resetText());
}

double rowWidth(const QList<HeatmapKeyCell> &row)
{
    double w = 0;
    for (const HeatmapKeyCell &c : row)
        w += c.width;
    return w + std::max<qsizetype>(row.size() - 1, 0) * HeatmapKeyboardView::cellSpacing;
}

double listHeight(const TopKeysView &list)
{
    const auto entries = list.entries();
    const double title = lineHeight(ModeFonts::caption());
    if (entries.empty())
        return title + listSpacing + lineHeight(ModeFonts::caption2());
    return title + entries.size() * (listRowHeight + listSpacing);
}

QFont listKeyFont()
{
    return ModeFonts::monospaced(11, FontWeight::medium);
}

// The key tiles of a list share one width: 24 points, or what its longest name needs.
double listTileWidth(const TopKeysView &list)
{
    double w = 24;
    for (const auto &[key, count] : list.entries())
        w = std::max(w, std::ceil(textWidth(listKeyFont(), TopKeysView::keyLegend(key))) + 8);
    return w;
}

double listWidth(const TopKeysView &list)
{
    double w = textWidth(ModeFonts::caption(), list.title);
    const double tile = listTileWidth(list);
    for (const auto &[key, count] : list.entries())
        w = std::max(w,
            tile + 8
                + textWidth(ModeFonts::caption2(), QString::number(count) + QStringLiteral("×")));
    if (list.entries().empty())
        w = std::max(w, textWidth(ModeFonts::caption2(), TopKeysView::noDataText()));
    return std::max(w, TopKeysView::minWidth);
}

// The column beside the last key's tile: the press count over the finger line, if any.
double currentKeyColumnHeight(const CurrentKeyStats &k)
{
    const double pressed = lineHeight(ModeFonts::headline());
    return k.fingerText() ? pressed + 2 + lineHeight(ModeFonts::caption()) : pressed;
}

double currentKeyColumnWidth(const CurrentKeyStats &k)
{
    double w = textWidth(ModeFonts::headline(), k.pressedText());
    if (const auto finger = k.fingerText())
        w = std::max(w, textWidth(ModeFonts::caption(), *finger));
    return std::ceil(w);
}

QSizeF currentKeySize(const CurrentKeyStats &k)
{
    return QSizeF(defaultInset + currentTile + 16 + currentKeyColumnWidth(k) + defaultInset,
        std::max(currentTile, currentKeyColumnHeight(k)) + 2 * defaultInset);
}

void paintBadge(QPainter &p, const StatBadge &b, QPointF topLeft)
{
    const double h = badgeHeight();
    const QRectF icon(
        topLeft.x(), topLeft.y() + (h - badgeIconSize) / 2, badgeIconSize, badgeIconSize);
    SymbolIcons::paint(p, b.icon, icon, SystemColors::accent);
    const double x = icon.right() + 8;
    const double valueH = lineHeight(ModeFonts::headline());
    const double top = topLeft.y() + (h - valueH - lineHeight(ModeFonts::caption2())) / 2;
    p.setFont(ModeFonts::headline());
    p.setPen(Qt::white);
    p.drawText(QRectF(x, top, 400, valueH), Qt::AlignLeft | Qt::AlignVCenter, b.value);
    p.setFont(ModeFonts::caption2());
    p.setPen(SystemColors::secondaryLabel.toQColor());
    p.drawText(QRectF(x, top + valueH, 400, lineHeight(ModeFonts::caption2())),
        Qt::AlignLeft | Qt::AlignVCenter, b.label);
}

void paintCell(QPainter &p, const HeatmapKeyCell &c, QRectF frame, double growth)
{
    if (c.isGap())
        return;
    HeatmapKeyCell lit = c;
    lit.isHighlighted = true;
    const double scale = 1 + (lit.scaleEffect() - 1) * growth;
    p.save();
    p.translate(frame.center());
    p.scale(scale, scale);
    const QRectF r(-frame.width() / 2, -frame.height() / 2, frame.width(), frame.height());
    p.setPen(Qt::NoPen);
    p.setBrush(c.heatColor().toQColor());
    p.drawPath(ModeFonts::roundedRect(r, HeatmapKeyCell::cornerRadius));
    p.setFont(ModeFonts::rounded(10, FontWeight::medium));
    p.setPen(Qt::white);
    p.drawText(r.adjusted(-6, 0, 6, 0), Qt::AlignCenter, c.key);
    if (c.showsCount()) {
        p.setFont(ModeFonts::system(6));
        p.setPen(QColor::fromRgbF(1, 1, 1, 0.6));
        p.drawText(
            r.adjusted(-6, 0, 6, -1), Qt::AlignHCenter | Qt::AlignBottom, QString::number(c.count));
    }
    p.restore();
}

void paintList(QPainter &p, const TopKeysView &list, QPointF topLeft)
{
    double y = topLeft.y();
    p.setFont(ModeFonts::caption());
    p.setPen(SystemColors::secondaryLabel.toQColor());
    const double titleH = lineHeight(ModeFonts::caption());
    p.drawText(QRectF(topLeft.x(), y, 300, titleH), Qt::AlignLeft | Qt::AlignVCenter, list.title);
    y += titleH + listSpacing;
    const auto entries = list.entries();
    if (entries.empty()) {
        p.setFont(ModeFonts::caption2());
        p.setPen(SystemColors::gray.toQColor());
        p.drawText(QRectF(topLeft.x(), y, 300, lineHeight(ModeFonts::caption2())),
            Qt::AlignLeft | Qt::AlignVCenter, TopKeysView::noDataText());
        return;
    }
    const double tileWidth = listTileWidth(list);
    for (const auto &[key, count] : entries) {
        const QRectF tile(topLeft.x(), y, tileWidth, listRowHeight);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgbF(1, 1, 1, 0.2));
        p.drawPath(ModeFonts::roundedRect(tile, 3));
        p.setFont(listKeyFont());
        p.setPen(Qt::white);
        p.drawText(tile, Qt::AlignCenter, TopKeysView::keyLegend(key));
        p.setFont(ModeFonts::caption2());
        p.setPen(SystemColors::secondaryLabel.toQColor());
        p.drawText(QRectF(tile.right() + 8, y, 200, listRowHeight),
            Qt::AlignLeft | Qt::AlignVCenter, QString::number(count) + QStringLiteral("×"));
        y += listRowHeight + listSpacing;
    }
}

void paintCurrentKey(QPainter &p, const CurrentKeyStats &k, QRectF frame)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(1, 1, 1, 0.1));
    p.drawPath(ModeFonts::roundedRect(frame, 10));
    const QRectF tile(frame.left() + defaultInset, frame.center().y() - currentTile / 2,
        currentTile, currentTile);
    p.setBrush(k.tileColor().toQColor());
    p.drawPath(ModeFonts::roundedRect(tile, 6));
    p.setFont(ModeFonts::rounded(24, FontWeight::bold));
    p.setPen(Qt::white);
    p.drawText(tile.adjusted(-10, 0, 10, 0), Qt::AlignCenter, k.tileText());
    const double x = tile.right() + 16;
    const auto fingerText = k.fingerText();
    const double h1 = lineHeight(ModeFonts::headline());
    const double h2 = fingerText ? 2 + lineHeight(ModeFonts::caption()) : 0;
    double y = frame.center().y() - currentKeyColumnHeight(k) / 2;
    p.setFont(ModeFonts::headline());
    p.drawText(
        QRectF(x, y, frame.right() - x, h1), Qt::AlignLeft | Qt::AlignVCenter, k.pressedText());
    if (fingerText) {
        y += h1 + 2;
        p.setFont(ModeFonts::caption());
        p.setPen(SystemColors::secondaryLabel.toQColor());
        p.drawText(
            QRectF(x, y, frame.right() - x, h2 - 2), Qt::AlignLeft | Qt::AlignVCenter, *fingerText);
    }
}

} // namespace

StatisticsHeatmapPainter::Layout StatisticsHeatmapPainter::layout(const StatisticsHeatmapView &view)
{
    const StatisticsHeader header = view.header();
    const auto cells = view.keyboard().cells();
    double contentWidth = 0;
    for (const auto &row : cells)
        contentWidth = std::max(contentWidth, rowWidth(row));
    double headerWidth = 2 * defaultInset + resetWidth();
    for (const StatBadge &b : header.badges())
        headerWidth += badgeWidth(b) + StatisticsHeader::spacing;
    contentWidth = std::max(contentWidth, headerWidth);
    const TopKeysView most = view.mostUsed();
    const TopKeysView least = view.leastUsed();
    contentWidth = std::max(contentWidth, listWidth(most) + 30 + listWidth(least));
    const auto current = view.currentKey();
    const QSizeF currentSize = current ? currentKeySize(*current) : QSizeF();
    contentWidth = std::max(contentWidth, currentSize.width());

    const double keyboardHeight = cells.size() * HeatmapKeyCell::height
        + (cells.size() - 1) * HeatmapKeyboardView::rowSpacing;
    const double listsHeight = std::max(listHeight(most), listHeight(least));

    Layout l;
    const double left = StatisticsHeatmapView::inset;
    double y = StatisticsHeatmapView::inset;
    l.header = QRectF(left, y, contentWidth, badgeHeight());
    l.resetButton
        = QRectF(l.header.right() - defaultInset - resetWidth(), y, resetWidth(), badgeHeight());
    y += l.header.height() + StatisticsHeatmapView::spacing;
    l.keyboard = QRectF(left, y, contentWidth, keyboardHeight);
    y += keyboardHeight + StatisticsHeatmapView::spacing;
    l.lists = QRectF(left, y, contentWidth, listsHeight);
    const double listsLeft = left + (contentWidth - (listWidth(most) + 30 + listWidth(least))) / 2;
    l.mostUsed = QRectF(
        listsLeft, y + (listsHeight - listHeight(most)) / 2, listWidth(most), listHeight(most));
    l.leastUsed = QRectF(l.mostUsed.right() + 30, y + (listsHeight - listHeight(least)) / 2,
        listWidth(least), listHeight(least));
    y += listsHeight;
    if (current) {
        y += StatisticsHeatmapView::spacing;
        l.currentKey
            = QRectF(QPointF(left + (contentWidth - currentSize.width()) / 2, y), currentSize);
        y += currentSize.height();
    }
    y += StatisticsHeatmapView::inset;
    l.card = QRectF(0, 0, contentWidth + 2 * StatisticsHeatmapView::inset, y);
    // Room around the card for its shadow.
    const QPointF m(shadowMargin, shadowMargin);
    for (QRectF *r : {&l.card, &l.header, &l.resetButton, &l.keyboard, &l.lists, &l.mostUsed,
             &l.leastUsed, &l.currentKey}) {
        if (!r->isNull())
            r->translate(m);
    }
    l.size = l.card.size() + QSizeF(2 * shadowMargin, 2 * shadowMargin);
    return l;
}

QPointF StatisticsHeatmapPainter::cellCentre(const StatisticsHeatmapView &view, int row, int column)
{
    const Layout l = layout(view);
    const auto cells = view.keyboard().cells();
    const auto &r = cells.at(row);
    double x = l.keyboard.left() + (l.keyboard.width() - rowWidth(r)) / 2;
    for (int i = 0; i < column; ++i)
        x += r.at(i).width + HeatmapKeyboardView::cellSpacing;
    const double y
        = l.keyboard.top() + row * (HeatmapKeyCell::height + HeatmapKeyboardView::rowSpacing);
    return QPointF(x + r.at(column).width / 2, y + HeatmapKeyCell::height / 2);
}

void StatisticsHeatmapPainter::paint(
    QPainter &p, const StatisticsHeatmapView &view, const CellGrowth &growth)
{
    const Layout l = layout(view);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QPainterPath card = ModeFonts::roundedRect(l.card, StatisticsHeatmapView::cornerRadius);
    BlurCache::paint(p, card,
        QStringLiteral("heatmap:%1x%2").arg(l.card.width()).arg(l.card.height()), shadowRadius / 2,
        Color::gray(0, 0.33));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(0, 0, 0, 0.75));
    p.drawPath(card);

    double x = l.header.left() + defaultInset;
    for (const StatBadge &b : view.header().badges()) {
        paintBadge(p, b, QPointF(x, l.header.top()));
        x += badgeWidth(b) + StatisticsHeader::spacing;
    }
    const QRectF reset = l.resetButton;
    SymbolIcons::paint(p, StatisticsHeader::resetSymbol(),
        QRectF(reset.left(), reset.center().y() - 6, 12, 12), SystemColors::red);
    p.setFont(ModeFonts::caption());
    p.setPen(SystemColors::red.toQColor());
    p.drawText(reset.adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
        StatisticsHeader::resetText());

    const auto cells = view.keyboard().cells();
    const auto grown = [&](int r, int c) {
        return growth.value(r * 100 + c, cells[r][c].isHighlighted ? 1.0 : 0.0);
    };
    // Growing cells reach over their neighbours, so they are drawn last.
    for (int pass = 0; pass < 2; ++pass) {
        for (int r = 0; r < cells.size(); ++r) {
            for (int c = 0; c < cells[r].size(); ++c) {
                if ((grown(r, c) > 0) != (pass == 1))
                    continue;
                const QPointF centre = cellCentre(view, r, c);
                const QRectF frame(centre.x() - cells[r][c].width / 2,
                    centre.y() - HeatmapKeyCell::height / 2, cells[r][c].width,
                    HeatmapKeyCell::height);
                paintCell(p, cells[r][c], frame, grown(r, c));
            }
        }
    }

    paintList(p, view.mostUsed(), l.mostUsed.topLeft());
    paintList(p, view.leastUsed(), l.leastUsed.topLeft());

    if (const auto current = view.currentKey())
        paintCurrentKey(p, *current, l.currentKey);
    p.restore();
}

} // namespace fingora
