#pragma once
// Breaking a text layout into lines of one width, one under the other with extra spacing
// between them; the labels, passages and the typed panel of the practice screens all do this.

class QTextLayout;

namespace fingora::TextLines {

// Lays out the lines of `layout` (its text, font and options set) at `width`; the height used.
double breakLines(QTextLayout &layout, double width, double lineSpacing = 0);

} // namespace fingora::TextLines
