#pragma once
// The keyboard layout of the X server, through xkbcommon on a connection of its own: the keymap
// and the selected group give what each key types; the _XKB_RULES_NAMES root property gives the
// layout names and the keyboard model (the hardware form's only hint); the input-method
// frameworks on D-Bus say which input method types through the layout.
//
// The server announces one layout switch with several keymap events, and the switching tool
// writes the rules names after them (on a busy server, noticeably later). So every event only
// (re)arms a short quiet period; after it the source reloads and reports a change only when what
// it answers differs from before, and when only one of keymap and rules names changed it waits a
// little for the other half before reporting both as one change.

#include "platform/linux/dbus/InputMethodBus.h"
#include "platform/ports/KeyboardLayoutSource.h"

#include "runtime/Signal.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <array>
#include <memory>

class QSocketNotifier;

namespace fingora {

class XkbKeyboardLayoutSource : public QObject, public KeyboardLayoutSource {
    Q_OBJECT
public:
    struct Options {
        // The X display to open; empty: $DISPLAY.
        QByteArray displayName;
        // The quiet period after the last keymap, group or rules event.
        int debounceMilliseconds = 150;
        // How long a keymap change waits for its rules names (and the reverse).
        int pairingMilliseconds = 1000;
        // Whether to ask the input-method frameworks at all.
        bool useInputMethods = true;
        InputMethodBusOptions inputMethods;
    };

    // The XKB rules names: rules file, keyboard model, and the comma-separated layouts,
    // variants and options, one entry per group.
    struct RulesNames {
        QString rules;
        QString model;
        QString layout;
        QString variant;
        QString options;

        QStringList layouts() const;
        QStringList variants() const;
        bool operator==(const RulesNames &) const = default;
    };

    explicit XkbKeyboardLayoutSource(Options options, QObject *parent = nullptr);
    explicit XkbKeyboardLayoutSource(QObject *parent = nullptr);
    ~XkbKeyboardLayoutSource() override;

    // Whether the X server and its keyboard extension answered.
    bool isConnected() const { return m_connection != nullptr; }
    // Whether the input-method frameworks have given their first answers.
    bool isSettled() const { return !m_inputMethods || m_inputMethods->isSettled(); }
    const RulesNames &rulesNames() const { return m_rules; }
    // The selected XKB group (0-based).
    int group() const { return m_group; }

    bool hasLayoutData() const override;
    std::optional<QString> translate(std::uint16_t keyCode, KeyLevel level) const override;
    std::optional<InputSource> currentKeyboardLayout() const override;
    std::optional<InputSource> currentInputSource() const override;
    std::vector<InputSource> enabledInputSources() const override;
    QString keyboardLayoutType() const override;
    Subscription onChange(std::function<void()> handler) override;

    // The layout type the rules names suggest: model "pc104" or "pc101" is "ANSI", model
    // "jp106" or a first layout "jp" is "JIS ", anything else "ISO ".
    static QString layoutTypeForRules(const RulesNames &rules);

private:
    using Levels = std::array<std::optional<QString>, 4>;

    bool connectToServer();
    void disconnectFromServer();
    void drainEvents();
    void armCheck();
    void check();
    void reload();
    RulesNames readRulesNames() const;
    void pairingExpired();
    QString fingerprint() const;

    Options m_options;
    struct Xkb;
    std::unique_ptr<Xkb> m_xkb;
    void *m_connection = nullptr; // xcb_connection_t, kept out of this header
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_debounce;
    QTimer m_pairing;
    InputMethodBus *m_inputMethods = nullptr;
    Subscription m_inputMethodChanges;

    RulesNames m_rules;
    int m_group = 0;
    QStringList m_groupNames;
    QHash<std::uint16_t, Levels> m_translations;
    QByteArray m_keymapHash;
    QString m_fingerprint;
    QByteArray m_announcedKeymapHash;
    RulesNames m_announcedRules;
    bool m_pairingExpired = false;
    Signal<> m_changed;
};

} // namespace fingora
