#pragma once
// The row of capsule switches under the keyboard: auto-hide (or the shortcuts-only switch),
// appearance, hands, typing field, placement, speed and practice. Most open a quick picker
// beside the pill; a pill with a settings link shows a small gear under the pointer that opens
// the settings window there. The row draws at the keyboard's scale (kept within 0.45 to 1) and
// reserves only the scaled size; it reports its natural size as its size hint.

#include "model/overlay/OverlayChrome.h"
#include "ui/kit/Animator.h"
#include "ui/overlay/OverlayChromeContext.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace fingora {

enum class QuickPicker;

// One capsule of the row, drawn at `scale`: a switch with a title, symbol or field picture. Its
// fill and border ease out over 0.14 s as the pointer comes and goes; the gear grows and fades in
// and out over 0.5 s.
class HoverPill : public QWidget {
    Q_OBJECT
public:
    static constexpr double hoverSeconds = 0.14;
    static constexpr double gearSeconds = 0.5;

    explicit HoverPill(QWidget *parent = nullptr);
    void setItem(const OverlayChrome::QuickControlItem &item);
    const OverlayChrome::QuickControlItem &item() const { return m_item; }
    void setScale(double scale);
    // The size at scale 1.
    virtual QSize naturalSize() const;
    bool isHovered() const { return m_hover; }
    // Whether this pill's picker is open.
    bool pickerOpen() const { return m_pickerOpen; }
    void setPickerOpen(bool open) { m_pickerOpen = open; }
    bool showsGear() const;
    // How far the hover look and the gear have come in (0 to 1), and how much the pill is drawn
    // (it fades as the row re-lays out).
    double hoverAmount() const { return m_hoverAmount.value(); }
    double gearAmount() const { return m_gearAmount.value(); }
    double appearance() const { return m_appearance.value(); }
    void fadeTo(double opacity, double seconds);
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
    // The tooltip under `pos` (in the pill's coordinates).
    virtual QString toolTipAt(QPointF pos) const;
    void paintGear(QPainter &p, const QRectF &capsule);
    void hoverChanged();

    OverlayChrome::QuickControlItem m_item;
    double m_scale = 1;
    bool m_hover = false;
    bool m_gearHover = false;
    bool m_pressed = false;
    bool m_pickerOpen = false;
    Animator m_hoverAmount {0};
    Animator m_gearAmount {0};
    Animator m_appearance {1};
};

// The speed switch: live speed and unit, a pin for the meter, the speed picker on a click.
class CpmPill : public HoverPill {
    Q_OBJECT
public:
    explicit CpmPill(AppState &state, QWidget *parent = nullptr);
    QSize naturalSize() const override;
    // The pin's rectangle at scale 1.
    QRectF pinRect() const;
    // Repaints when the speed, its unit, the typing state or the pin differ from the last paint.
    void refreshShown();
    std::function<void()> onSpeed;

protected:
    void paintContent(QPainter &p, const QRectF &capsule) override;
    void clickedAt(QPointF natural) override;
    QString toolTipAt(QPointF pos) const override;

private:
    double speedWidth() const;
    QString shownState() const;
    AppState &m_state;
    QString m_shown;
};

// When one of the settings that shape the row changes (the root view's layout signature), the
// pills glide to their new places, new ones fade in and dropped ones fade out, easing out over
// 0.25 s.
class QuickControlsRow : public QWidget {
    Q_OBJECT
public:
    static constexpr double relayoutSeconds = 0.25;

    // `overlay` is the panel's window, which the pickers close with.
    QuickControlsRow(const OverlayChromeContext &context, QWidget *overlay, QWidget *parent = nullptr);
    ~QuickControlsRow() override;

    void refresh();
    QSize sizeHint() const override;
    double scale() const;
    bool isRelayingOut() const { return m_relayout.isAnimating(); }

    QList<HoverPill *> pills() const { return m_pills; }
    HoverPill *pill(OverlayChrome::QuickControlItem::Kind kind) const;
    // Opens the picker of a pill (the pill's own click does this).
    void openPicker(HoverPill *pill);

    // Replaces the picker call (tests); given the picker, its anchor in global coordinates and
    // what to call when it closes.
    std::function<void(QuickPicker, QRect, std::function<void()>)> pickerOpener;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPills();
    HoverPill *makePill(OverlayChrome::QuickControlItem::Kind kind);

    OverlayChromeContext m_ctx;
    QPointer<QWidget> m_overlay;
    QList<HoverPill *> m_pills;
    CpmPill *m_speed = nullptr;
    QSize m_natural;
    QString m_signature;
    Animator m_relayout {1};
    // Where each pill stood when the re-layout began, and the pills fading out.
    QHash<HoverPill *, QRectF> m_from;
    QList<HoverPill *> m_leaving;
    bool m_restarting = false;
};

} // namespace fingora
