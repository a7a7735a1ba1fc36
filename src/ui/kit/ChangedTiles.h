#pragma once
// Where a picture changed, kept as square tiles of pixels, and a repaint that covers them in a
// few rectangles. One bounding box of a change repaints far more than changed (a hand moving
// its fingers changes thin slanted edges all over its box); a region of many small rectangles
// costs every widget painting under it more than the pixels it saves.

#include <QRect>
#include <QRegion>
#include <QRgb>
#include <QSize>

#include <vector>

namespace fingora {

class ChangedTiles {
public:
    ChangedTiles(QSize pixels, int tile);

    // Marks the tiles of row `y` where the `width` pixels from `left` differ between `a` and `b`
    // (each the row's pixels from `left` on).
    void compareRow(int y, int left, const QRgb *a, const QRgb *b, int width);
    bool isEmpty() const { return m_count == 0; }

    // Rectangles (pixels, within the picture) covering every changed tile, at most `most` of
    // them also once a region has banded them; where a tile changed, its whole tile repaints.
    QRegion cover(int most) const;

private:
    QSize m_pixels;
    int m_tile;
    int m_wide;
    int m_high;
    std::vector<char> m_marks;
    int m_count = 0;
    // The marked tiles' bounding box, kept as they are marked: the canvas is far larger than
    // what a frame changes.
    QRect m_marked;
};

} // namespace fingora
