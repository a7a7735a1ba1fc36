#include "ui/kit/ChangedTiles.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <list>

namespace fingora {

namespace {

qint64 areaOf(const QRect &r)
{
    return qint64(r.width()) * r.height();
}

// The marked tiles' extent across one line of tiles (a row or a column); empty when hi < lo.
struct Extent {
    int lo = INT_MAX;
    int hi = -1;
    bool empty() const { return hi < 0; }
    void add(const Extent &e)
    {
        lo = std::min(lo, e.lo);
        hi = std::max(hi, e.hi);
    }
};

// A rectangle of the cover (in tiles), and the cut that would save the most area: two boxes,
// each round the marked tiles on its side of a row or column line.
struct Piece {
    QRect box;
    qint64 saves = 0;
    QRect first;
    QRect second;
};

} // namespace

ChangedTiles::ChangedTiles(QSize pixels, int tile)
    : m_pixels(pixels)
    , m_tile(std::max(1, tile))
    , m_wide((pixels.width() + m_tile - 1) / m_tile)
    , m_high((pixels.height() + m_tile - 1) / m_tile)
    , m_marks(size_t(std::max(0, m_wide)) * size_t(std::max(0, m_high)), 0)
{ }

void ChangedTiles::compareRow(int y, int left, const QRgb *a, const QRgb *b, int width)
{
    if (y < 0 || y >= m_pixels.height() || left < 0 || width <= 0)
        return;
    width = std::min(width, m_pixels.width() - left);
    // Most rows of a stale area did not change at all.
    if (width <= 0 || std::memcmp(a, b, size_t(width) * sizeof(QRgb)) == 0)
        return;
    char *row = m_marks.data() + size_t(y / m_tile) * size_t(m_wide);
    int tx = left / m_tile;
    // From `x` to the end of its tile, in the row.
    for (int x = 0, end = std::min(width, (tx + 1) * m_tile - left); x < width;
         x = end, end = std::min(width, end + m_tile), ++tx) {
        if (!row[tx] && std::memcmp(a + x, b + x, size_t(end - x) * sizeof(QRgb)) != 0) {
            row[tx] = 1;
            ++m_count;
            m_marked |= QRect(tx, y / m_tile, 1, 1);
        }
    }
}

QRegion ChangedTiles::cover(int most) const
{
    if (m_count == 0)
        return {};
    const auto marked = [&](int x, int y) { return m_marks[size_t(y) * size_t(m_wide) + size_t(x)] != 0; };
    // The best cut of `box` along rows or columns: the one whose two boxes leave out the most.
    const auto cut = [&](Piece &piece) {
        const QRect &box = piece.box;
        const size_t wide = size_t(box.width()), high = size_t(box.height());
        std::vector<Extent> columns(wide), rows(high);
        for (int y = 0; y < box.height(); ++y) {
            for (int x = 0; x < box.width(); ++x) {
                if (!marked(box.left() + x, box.top() + y))
                    continue;
                columns[size_t(x)].add({y, y});
                rows[size_t(y)].add({x, x});
            }
        }
        // Lines along one axis: each line's extent across; `across` says which way the lines run.
        const auto along = [&](const std::vector<Extent> &lines, bool columnsCut) {
            const int n = int(lines.size());
            const size_t count = lines.size();
            std::vector<int> firstBefore(count), lastAfter(count);
            std::vector<Extent> before(count), after(count);
            int first = -1;
            Extent e;
            for (int i = 0; i < n; ++i) {
                if (!lines[size_t(i)].empty()) {
                    first = first < 0 ? i : first;
                    e.add(lines[size_t(i)]);
                }
                firstBefore[size_t(i)] = first;
                before[size_t(i)] = e;
            }
            int last = -1;
            e = {};
            for (int i = n - 1; i >= 0; --i) {
                if (!lines[size_t(i)].empty()) {
                    last = last < 0 ? i : last;
                    e.add(lines[size_t(i)]);
                }
                lastAfter[size_t(i)] = last;
                after[size_t(i)] = e;
            }
            // The box is its marks' own: its first and last lines are marked.
            int lastBefore = 0;
            for (int c = 1; c < n; ++c) {
                if (!lines[size_t(c - 1)].empty())
                    lastBefore = c - 1;
                if (lines[size_t(c)].empty())
                    continue;
                const Extent &a = before[size_t(c - 1)], &b = after[size_t(c)];
                const QRect one = columnsCut
                    ? QRect(QPoint(box.left() + firstBefore[size_t(c - 1)], box.top() + a.lo),
                          QPoint(box.left() + lastBefore, box.top() + a.hi))
                    : QRect(QPoint(box.left() + a.lo, box.top() + firstBefore[size_t(c - 1)]),
                          QPoint(box.left() + a.hi, box.top() + lastBefore));
                const QRect two = columnsCut
                    ? QRect(QPoint(box.left() + c, box.top() + b.lo),
                          QPoint(box.left() + lastAfter[size_t(c)], box.top() + b.hi))
                    : QRect(QPoint(box.left() + b.lo, box.top() + c),
                          QPoint(box.left() + b.hi, box.top() + lastAfter[size_t(c)]));
                const qint64 saves = areaOf(box) - areaOf(one) - areaOf(two);
                if (saves > piece.saves) {
                    piece.saves = saves;
                    piece.first = one;
                    piece.second = two;
                }
            }
        };
        piece.saves = 0;
        along(columns, true);
        along(rows, false);
    };
    const QRect box = m_marked;
    const QRect picture(QPoint(0, 0), m_pixels);
    const auto inPixels = [&](const std::list<Piece> &pieces) {
        QRegion out;
        for (const Piece &p : pieces) {
            out += QRect(p.box.left() * m_tile, p.box.top() * m_tile, p.box.width() * m_tile,
                       p.box.height() * m_tile)
                & picture;
        }
        return out;
    };
    // Cut the piece that saves the most, again and again; a region bands rectangles of unequal
    // heights side by side into more of them, so the cutting stops before those grow past `most`.
    std::list<Piece> pieces {Piece {box}};
    cut(pieces.front());
    QRegion region = inPixels(pieces);
    while (int(pieces.size()) < most) {
        const auto best = std::max_element(pieces.begin(), pieces.end(),
            [](const Piece &a, const Piece &b) { return a.saves < b.saves; });
        if (best->saves <= 0)
            break;
        std::list<Piece> next = pieces;
        auto at = std::next(next.begin(), std::distance(pieces.begin(), best));
        Piece second {at->second};
        at->box = at->first;
        cut(*at);
        cut(second);
        next.push_back(second);
        const QRegion tried = inPixels(next);
        if (tried.rectCount() > most)
            break;
        pieces = std::move(next);
        region = tried;
    }
    return region;
}

} // namespace fingora
