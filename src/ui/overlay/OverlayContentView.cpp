#include "ui/overlay/OverlayContentView.h"

#include "model/overlay/OverlayPanel.h"
#include "ui/overlay/KeyboardPlaceholder.h"
#include "ui/overlay/OverlayDragHandle.h"
#include "ui/overlay/PointerControlEmphasis.h"
#include "ui/overlay/PulseRingView.h"
#include "ui/overlay/SecureInputDimEffect.h"

#include <QEnterEvent>
#include <QLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace fingora {

namespace {

const char *const regionProperty = "fingoraPointerRegion";
const char *const watchedProperty = "fingoraPointerRegionWatched";

QSize hintOf(const QWidget *w)
{
    return w ? w->sizeHint().expandedTo(QSize(0, 0)) : QSize(0, 0);
}

// Watches a marked widget, so its region follows it as it moves, resizes, shows or hides.
class RegionWatcher : public QObject {
public:
    RegionWatcher(std::function<void()> changed, QObject *parent)
        : QObject(parent)
        , m_changed(std::move(changed))
    { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            m_changed();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_changed;
};

} // namespace

OverlayContentView::OverlayContentView(
    const OverlayStateLinks &state, OverlayPanel &panel, Scheduler &scheduler, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_panel(panel)
    , m_pulse(scheduler)
    , m_typingBarSlot(new QWidget(this))
    , m_toolFocusSlot(new QWidget(this))
    , m_keyboardStack(new QWidget(this))
    , m_keyboardContent(new QWidget(m_keyboardStack))
    , m_quickControlsSlot(new QWidget(this))
    , m_placeholder(new KeyboardPlaceholder(m_keyboardContent))
    , m_pulseRing(new PulseRingView(m_keyboardContent))
    , m_dimEffect(new SecureInputDimEffect())
    , m_dragHandle(new OverlayDragHandle())
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_keyboardContent->setGraphicsEffect(m_dimEffect);
    // A hosted part that changes its size asks its parent for a new layout.
    // So does a layer over the keyboard.
    for (QWidget *slot : {m_typingBarSlot, m_toolFocusSlot, m_keyboardContent, m_quickControlsSlot,
             m_keyboardStack})
        slot->installEventFilter(this);
    // The pill row is drawn over the keyboard where its padding reaches up into it.
    m_quickControlsSlot->raise();
    auto *watcher = new RegionWatcher([this] { scheduleEvaluation(); }, this);
    watcher->setObjectName(QStringLiteral("regionWatcher"));
    // The grip floats over the top edge of the keyboard, above every other layer.
    markPointerRegion(m_dragHandle, PointerRegions::dragHandle);
    PointerControlEmphasis::attach(m_dragHandle);
    m_dragHandle->hide();
    addKeyboardLayer(m_dragHandle, Qt::AlignTop | Qt::AlignHCenter, {0, 6, 0, 0});

    m_subscriptions += m_state.objectWillChange->connect([this] { scheduleEvaluation(); });
    m_subscriptions
        += m_panel.pointerVisibility().objectWillChange.connect([this] { scheduleEvaluation(); });
    // The hole follows the pointer on the next turn, without a new layout.
    m_subscriptions += m_panel.pointerVisibility().aperture.center.changes().sink(
        [this](const std::optional<QPointF> &) {
            QTimer::singleShot(0, this, [this] { applyAperture(); });
        });
    m_subscriptions += m_state.keycapsPulseToken->publisher().removeDuplicates().dropFirst().sink(
        [this](const qint64 &) { m_pulse.pulse(); });
    m_subscriptions
        += m_pulse.sourcePulse.subscribe([this](const bool &lit) { m_pulseRing->setLit(lit); });
    // An open snooze menu closes when the overlay is switched off.
    m_subscriptions += m_state.overlayVisible->changes().sink([this](const bool &visible) {
        if (!visible)
            setShowSnoozeMenu(false);
    });
    evaluate();
}

OverlayContentView::~OverlayContentView() = default;

void OverlayContentView::markPointerRegion(QWidget *widget, const QString &name)
{
    widget->setProperty(regionProperty, name);
}

void OverlayContentView::host(QPointer<QWidget> &slot, QWidget *container, QWidget *widget)
{
    if (slot && slot != widget)
        delete slot.data();
    slot = widget;
    if (widget) {
        widget->setParent(container);
        widget->show();
    }
    scheduleEvaluation();
}

void OverlayContentView::setTypingBar(QWidget *bar)
{
    host(m_typingBar, m_typingBarSlot, bar);
}

void OverlayContentView::setToolFocusBar(QWidget *bar)
{
    host(m_toolFocusBar, m_toolFocusSlot, bar);
}

void OverlayContentView::setKeyboardView(QWidget *view)
{
    // The keyboard only shows; a click on it moves the panel in edit mode, nothing else.
    if (view)
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
    host(m_keyboardView, m_keyboardContent, view);
    m_placeholder->setVisible(!view);
    m_pulseRing->raise();
}

void OverlayContentView::setQuickControlsRow(QWidget *row)
{
    host(m_quickControlsRow, m_quickControlsSlot, row);
}

void OverlayContentView::setBannerAboveKeyboard(QWidget *banner, int overlap)
{
    m_bannerOverlap = overlap;
    host(m_banner, this, banner);
}

void OverlayContentView::addKeyboardLayer(QWidget *layer, Qt::Alignment alignment, QMargins margins)
{
    layer->setParent(m_keyboardStack);
    if (layer != m_dragHandle)
        layer->show();
    layer->raise();
    m_layers.append({layer, alignment, margins, {}});
    // Nothing is drawn over the grip.
    if (m_dragHandle && layer != m_dragHandle)
        m_dragHandle->raise();
    scheduleEvaluation();
}

void OverlayContentView::setLayerOffset(QWidget *layer, QPoint offset)
{
    for (Layer &l : m_layers) {
        if (l.widget == layer && l.offset != offset) {
            l.offset = offset;
            placeLayer(l, m_keyboardStack->rect());
        }
    }
}

QWidget *OverlayContentView::keyboardView() const
{
    return m_keyboardView ? m_keyboardView.data() : static_cast<QWidget *>(m_placeholder);
}

QSize OverlayContentView::sizeHint() const
{
    return m_fittingSize;
}

bool OverlayContentView::isHovering() const
{
    return OverlayContentLayout::isHovering(m_state.hideKeyboardOnHover->get(),
        m_panel.pointerVisibility().hovering.get(), m_nativeHovering);
}

bool OverlayContentView::showQuickControls() const
{
    return OverlayContentLayout::showQuickControls(isHovering(),
        m_panel.pointerVisibility().controlsRevealed.get(), m_state.hoverPickerOpen->get());
}

double OverlayContentView::quickControlsScale() const
{
    return OverlayContentLayout::quickControlsScale(
        OverlayContentLayout::shownScale(m_state), m_state.compactScale->get());
}

bool OverlayContentView::dimPointerControls() const
{
    return m_state.hideKeyboardOnHover->get();
}

double OverlayContentView::pointerControlsOpacity() const
{
    return m_state.pointerControlsOpacity->get();
}

void OverlayContentView::setShowSnoozeMenu(bool show)
{
    if (show == m_showSnoozeMenu)
        return;
    m_showSnoozeMenu = show;
    m_panel.controlsMenuOpen = show;
    scheduleEvaluation();
}

void OverlayContentView::setSnoozeHover(bool hover)
{
    if (hover == m_snoozeHover)
        return;
    m_snoozeHover = hover;
    scheduleEvaluation();
}

void OverlayContentView::reportKeyboardBodyRect(const QRectF &rect)
{
    // The hands view reports the zero rectangle before it has measured.
    if (rect == QRectF())
        return;
    if (m_state.keyboardBodyRect->get() != rect)
        *m_state.keyboardBodyRect = rect;
}

void OverlayContentView::setKeyboardBodySource(
    QWidget *source, std::function<std::optional<QRectF>()> body)
{
    m_bodySource = source;
    m_body = std::move(body);
    measureKeyboardBody();
}

void OverlayContentView::measureKeyboardBody()
{
    if (!m_bodySource || !m_body || !m_bodySource->isVisibleTo(this))
        return;
    if (const auto body = m_body())
        reportKeyboardBodyRect(body->translated(m_bodySource->mapTo(this, QPoint(0, 0))));
}

void OverlayContentView::nativeHoverChanged(bool hovering)
{
    m_nativeHovering = hovering;
    if (!m_state.hideKeyboardOnHover->get()) {
        *m_state.isHoveringOverlay = hovering || m_panel.pointerVisibility().controlsRevealed.get();
    }
    if (!hovering)
        m_snoozeHover = false;
    scheduleEvaluation();
}

void OverlayContentView::enterEvent(QEnterEvent *)
{
    nativeHoverChanged(true);
}

void OverlayContentView::leaveEvent(QEvent *)
{
    nativeHoverChanged(false);
}

void OverlayContentView::scheduleEvaluation()
{
    if (m_evaluationPending)
        return;
    m_evaluationPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_evaluationPending)
            evaluate();
    });
}

