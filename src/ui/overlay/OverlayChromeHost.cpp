#include "ui/overlay/OverlayChromeHost.h"

#include "model/app/AppState.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/keymodel/L10n.h"
#include "model/overlay/OverlayChrome.h"
#include "model/overlay/OverlayPanel.h"
#include "model/overlay/OverlaySettings.h"
#include "model/overlay/PointerRegions.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "ui/overlay/ChromeChip.h"
#include "ui/overlay/OverlayBanners.h"
#include "ui/overlay/OverlayContentView.h"
#include "ui/overlay/OverlayCornerControls.h"
#include "ui/overlay/PinnedSpeedMeterView.h"
#include "ui/overlay/QuickControlsRow.h"
#include "ui/overlay/SecureInputBadge.h"
#include "ui/overlay/SnoozeMenuCard.h"
#include "ui/overlay/TypingBarView.h"

#include <QVBoxLayout>

#include <cmath>

namespace fingora {

namespace {

// The reveal pill with the room below it that keeps it clear of the hands' strip; only the pill
// itself takes clicks.
class ChromeRevealLayer : public QWidget {
public:
    explicit ChromeRevealLayer(ChromeChip *chip)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(chip, 0, Qt::AlignHCenter | Qt::AlignTop);
        layout->addStretch(1);
    }
    void setBottomPadding(int padding)
    {
        auto *l = static_cast<QVBoxLayout *>(layout());
        if (l->contentsMargins().bottom() != padding) {
            l->setContentsMargins(0, 0, 0, padding);
            updateGeometry();
        }
    }
};

} // namespace

OverlayChromeHost::OverlayChromeHost(const OverlayChromeContext &context, QWidget *overlay)
    : QObject(&context.root)
    , m_ctx(context)
{
    OverlayContentView &root = m_ctx.root;
    AppState &s = m_ctx.state;

    m_typingBar = new TypingBarView(s, m_ctx.keysHeld);
    root.setTypingBar(m_typingBar);
    m_row = new QuickControlsRow(m_ctx, overlay);
    root.setQuickControlsRow(m_row);

    // Layers over the keyboard, back to front.
    m_secure = new SecureInputBadge;
    m_secure->hide();
    root.addKeyboardLayer(m_secure, Qt::AlignCenter);
    m_dismiss = new DismissControls(m_ctx);
    root.addKeyboardLayer(m_dismiss, Qt::AlignTop | Qt::AlignLeft);
    m_settings = new OverlayIconButton(QStringLiteral("gearshape.fill"), 10,
        [this] { m_ctx.state.showSettingsPanel = true; });
    m_settingsLayer = paddedLayer(m_settings, {6, 6, 6, 6});
    OverlayContentView::markPointerRegion(m_settingsLayer, QStringLiteral("settingsControl"));
    root.addKeyboardLayer(m_settingsLayer, Qt::AlignTop | Qt::AlignRight);
    m_badge = new ChromeChip;
    m_badgeLayer = paddedLayer(m_badge, {6, 6, 6, 6});
    m_badgeLayer->setAttribute(Qt::WA_TransparentForMouseEvents);
    root.addKeyboardLayer(m_badgeLayer, Qt::AlignTop | Qt::AlignRight);
    m_banners = new OverlayBanners(m_ctx, this);
    for (QWidget *layer : m_banners->layers()) {
        // The permission banner stays until the user acts: above the keys, not over them.
        if (layer == m_banners->permissionBanner())
            root.setBannerAboveKeyboard(layer, 6); // its shadow may lie on the rim
        else
            root.addKeyboardLayer(layer, Qt::AlignTop | Qt::AlignHCenter);
    }
    m_meter = new PinnedSpeedMeterView(s);
    root.addKeyboardLayer(m_meter, Qt::AlignBottom | Qt::AlignRight);

    m_reveal = new ChromeChip;
    ChipStyle reveal;
    reveal.symbol = QStringLiteral("chevron.up");
    reveal.symbolSize = 10;
    reveal.textSize = 10;
    reveal.paddingH = 10;
    reveal.height = 22;
    reveal.fill = Color::gray(0, 0.82);
    reveal.stroke = Color::gray(1, 0.35);
    m_reveal->setChipStyle(reveal);
    const auto revealNow = [this] {
        if (m_ctx.revealQuickControls)
            m_ctx.revealQuickControls();
    };
    m_reveal->setOnClick(revealNow);
    // Touching the pill is enough.
    m_reveal->onHoverChanged = [revealNow](bool hover) {
        if (hover)
            revealNow();
    };
    OverlayContentView::markPointerRegion(m_reveal, PointerRegions::revealControls);
    m_revealLayer = new ChromeRevealLayer(m_reveal);
    m_revealLayer->hide();
    root.addKeyboardLayer(m_revealLayer, Qt::AlignBottom | Qt::AlignHCenter);

    // The speed refreshes once a second while typing keeps the meters ticking.
    m_ticker.setInterval(1000);
    connect(&m_ticker, &QTimer::timeout, this, [this] { tick(); });
    m_subscriptions += s.live.objectWillChange.connect([this] { scheduleRefresh(); });
    root.onEvaluate = [this] { refresh(); };
    refresh();
}

