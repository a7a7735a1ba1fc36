#pragma once
// The overlay's root view. It stacks, top to bottom, the typing bar, the tool-focus bar, the
// keyboard of the current display mode with everything that floats over it (the pointer
// aperture cut into it, the drag grip in hide-on-hover mode), and the row of quick-control
// pills; it reports the rectangles of its parts to the panel (in hide-on-hover mode the rest of
// the keyboard lets clicks through), decides which hover signal counts, dims the controls in
// hide-on-hover mode, and publishes hover and the keyboard body frame into the settings state. It re-evaluates once per main-queue
// turn after the settings or the pointer state changed.
//
// The bars, the pill row and the keyboard view are hosted widgets; until one is set, a slot is
// empty (the keyboard slot shows a placeholder plate). A child widget marked with
// `markPointerRegion` reports its rectangle under that name while it is shown.

#include "model/overlay/KeycapsPulse.h"
#include "model/overlay/OverlayContentLayout.h"
#include "model/overlay/OverlayStateLinks.h"
#include "model/overlay/PointerRegions.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace fingora {

class KeyboardPlaceholder;
class OverlayDragHandle;
class OverlayPanel;
class PulseRingView;
class Scheduler;
class SecureInputDimEffect;

class OverlayContentView : public QWidget {
    Q_OBJECT
public:
    OverlayContentView(const OverlayStateLinks &state, OverlayPanel &panel, Scheduler &scheduler,
        QWidget *parent = nullptr);
    ~OverlayContentView() override;

    // Marks a widget inside the view as the named click region (see PointerRegions).
    static void markPointerRegion(QWidget *widget, const QString &name);

    // Hosted parts; the view takes ownership. Null empties the slot.
    void setTypingBar(QWidget *bar);
    void setToolFocusBar(QWidget *bar);
    void setKeyboardView(QWidget *view);
    void setQuickControlsRow(QWidget *row);
    // A banner in a strip of its own just above the keyboard, which the view has room for only
    // while the banner shows: a lasting message that would hide the keys' legends. Its lowest
    // `overlap` pixels (a shadow) may lie on the keyboard's rim.
    void setBannerAboveKeyboard(QWidget *banner, int overlap);
    // A layer floating over the keyboard at an edge or corner, inset by `margins`.
    void addKeyboardLayer(QWidget *layer, Qt::Alignment alignment, QMargins margins = {});
    // Moves a layer away from its place by `offset` (a layer sliding in or out).
    void setLayerOffset(QWidget *layer, QPoint offset);

    // The size the view asks for; the panel follows it.
    QSize sizeHint() const override;
    // Called with the old and the new fitting size whenever it changes.
    std::function<void(QSizeF, QSizeF)> onFittingSizeChanged;

    // Derived values of the last evaluation.
    bool isHovering() const;
    bool showQuickControls() const;
    double quickControlsScale() const;
    QString hoverRowLayoutSignature() const { return m_signature; }
    // What pointer-revealed controls below the root read.
    bool dimPointerControls() const;
    double pointerControlsOpacity() const;
    const PointerRegionMap &pointerRegions() const { return m_regions; }

    // The snooze popover of the corner controls; mirrored into the panel.
    bool showSnoozeMenu() const { return m_showSnoozeMenu; }
    void setShowSnoozeMenu(bool show);
    bool snoozeHover() const { return m_snoozeHover; }
    void setSnoozeHover(bool hover);

    // The hands view's measure of the keyboard body, in this view's coordinates.
    void reportKeyboardBodyRect(const QRectF &rect);
    // Where the keyboard body lies inside `source` (none while it is not drawn there): measured
    // now and again after every layout of this view, since the bars above it move it.
    void setKeyboardBodySource(QWidget *source, std::function<std::optional<QRectF>()> body);
    // The source's measure changed: it is reported again.
    void measureKeyboardBody();
    // The view's own hover callback (entered or left).
    void nativeHoverChanged(bool hovering);

    // Runs a pending re-evaluation now (tests).
    void evaluate();
    // Called at the start of every evaluation, before the layout, so hosted parts can follow
    // the settings and the hover state first.
    std::function<void()> onEvaluate;
    // Asks for an evaluation on the next turn.
    void scheduleEvaluation();

    OverlayPanel &panel() const { return m_panel; }

    QWidget *keyboardStack() const { return m_keyboardStack; }
    OverlayDragHandle *dragHandle() const { return m_dragHandle; }
    QWidget *keyboardView() const;
    PulseRingView *pulseRing() const { return m_pulseRing; }
    SecureInputDimEffect *secureInputDimming() const { return m_dimEffect; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct Layer {
        QPointer<QWidget> widget;
        Qt::Alignment alignment;
        QMargins margins;
        QPoint offset;
    };
    void placeLayer(const Layer &layer, const QRect &bounds);
    void relayout();
    void placeLayers();
    void collectPointerRegions();
    void applyAperture();
    void host(QPointer<QWidget> &slot, QWidget *container, QWidget *widget);

    OverlayStateLinks m_state;
    OverlayPanel &m_panel;
    KeycapsPulse m_pulse;
    SubscriptionBag m_subscriptions;
    bool m_evaluationPending = false;

    QWidget *m_typingBarSlot;
    QWidget *m_toolFocusSlot;
    QWidget *m_keyboardStack;
    QWidget *m_keyboardContent;
    QWidget *m_quickControlsSlot;
    QPointer<QWidget> m_typingBar;
    QPointer<QWidget> m_toolFocusBar;
    QPointer<QWidget> m_keyboardView;
    QPointer<QWidget> m_quickControlsRow;
    QPointer<QWidget> m_banner;
    int m_bannerOverlap = 0;
    QPointer<QWidget> m_bodySource;
    std::function<std::optional<QRectF>()> m_body;
    KeyboardPlaceholder *m_placeholder;
    PulseRingView *m_pulseRing;
    SecureInputDimEffect *m_dimEffect;
    OverlayDragHandle *m_dragHandle;
    QList<Layer> m_layers;

    QSize m_fittingSize;
    QRect m_quickControlsRect;
    PointerRegionMap m_regions;
    QString m_signature;
    bool m_nativeHovering = false;
    bool m_showSnoozeMenu = false;
    bool m_snoozeHover = false;
};

} // namespace fingora