void OverlayContentView::evaluate()
{
    m_evaluationPending = false;
    // Hosted parts read it (the row animates its re-layout when it changes).
    m_signature = OverlayContentLayout::hoverRowLayoutSignature(m_state);
    if (onEvaluate)
        onEvaluate();
    const double scale = OverlayContentLayout::overlayScale(
        OverlayContentLayout::shownScale(m_state), m_state.compactScale->get());
    m_placeholder->setScale(scale);
    m_placeholder->setView(OverlayContentLayout::keyboardView(m_state.currentMode->get()));
    m_pulseRing->setOverlayScale(OverlayContentLayout::shownScale(m_state));
    m_dimEffect->setDimmed(m_state.secureInputActive && m_state.secureInputActive());

    // The pill row keeps its place (and its region) when hidden; it only stops drawing and
    // taking clicks.
    const bool showRow = showQuickControls();
    if (m_quickControlsRow)
        m_quickControlsRow->setVisible(showRow);
    // A hidden slot's width follows the speed's digits without repainting the keyboard under it.
    m_quickControlsSlot->setVisible(showRow);
    const bool hideOnHover = m_state.hideKeyboardOnHover->get();
    m_dragHandle->setVisible(
        hideOnHover && (isHovering() || m_state.isDraggingOverlay->get()));
    PointerControlEmphasis::configure(this, dimPointerControls(), pointerControlsOpacity());

    relayout();
    collectPointerRegions();
    applyAperture();
}

