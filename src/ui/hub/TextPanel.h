#pragma once
// A box of laid-out text on a practice screen: as tall as its text at the box's width, up to
// the box's greatest height, then scrolling with a thin indicator; the owner lays the text and
// paints what lies behind it (a fill, an outline).

#include <QScrollArea>

#include <functional>

class QTextLayout;

namespace fingora {

class TextPanel : public QScrollArea {
    Q_OBJECT
public:
    // Lays the text in the layout at a width; returns the height used.
    using Lay = std::function<double(QTextLayout &, double width)>;

    explicit TextPanel(double inset, QWidget *parent = nullptr);

    // Sets how the text is laid and puts it in the box; owners call it once they are ready to
    // be asked.
    void setLay(Lay lay);
    // Paints behind the text, across the visible part of the box.
    void setBackground(std::function<void(QPainter &, const QRectF &)> paint);
    // Takes in a changed text: its height, then a repaint.
    void relayout();
    // Shows the end of the text (on the next turn, once the new height is laid out).
    void scrollToEnd();
    // Scrolls just enough to show the line holding the character at `position` (on the next
    // turn, like scrollToEnd).
    void keepInView(int position);
    QWidget *body() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class Body;
    double m_inset;
    Body *m_body = nullptr;
    std::function<void(QPainter &, const QRectF &)> m_background;
};

} // namespace fingora
