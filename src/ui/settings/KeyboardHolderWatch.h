#pragma once
// Tells the settings' dialog keys when a window of the program holds the keyboard, so that an
// Escape typed into it closes that window alone and leaves the settings panel open. One rule for
// every dialog, drop-down, menu and popover: a window of ours has the focus (an alert, a prompt,
// Qt's own chooser), a popup of ours is open (menus and popovers grab the keyboard without
// taking the focus) or a modal dialog runs (the desktop's chooser belongs to another program
// and leaves only its modal stand-in here). The panel itself never takes the focus. It also says
// whether a modal dialog runs, for the keyboard's placement to hold still meanwhile. Main
// thread.

#include <QObject>

namespace fingora {

class SettingsDialogKeys;

class KeyboardHolderWatch : public QObject {
public:
    // `keys` must outlive the watch.
    explicit KeyboardHolderWatch(SettingsDialogKeys &keys, QObject *parent = nullptr);
    ~KeyboardHolderWatch() override;

    // Whether a window of ours holds the keyboard now.
    static bool ownWindowHoldsKeyboard();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();

    SettingsDialogKeys &m_keys;
    bool m_holding = false;
};

} // namespace fingora