void OverlayContentView::applyAperture()
{
    // The regions' keyboard is the whole stack, which the keyboard content fills.
    const auto center = m_panel.pointerVisibility().aperture.center.get();
    m_dimEffect->setAperture(m_state.pointerApertureStyle ? center : std::nullopt,
        m_state.pointerApertureStyle ? m_state.pointerApertureStyle() : PointerApertureStyle {});
}

void OverlayContentView::relayout()
{
    using namespace OverlayContentLayout;
    const bool barShown
        = typingBarVisible(m_state.typingBarMode->get(), m_state.shortcutsOnlyMode->get());
    const bool toolShown = toolFocusBarVisible(m_state.shortcutsOnlyMode->get());
    const QSize bar = hintOf(m_typingBar);
    const QSize tool = hintOf(m_toolFocusBar);
    const QSize keyboard = hintOf(keyboardView());
    const QSize row = hintOf(m_quickControlsRow);
    const double rowScale = quickControlsScale();
    const QSize scaledRow(
        int(std::lround(row.width() * rowScale)), int(std::lround(row.height() * rowScale)));
    const int padding = int(std::lround(
        quickControlsTopPadding(m_state.currentMode->get(), m_state.handExtendBelow->get(),
            OverlayContentLayout::shownScale(m_state), m_state.compactScale->get())));
    const int toolWidth = tool.width() + int(toolFocusLeadingPadding);
    const QSize banner = m_banner && !m_banner->isHidden() ? hintOf(m_banner) : QSize(0, 0);

    const int width
        = std::max({bar.width(), toolWidth, banner.width(), keyboard.width(), scaledRow.width()});
    int y = 0;
    const int barHeight = barShown ? bar.height() : 0;
    const QRect barRect(0, y, bar.width(), barHeight);
    y += barHeight;
    const int toolHeight = toolShown ? tool.height() : 0;
    const QRect toolRect(0, y, toolWidth, toolHeight);
    y += toolShown ? std::max(0, toolHeight + int(toolFocusBottomPadding)) : 0;
    const QRect bannerRect(0, y, banner.width(), banner.height());
    y += std::max(0, banner.height() - m_bannerOverlap);
    const QRect keyboardRect(0, y, keyboard.width(), keyboard.height());
    y += keyboard.height();
    y += padding;
    const QRect rowRect(0, y, scaledRow.width(), scaledRow.height());
    y += scaledRow.height();
    const int height = std::max(y, keyboardRect.bottom() + 1);

    const QSize fitting(width, height);
    if (fitting != m_fittingSize) {
        const QSize old = std::exchange(m_fittingSize, fitting);
        updateGeometry();
        if (onFittingSizeChanged)
            onFittingSizeChanged(old, fitting);
    }

    // Centre every slot horizontally in the view's current width.
    const int dx = (this->width() > 0 ? this->width() : width) / 2;
    auto centred = [dx](QRect r) {
        r.moveLeft(dx - r.width() / 2);
        return r;
    };
    m_typingBarSlot->setGeometry(centred(barRect));
    if (m_typingBar)
        m_typingBar->setGeometry(0, 0, bar.width(), bar.height());
    m_toolFocusSlot->setGeometry(centred(toolRect));
    if (m_toolFocusBar)
        m_toolFocusBar->setGeometry(int(toolFocusLeadingPadding), 0, tool.width(), tool.height());
    if (m_banner)
        m_banner->setGeometry(centred(bannerRect));
    m_keyboardStack->setGeometry(centred(keyboardRect));
    m_keyboardContent->setGeometry(0, 0, keyboard.width(), keyboard.height());
    keyboardView()->setGeometry(0, 0, keyboard.width(), keyboard.height());
    m_pulseRing->setGeometry(0, 0, keyboard.width(), keyboard.height());
    m_quickControlsRect = centred(rowRect);
    m_quickControlsSlot->setGeometry(m_quickControlsRect);
    if (m_quickControlsRow)
        m_quickControlsRow->setGeometry(0, 0, scaledRow.width(), scaledRow.height());
    placeLayers();
    measureKeyboardBody();
}

