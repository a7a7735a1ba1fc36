#include "ui/app/StatusBar.h"

#include "model/keymodel/L10n.h"
#include "model/keymodel/MenuBarIcon.h"
#include "ui/app/StatusMenuHost.h"
#include "ui/kit/SymbolIcons.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QMenu>
#include <QPalette>
#include <QStyleOptionMenuItem>
#include <QSystemTrayIcon>

namespace fingora {

namespace {

// Fills the single text placeholder of a translated format.
QString withText(QString format, const QString &argument)
{
    for (const char *placeholder : {"%1$@", "%@"}) {
        const qsizetype at = format.indexOf(QLatin1String(placeholder));
        if (at >= 0)
            return format.replace(at, qsizetype(qstrlen(placeholder)), argument);
    }
    return format;
}

const char *const chordProperty = "chordText";

} // namespace

void ChordMenu::setChordText(QAction *action, const QString &chord)
{
    action->setProperty(chordProperty, chord);
}

QString ChordMenu::shownText(const QAction *action) const
{
    QStyleOptionMenuItem option;
    initStyleOption(&option, action);
    return option.text;
}

void ChordMenu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    QMenu::initStyleOption(option, action);
    const QString chord = action->property(chordProperty).toString();
    if (!chord.isEmpty())
        option->text = option->text.section(QLatin1Char('\t'), 0, 0) + QLatin1Char('\t') + chord;
}

StatusBar::StatusBar(StatusMenuHost &host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{ }

StatusBar::~StatusBar() = default;

bool StatusBar::isTrayAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

QIcon StatusBar::symbol(const QString &name, const QColor &color)
{
    if (!SymbolIcons::has(name))
        return QIcon();
    QIcon icon;
    const Color tint = Color::fromQColor(color);
    for (int side : {16, 22, 32, 48})
        icon.addPixmap(QPixmap::fromImage(SymbolIcons::image(name, side, tint)));
    return icon;
}

QIcon StatusBar::trayImage()
{
    // Panels rarely say their colour; the desktop's window colour is the nearest hint.
    const bool darkPanel = QApplication::palette().color(QPalette::Window).lightness() < 128;
    return MenuBarIcon::make(darkPanel ? MenuBarIcon::Variant::dark : MenuBarIcon::Variant::light);
}

QKeySequence StatusBar::toggleKeyEquivalent(ToggleHotkey toggleHotkey)
{
    const ActiveModifiers held = ToggleHotkeys::activeModifiers(toggleHotkey);
    Qt::KeyboardModifiers modifiers;
    if (held.contains(ActiveModifiers::shift))
        modifiers |= Qt::ShiftModifier;
    if (held.contains(ActiveModifiers::control))
        modifiers |= Qt::ControlModifier;
    if (held.contains(ActiveModifiers::option))
        modifiers |= Qt::AltModifier;
    if (held.contains(ActiveModifiers::command))
        modifiers |= Qt::MetaModifier;
    const Qt::Key key
        = ToggleHotkeys::keyName(toggleHotkey) == QLatin1String("O") ? Qt::Key_O : Qt::Key_K;
    return QKeySequence(QKeyCombination(modifiers, key));
}

void StatusBar::setupStatusBar()
{
    m_tray = std::make_unique<QSystemTrayIcon>();
    m_tray->setIcon(trayImage());
    m_tray->setToolTip(QStringLiteral("Fingora"));
    // A plain click opens the menu too, as a menu-bar item does.
    connect(m_tray.get(), &QSystemTrayIcon::activated, this,
        [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger && m_menu)
                m_menu->popup(QCursor::pos());
        });
    m_menu = buildStatusMenu();
    m_tray->setContextMenu(m_menu.get());
    m_tray->show();
}

