#include "ui/overlay/OverlayCornerControls.h"

#include "model/app/AppState.h"
#include "model/app/CommandNotifications.h"
#include "model/keymodel/L10n.h"
#include "model/overlay/OverlayChrome.h"
#include "model/overlay/VisibilityPolicy.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/renderer/SystemColors.h"
#include "ui/overlay/ChromeChip.h"
#include "ui/overlay/OverlayContentView.h"
#include "ui/overlay/PointerControlEmphasis.h"
#include "ui/overlay/SnoozeMenuCard.h"

#include <QCoreApplication>
#include <QHBoxLayout>

#include <algorithm>

namespace fingora {

namespace {

constexpr Color cornerSnoozeBlue {0.16, 0.50, 1.00};

} // namespace

OverlayIconButton::OverlayIconButton(
    const QString &symbol, double fontSize, std::function<void()> action, QWidget *parent)
    : QWidget(parent)
    , m_chip(new ChromeChip(this))
    , m_symbol(symbol)
    , m_fontSize(fontSize)
{
    m_chip->setOnClick(std::move(action));
    m_chip->onHoverChanged
        = [this](bool hover) { m_hover.animateTo(hover ? 1 : 0, Motion::easeOut(hoverSeconds)); };
    m_hover.setOnChange([this] { restyle(); });
    restyle();
    // Round at any row height: a taller neighbour (the stop pill) must not stretch it.
    setFixedSize(sizeHint());
    PointerControlEmphasis::attach(this);
}

void OverlayIconButton::restyle()
{
    const double h = std::clamp(m_hover.value(), 0.0, 1.0);
    ChipStyle s;
    s.symbol = m_symbol;
    s.symbolSize = m_fontSize + 1;
    s.foreground = Color::gray(1, 0.8 + 0.2 * h);
    s.circle = true;
    s.height = 22;
    s.paddingH = 0;
    s.fill = Color::gray(0, 0.6).blended(SystemColors::accent.withAlpha(0.9), h);
    s.stroke = Color::gray(1, 0.6 * h);
    s.labelScale = 1.0 + 0.1 * h;
    m_chip->setChipStyle(s);
}

void OverlayIconButton::resizeEvent(QResizeEvent *)
{
    m_chip->setGeometry(rect());
}

DismissControls::DismissControls(const OverlayChromeContext &context, QWidget *parent)
    : QWidget(parent)
    , m_ctx(context)
    , m_hide(new OverlayIconButton(QStringLiteral("xmark"), 10, {}, this))
    , m_snooze(new ChromeChip(this))
    , m_stop(new ChromeChip(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->setAlignment(Qt::AlignVCenter);
    layout->addWidget(m_hide, 0, Qt::AlignVCenter);
    layout->addWidget(m_snooze, 0, Qt::AlignVCenter);
    layout->addWidget(m_stop, 0, Qt::AlignVCenter);
    layout->addStretch(0);
    OverlayContentView::markPointerRegion(this, QStringLiteral("dismissControls"));
    m_expand.setOnChange([this] { restyleSnooze(); });

    m_hide->chip()->setOnClick([this] {
        m_ctx.root.setShowSnoozeMenu(false);
        m_ctx.center.post(CommandNotifications::hideOverlayRequested);
    });
    m_hide->setToolTip(L10n::text("overlay.hideKeyboard"));
    m_stop->setOnClick([this] {
        m_ctx.root.setShowSnoozeMenu(false);
        m_ctx.center.post(CommandNotifications::cancelSnoozeRequested);
    });
    PointerControlEmphasis::attach(m_stop);
    m_snooze->setOnClick([this] { toggleMenu(); });
    m_snooze->onHoverChanged = [this](bool hover) {
        m_ctx.root.setSnoozeHover(hover);
        refresh();
    };
    PointerControlEmphasis::attach(m_snooze);
    refresh();
}

DismissControls::~DismissControls()
{
    if (m_menu) {
        m_menu->onClosed = nullptr;
        m_menu->close();
    }
}

void DismissControls::restyleSnooze()
{
    // The round button widens into the blue capsule with its word; the word fades in as it does.
    const double e = std::clamp(m_expand.value(), 0.0, 1.0);
    ChipStyle snooze;
    snooze.symbol = QStringLiteral("moon.zzz.fill");
    snooze.symbolSize = 11;
    snooze.symbolColor = Color::gray(1, 0.9);
    snooze.height = 22;
    int width = 22;
    if (e > 0) {
        snooze.text = L10n::text("overlay.snooze");
        snooze.paddingH = 9;
        m_snooze->setChipStyle(snooze);
        width = int(std::lround(22 + (m_snooze->sizeHint().width() - 22) * e));
    }
    snooze.foreground = Color::gray(1, 0.9 * e);
    snooze.width = e < 1 ? width : 0;
    snooze.fill = Color::gray(0, 0.6).blended(SystemColors::accent.withAlpha(0.85), e);
    m_snooze->setChipStyle(snooze);
    m_snooze->setFixedSize(m_snooze->sizeHint());
    adjustSize();
}

void DismissControls::refresh()
{
    AppState &s = m_ctx.state;
    const bool snoozed = s.isSnoozed();
    m_snooze->setVisible(!snoozed);
    m_stop->setVisible(snoozed);
    m_hide->setToolTip(L10n::text("overlay.hideKeyboard"));

    ChipStyle stop;
    stop.symbol = QStringLiteral("moon.zzz.fill");
    stop.symbolSize = 12;
    stop.text = L10n::text("overlay.stopSnoozing");
    stop.textSize = 11;
    stop.paddingH = 9;
    stop.height = 24;
    stop.fill = cornerSnoozeBlue;
    stop.stroke = Color::gray(1, 0.95);
    stop.strokeWidth = 1.5;
    stop.shadow = cornerSnoozeBlue.withAlpha(0.85);
    stop.shadowRadius = 5;
    m_stop->setChipStyle(stop);
    if (snoozed) {
        m_stop->setToolTip(L10n::shared().format(
            QStringLiteral("overlay.snoozeActive"), {s.snoozeRemainingText()}));
    }

    const bool expanded = m_ctx.root.snoozeHover() || m_ctx.root.showSnoozeMenu();
    m_expand.animateTo(expanded ? 1 : 0, Motion::easeOut(expandSeconds));
    restyleSnooze();
    m_snooze->setToolTip(L10n::text("overlay.snoozeHelp"));
    m_stop->setFixedSize(m_stop->sizeHint());
    if (!m_ctx.root.showSnoozeMenu() && m_menu)
        m_menu->close();
    adjustSize();
}

void DismissControls::toggleMenu()
{
    if (m_ctx.root.showSnoozeMenu()) {
        m_ctx.root.setShowSnoozeMenu(false);
        refresh();
        return;
    }
    openMenu();
}

void DismissControls::openMenu()
{
    AppState &s = m_ctx.state;
    const auto front
        = OverlayChrome::excludableFrontApp(m_ctx.frontmost ? m_ctx.frontmost() : std::nullopt,
            VisibilityPolicy::ownIdentifier, QCoreApplication::applicationPid(),
            [&s](const QString &id) { return s.excludedApp(id).has_value(); });
    std::optional<QString> name;
    if (front && !front->localizedName.isEmpty())
        name = front->localizedName;
    auto *card = new SnoozeMenuCard(
        s.keyboardLookSettings().keyboardTheme(),
        [this](int minutes) {
            m_ctx.root.setShowSnoozeMenu(false);
            m_ctx.center.post(CommandNotifications::snoozeOverlayRequested, {},
                {{CommandNotifications::minutesKey, minutes}});
        },
        name,
        [this, front] {
            m_ctx.root.setShowSnoozeMenu(false);
            if (front)
                m_ctx.center.post(
                    CommandNotifications::excludeFrontAppRequested, QVariant::fromValue(*front));
        });
    m_menu = new SnoozeMenuPopup(card);
    // Closed by the platform (a click outside, Escape): the flag follows.
    m_menu->onClosed = [this] {
        m_ctx.root.setShowSnoozeMenu(false);
        refresh();
    };
    m_ctx.root.setShowSnoozeMenu(true);
    refresh();
    m_menu->showBelow(m_snooze);
}

ChipStyle shortcutsOnlyBadgeStyle(const AppState &state)
{
    Color tint = cornerSnoozeBlue;
    QString text = L10n::text("shortcuts.mode.only");
    if (const auto &profile = state.activeAppProfile()) {
        tint = Color::fromHex(profile->accentHex).value_or(SystemColors::accent);
        text = profile->displayName;
    }
    ChipStyle s;
    s.symbol = QStringLiteral("command");
    s.symbolSize = 10;
    s.text = text;
    s.textSize = 10;
    s.spacing = 4;
    s.foreground = tint.readableText();
    s.paddingH = 8;
    s.height = 22;
    s.fill = tint.withAlpha(0.9);
    s.stroke = Color::gray(1, 0.4);
    return s;
}

} // namespace fingora