void OverlayContentView::placeLayers()
{
    const QRect bounds = m_keyboardStack->rect();
    for (const Layer &layer : std::as_const(m_layers))
        placeLayer(layer, bounds);
}

void OverlayContentView::placeLayer(const Layer &layer, const QRect &bounds)
{
    if (!layer.widget)
        return;
    // A layer with a layout sizes itself now, not on a later turn.
    if (QLayout *l = layer.widget->layout())
        l->activate();
    const QSize size = hintOf(layer.widget).boundedTo(bounds.size());
    const QRect inner = bounds.marginsRemoved(layer.margins);
    int x = inner.left() + (inner.width() - size.width()) / 2;
    int y = inner.top() + (inner.height() - size.height()) / 2;
    if (layer.alignment & Qt::AlignLeft)
        x = inner.left();
    else if (layer.alignment & Qt::AlignRight)
        x = inner.right() + 1 - size.width();
    if (layer.alignment & Qt::AlignTop)
        y = inner.top();
    else if (layer.alignment & Qt::AlignBottom)
        y = inner.bottom() + 1 - size.height();
    layer.widget->setGeometry(QRect(QPoint(x, y) + layer.offset, size));
}

bool OverlayContentView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest)
        scheduleEvaluation();
    return QWidget::eventFilter(watched, event);
}

void OverlayContentView::showEvent(QShowEvent *)
{
    // Sizes that changed while hidden asked for no layout.
    scheduleEvaluation();
}

void OverlayContentView::resizeEvent(QResizeEvent *)
{
    relayout();
    collectPointerRegions();
}

void OverlayContentView::collectPointerRegions()
{
    PointerRegionMap regions;
    regions.insert(PointerRegions::keyboard, QRectF(m_keyboardStack->geometry()));
    regions.insert(PointerRegions::quickControls, QRectF(m_quickControlsRect));
    auto *watcher
        = findChild<QObject *>(QStringLiteral("regionWatcher"), Qt::FindDirectChildrenOnly);
    const auto children = findChildren<QWidget *>();
    for (QWidget *w : children) {
        const QString name = w->property(regionProperty).toString();
        if (name.isEmpty())
            continue;
        if (!w->property(watchedProperty).toBool()) {
            w->setProperty(watchedProperty, true);
            w->installEventFilter(watcher);
        }
        // A region exists only while its element is shown and takes clicks (one on its way out
        // takes none).
        if (!w->isVisibleTo(this) || w->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        regions.insert(name, QRectF(QRect(w->mapTo(this, QPoint(0, 0)), w->size())));
    }
    if (regions == m_regions)
        return;
    m_regions = regions;
    m_panel.setPointerRegions(regions);
}

} // namespace fingora
