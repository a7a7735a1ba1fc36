#pragma once
// The program's tray icon and its menu: the overlay toggle, the speed counter, the two games,
// the snooze, the settings, the tour, the update check and quit. The menu is built from the
// texts of the language in effect and rebuilt when the language or the toggle chord changes.

#include "model/keymodel/ToggleHotkey.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QObject>
#include <QPointer>

#include <memory>

class QSystemTrayIcon;

namespace fingora {

class StatusMenuHost;

// A menu that writes an entry's chord as the desktop writes it (Qt's own text says
// "Meta+Ctrl+Alt+K"); a tray host reading the menu over D-Bus gets the keys and writes them
// itself.
class ChordMenu : public QMenu {
    Q_OBJECT
public:
    using QMenu::QMenu;
    // Shows `chord` beside `action` in place of its shortcut's own text.
    static void setChordText(QAction *action, const QString &chord);
    // The text the menu draws for `action`: its title, a tab, its chord.
    QString shownText(const QAction *action) const;

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
};

class StatusBar : public QObject {
    Q_OBJECT
public:
    explicit StatusBar(StatusMenuHost &host, QObject *parent = nullptr);
    ~StatusBar() override;

    // Whether the desktop runs a tray that can show the icon.
    static bool isTrayAvailable();

    // Creates the tray icon with a menu from buildStatusMenu(); shown unless hidden later.
    void setupStatusBar();
    // A new menu with every entry; remembers its counter and cancel-snooze entries.
    std::unique_ptr<QMenu> buildStatusMenu();
    // Installs a freshly built menu and brings the cancel-snooze entry up to date.
    void rebuildMenu();
    // Shows or hides the cancel-snooze entry and words it.
    void updateSnoozeMenuState();
    // Runs each time the menu is about to open.
    void menuNeedsUpdate(QMenu *menu);
    void setVisible(bool visible);

    QSystemTrayIcon *trayIcon() const { return m_tray.get(); }
    QMenu *menu() const { return m_menu.get(); }
    QAction *counterMenuItem() const { return m_counterMenuItem; }
    QAction *cancelSnoozeMenuItem() const { return m_cancelSnoozeMenuItem; }

    // The chord the toggle entry shows: the chord's letter with its modifiers, Command being
    // the Super key as the key listener reads it.
    static QKeySequence toggleKeyEquivalent(ToggleHotkey toggleHotkey);
    // The icon for one of the menu's symbol names, in the menu's text colour.
    static QIcon symbol(const QString &name, const QColor &color);
    // The tray icon in the ink that suits the panel.
    static QIcon trayImage();

private:
    void toggleCounterWindow();

    StatusMenuHost &m_host;
    // The menu outlives the tray icon that shows it.
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_tray;
    QPointer<QAction> m_counterMenuItem;
    QPointer<QAction> m_cancelSnoozeMenuItem;
};

} // namespace fingora
