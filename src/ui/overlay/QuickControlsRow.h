#pragma once
// The row of capsule switches under the keyboard: auto-hide (or the shortcuts-only switch),
// appearance, hands, typing field, placement, speed and practice. Most open a quick picker
// beside the pill; a pill with a settings link shows a small gear under the pointer that opens
// the settings window there. The row draws at the keyboard's scale (kept within 0.45 to 1) and
// reserves only the scaled size; it reports its natural size as its size hint.

#include "model/overlay/OverlayChrome.h"
#include "ui/overlay/OverlayChromeContext.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace fingora {

enum class QuickPicker;

// One capsule of the row, drawn at `scale`: a switch with a title, symbol or field picture.
class HoverPill : public QWidget {
    Q_OBJECT
public:
    explicit HoverPill(QWidget *parent = nullptr);
    void setItem(const OverlayChrome::QuickControlItem &item);
    const OverlayChrome::QuickControlItem &item() const { return m_item; }
    void setScale(double scale);
    // The size at scale 1.
    virtual QSize naturalSize() const;
    bool isHovered() const { return m_hover; }
    bool showsGear() const;
    // The gear's rectangle in the pill (at the current scale).
    QRectF gearRect() const;

    std::function<void()> onClick;
    std::function<void()> onGear;

    // The pill's fill for its state.
    static Color fillFor(bool isOn, bool hover, const Color &tint);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    virtual void paintContent(QPainter &p, const QRectF &capsule);
    virtual void clickedAt(QPointF natural);
    void paintGear(QPainter &p, const QRectF &capsule);

    OverlayChrome::QuickControlItem m_item;
    double m_scale = 1;
    bool m_hover = false;
    bool m_gearHover = false;
    bool m_pressed = false;
};

// The speed switch: live speed and unit, a pin for the meter, the speed picker on a click.
class CpmPill : public HoverPill {
    Q_OBJECT
public:
    explicit CpmPill(AppState &state, QWidget *parent = nullptr);
    QSize naturalSize() const override;
    // The pin's rectangle at scale 1.
    QRectF pinRect() const;
    std::function<void()> onSpeed;

protected:
    void paintContent(QPainter &p, const QRectF &capsule) override;
    void clickedAt(QPointF natural) override;

private:
    double speedWidth() const;
    AppState &m_state;
};

class QuickControlsRow : public QWidget {
    Q_OBJECT
public:
    // `overlay` is the panel's window, which the pickers close with.
    QuickControlsRow(const OverlayChromeContext &context, QWidget *overlay, QWidget *parent = nullptr);
    ~QuickControlsRow() override;

    void refresh();
    QSize sizeHint() const override;
    double scale() const;

    QList<HoverPill *> pills() const { return m_pills; }
    HoverPill *pill(OverlayChrome::QuickControlItem::Kind kind) const;
    // Opens the picker of a pill (the pill's own click does this).
    void openPicker(HoverPill *pill);

    // Replaces the picker call (tests); given the picker and its anchor in global coordinates.
    std::function<void(QuickPicker, QRect)> pickerOpener;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPills();
    HoverPill *makePill(OverlayChrome::QuickControlItem::Kind kind);
    void watchPicker();

    OverlayChromeContext m_ctx;
    QPointer<QWidget> m_overlay;
    QList<HoverPill *> m_pills;
    CpmPill *m_speed = nullptr;
    QTimer m_pickerWatch;
    QSize m_natural;
};

} // namespace fingora
