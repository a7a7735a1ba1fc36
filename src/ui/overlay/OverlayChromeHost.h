#pragma once
// Puts the overlay's own controls into its root view and keeps them in step with the settings
// state, the panel's pointer state and the root view's hover: the typing bar, the quick-controls
// row with its reveal pill, the corner controls, the banners, the secure-input badge and the
// pinned speed meter. While the user types it refreshes the speed once a second.

#include "ui/overlay/OverlayChromeContext.h"

#include "runtime/Subscription.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QWidget;

namespace fingora {

class ChromeChip;
class DismissControls;
class OverlayBanners;
class OverlayIconButton;
class PinnedSpeedMeterView;
class QuickControlsRow;
class SecureInputBadge;
class TypingBarView;

class OverlayChromeHost : public QObject {
    Q_OBJECT
public:
    // Installs the controls into `context.root`; the root view owns them, this object follows
    // them. `overlay` is the panel's window.
    OverlayChromeHost(const OverlayChromeContext &context, QWidget *overlay);
    ~OverlayChromeHost() override;

    void refresh();

    TypingBarView *typingBar() const { return m_typingBar; }
    QuickControlsRow *quickControls() const { return m_row; }
    DismissControls *dismissControls() const { return m_dismiss; }
    QWidget *dismissLayer() const;
    QWidget *settingsLayer() const { return m_settingsLayer; }
    OverlayIconButton *settingsButton() const { return m_settings; }
    QWidget *shortcutsBadgeLayer() const { return m_badgeLayer; }
    OverlayBanners *banners() const { return m_banners; }
    SecureInputBadge *secureBadge() const { return m_secure; }
    PinnedSpeedMeterView *meter() const { return m_meter; }
    QWidget *revealPill() const { return m_revealLayer; }
    ChromeChip *revealChip() const { return m_reveal; }

    // Whether the speed meter's once-a-second refresh runs (tests).
    bool isTicking() const { return m_ticker.isActive(); }
    // One tick of it (tests).
    void tick();

private:
    void scheduleRefresh();
    // The speed figures are on screen: the pinned meter, or the row with the speed pill.
    bool showsSpeed() const;

    OverlayChromeContext m_ctx;
    TypingBarView *m_typingBar;
    QuickControlsRow *m_row;
    DismissControls *m_dismiss;
    OverlayIconButton *m_settings;
    QWidget *m_settingsLayer;
    ChromeChip *m_badge;
    QWidget *m_badgeLayer;
    OverlayBanners *m_banners;
    SecureInputBadge *m_secure;
    PinnedSpeedMeterView *m_meter;
    ChromeChip *m_reveal;
    QWidget *m_revealLayer;
    QTimer m_ticker;
    QString m_speedShown; // the speed pill's number and typing state at the last tick
    SubscriptionBag m_subscriptions;
    bool m_refreshPending = false;
};

} // namespace fingora