std::unique_ptr<QMenu> StatusBar::buildStatusMenu()
{
    std::unique_ptr<QMenu> menu = std::make_unique<ChordMenu>();
    QMenu *raw = menu.get();
    const QColor ink = menu->palette().color(QPalette::WindowText);
    const auto add = [raw, ink](const char *key, const char *symbolName, auto slot) {
        QAction *action = raw->addAction(L10n::text(key));
        action->setIcon(symbol(QString::fromLatin1(symbolName), ink));
        action->setIconVisibleInMenu(true);
        QObject::connect(action, &QAction::triggered, raw, slot);
        return action;
    };

    QAction *toggle = add("menu.toggleOverlay", "keyboard", [this] { m_host.toggleOverlay(); });
    toggle->setShortcut(toggleKeyEquivalent(m_host.toggleHotkey()));
    ChordMenu::setChordText(toggle, ToggleHotkeys::label(m_host.toggleHotkey()));

    m_counterMenuItem = add(
        "counter.menu", "gauge.with.dots.needle.67percent", [this] { toggleCounterWindow(); });
    m_counterMenuItem->setCheckable(true);
    m_counterMenuItem->setChecked(m_host.counterWindowEnabled());

    add("menu.practice", "graduationcap.fill", [this] { m_host.openPracticeHub(); });
    add("arcade.menu", "gamecontroller", [this] { m_host.openArcade(); });
    add("sushi.menu", "fish", [this] { m_host.openSushi(); });
    menu->addSeparator();

    QMenu *snooze
        = menu->addMenu(symbol(QStringLiteral("moon.zzz"), ink), L10n::text("menu.snooze"));
    const std::pair<const char *, int> snoozes[]
        = {{"menu.snooze.min1", 1}, {"menu.snooze.min10", 10}, {"menu.snooze.min30", 30},
            {"menu.snooze.hour1", 60}, {"menu.snooze.tomorrow", 0}};
    for (const auto &[key, tag] : snoozes) {
        QAction *entry = snooze->addAction(L10n::text(key));
        entry->setData(tag);
        // Tag 0 means until the start of the next day.
        connect(entry, &QAction::triggered, this,
            [this, minutes = tag != 0 ? tag : -1] { m_host.snoozeOverlay(minutes); });
    }

    m_cancelSnoozeMenuItem = add("menu.snooze.cancel", "bell", [this] { m_host.cancelSnooze(); });
    m_cancelSnoozeMenuItem->setVisible(false);
    menu->addSeparator();

    QAction *settings = add("menu.settings", "gearshape.fill", [this] { m_host.openSettings(); });
    settings->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Comma));
    QFont semibold = menu->font();
    semibold.setWeight(QFont::DemiBold);
    settings->setFont(semibold);

    QAction *tour = add("menu.replayTour", "map", [this] { m_host.showOnboarding(); });
    tour->setObjectName(QStringLiteral("showOnboarding"));
    menu->addSeparator();

    add("menu.checkForUpdates", "arrow.down.circle", [this] { m_host.checkForUpdates(); });
    menu->addSeparator();

    QAction *quit = add("menu.quit", "power", [this] { m_host.quit(); });
    quit->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Q));

    connect(raw, &QMenu::aboutToShow, this, [this, raw] { menuNeedsUpdate(raw); });
    return menu;
}

void StatusBar::rebuildMenu()
{
    auto fresh = buildStatusMenu();
    if (m_tray)
        m_tray->setContextMenu(fresh.get());
    m_menu = std::move(fresh);
    updateSnoozeMenuState();
}

void StatusBar::menuNeedsUpdate(QMenu *menu)
{
    for (QAction *action : menu->actions()) {
        if (action->objectName() != QLatin1String("showOnboarding"))
            continue;
        // The resume wording has no translation of its own.
        action->setText(!m_host.hasCompletedOnboarding() && m_host.onboardingOffersResume()
                ? QStringLiteral("Fortsett oppsettet")
                : L10n::text("menu.replayTour"));
        break;
    }
    updateSnoozeMenuState();
}

void StatusBar::updateSnoozeMenuState()
{
    if (!m_cancelSnoozeMenuItem)
        return;
    if (!m_host.isSnoozed()) {
        m_cancelSnoozeMenuItem->setVisible(false);
        return;
    }
    m_cancelSnoozeMenuItem->setVisible(true);
    const QString remaining = m_host.snoozeRemainingText();
    m_cancelSnoozeMenuItem->setText(remaining.isEmpty()
            ? L10n::text("menu.snooze.cancel")
            : withText(L10n::text("menu.snooze.cancelRemaining"), remaining));
}

void StatusBar::setVisible(bool visible)
{
    if (m_tray)
        m_tray->setVisible(visible);
}

void StatusBar::toggleCounterWindow()
{
    m_host.toggleCounterWindow();
    if (m_counterMenuItem)
        m_counterMenuItem->setChecked(m_host.counterWindowEnabled());
}

} // namespace fingora
