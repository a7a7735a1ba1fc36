#pragma once
// The capsule (or circle) of the overlay's chrome: an optional symbol and an optional text on a
// filled, stroked capsule with an optional drop shadow, at a fixed height or its natural one.
// A chip with a click handler is a plain button; its owner restyles it on hover.

#include "model/renderer/Color.h"
#include "model/renderer/TextStyle.h"

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>

namespace fingora {

struct ChipStyle {
    QString symbol;
    double symbolSize = 11;
    std::optional<Color> symbolColor; // else the foreground
    QString text;
    double textSize = 11;
    FontWeight textWeight = FontWeight::semibold;
    Color foreground {1, 1, 1, 1};
    double spacing = 5;
    double paddingH = 10;
    double paddingV = 6;
    double height = 0; // 0: the content's height plus the vertical padding
    double width = 0;  // 0: natural
    bool circle = false;
    Color fill {0, 0, 0, 0};
    Color stroke {0, 0, 0, 0};
    double strokeWidth = 1;
    // Drop shadow: colour, radius and downward offset; room for it is kept round the capsule.
    std::optional<Color> shadow;
    double shadowRadius = 0;
    double shadowOffsetY = 0;
    double labelScale = 1;
    bool operator==(const ChipStyle &) const = default;
};

class ChromeChip : public QWidget {
    Q_OBJECT
public:
    explicit ChromeChip(QWidget *parent = nullptr);

    void setChipStyle(const ChipStyle &style);
    const ChipStyle &chipStyle() const { return m_style; }
    // Makes the chip a button; without a handler it takes no clicks.
    void setOnClick(std::function<void()> onClick);
    std::function<void(bool)> onHoverChanged;
    bool isHovered() const { return m_hover; }

    // The capsule's own rectangle inside the chip (without the shadow's room).
    QRectF capsuleRect() const;
    // How many times the chip was drawn into its picture: a repaint with nothing changed lays
    // the picture down again.
    int picturesMade() const { return m_picturesMade; }
    QSize sizeHint() const override;

    // The capsule of `rect`: a circle when square, else half-round ends.
    static void paintCapsule(QPainter &p, const QRectF &rect, const Color &fill,
        const Color &stroke, double strokeWidth);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void paintChip(QPainter &p) const;
    int shadowRoom() const;
    QSizeF contentSize() const;

    ChipStyle m_style;
    std::function<void()> m_onClick;
    bool m_hover = false;
    bool m_pressed = false;
    QPixmap m_picture;
    ChipStyle m_pictured;
    int m_picturesMade = 0;
};

} // namespace fingora