OverlayChromeHost::~OverlayChromeHost()
{
    m_ctx.root.onEvaluate = nullptr;
}

QWidget *OverlayChromeHost::dismissLayer() const
{
    return m_dismiss;
}

void OverlayChromeHost::scheduleRefresh()
{
    // Typed text arrives on every key: one refresh per turn.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, [this] {
        m_refreshPending = false;
        m_typingBar->refresh();
    });
}

void OverlayChromeHost::refresh()
{
    OverlayContentView &root = m_ctx.root;
    AppState &s = m_ctx.state;
    const bool hovering = root.isHovering();
    PointerVisibilityState &pointer = root.panel().pointerVisibility();

    m_typingBar->refresh();
    m_row->refresh();

    const auto lock = s.secureInputLock();
    if (lock)
        m_secure->setLock(*lock, s.shownOverlayScale() * s.compactScale());
    m_secure->setPresent(lock.has_value());

    m_dismiss->setVisible(hovering || root.showSnoozeMenu() || s.isDraggingOverlay());
    m_dismiss->refresh();
    m_settingsLayer->setVisible(hovering && !s.showSettingsPanel());
    m_settings->setToolTip(L10n::text("common.settings"));
    const bool badge = !hovering && s.shortcutSettings().shortcutsOnlyMode();
    m_badgeLayer->setVisible(badge);
    if (badge) {
        m_badge->setChipStyle(shortcutsOnlyBadgeStyle(s));
        m_badgeLayer->adjustSize();
    }

    m_banners->refresh();
    m_meter->refresh();

    ChipStyle reveal = m_reveal->chipStyle();
    reveal.text = L10n::text("overlay.revealControls");
    m_reveal->setChipStyle(reveal);
    // Laid out while hidden: the pill's size is set, not left to a later layout pass. Only a
    // new size asks for one: the layout request comes back here as an evaluation.
    const QSize revealSize = m_reveal->sizeHint();
    if (m_reveal->minimumSize() != revealSize || m_reveal->maximumSize() != revealSize) {
        m_reveal->setFixedSize(revealSize);
        m_revealLayer->layout()->invalidate();
    }
    const double scale = s.shownOverlayScale() * s.compactScale();
    static_cast<ChromeRevealLayer *>(m_revealLayer)
        ->setBottomPadding(int(std::lround(12 * scale + 4
            + OverlayChrome::handStrip(scale, s.overlaySettings().currentMode(),
                s.handsAndCoachSettings().handExtendBelow()))));
    m_revealLayer->setVisible(
        pointer.controlsNeedReveal() && !pointer.controlsRevealed() && hovering);

    const bool ticking = s.metersTicking() && showsSpeed();
    if (ticking && !m_ticker.isActive())
        m_ticker.start();
    else if (!ticking)
        m_ticker.stop();
}

bool OverlayChromeHost::showsSpeed() const
{
    return m_meter->isVisibleTo(&m_ctx.root) || m_ctx.root.showQuickControls();
}

void OverlayChromeHost::tick()
{
    // The clock moves only the speed figures: what shows them repaints when they changed, and
    // with none of them on screen there is nothing to tick for.
    if (!showsSpeed()) {
        m_ticker.stop();
        return;
    }
    m_meter->refreshFigures();
    AppState &s = m_ctx.state;
    const bool typing = s.statistics.isTypingNow();
    const QString speed
        = OverlayChrome::liveNumberText(s.displaySpeed(s.statistics), typing) + (typing ? u'+' : u'-');
    if (speed == m_speedShown)
        return;
    m_speedShown = speed;
    if (auto *pill = m_row->pill(OverlayChrome::QuickControlItem::Kind::speed))
        pill->update();
    m_row->refresh(); // a number of another width moves the pills after it
}

} // namespace fingora
