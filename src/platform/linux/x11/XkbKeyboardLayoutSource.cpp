#include "platform/linux/x11/XkbKeyboardLayoutSource.h"

#include "platform/linux/evdev/EvdevKeyCodes.h"
#include "platform/linux/x11/DeadKeyLabel.h"
#include "platform/linux/x11/InputSourceIdentity.h"
#include "platform/linux/x11/X11WindowProperties.h"

#include <QCryptographicHash>
#include <QSocketNotifier>

// xcb's XKB header uses a C++ keyword as a field name.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>

namespace fingora {

using x11::xcb;

namespace {

constexpr int kHighestEvdevCode = 255 - EvdevKeyCodes::x11KeycodeOffset;

} // namespace

struct XkbKeyboardLayoutSource::Xkb {
    xkb_context *context = nullptr;
    xkb_keymap *keymap = nullptr;
    std::int32_t deviceId = -1;
    std::uint8_t firstEvent = 0;
    xcb_window_t root = 0;
    xcb_atom_t rulesAtom = XCB_ATOM_NONE;

    ~Xkb()
    {
        if (keymap)
            xkb_keymap_unref(keymap);
        if (context)
            xkb_context_unref(context);
    }
};

QStringList XkbKeyboardLayoutSource::RulesNames::layouts() const
{
    return layout.split(u',');
}

QStringList XkbKeyboardLayoutSource::RulesNames::variants() const
{
    return variant.split(u',');
}

XkbKeyboardLayoutSource::XkbKeyboardLayoutSource(QObject *parent)
    : XkbKeyboardLayoutSource(Options {}, parent)
{ }

XkbKeyboardLayoutSource::XkbKeyboardLayoutSource(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(m_options.debounceMilliseconds);
    connect(&m_debounce, &QTimer::timeout, this, &XkbKeyboardLayoutSource::check);
    m_pairing.setSingleShot(true);
    m_pairing.setInterval(m_options.pairingMilliseconds);
    connect(&m_pairing, &QTimer::timeout, this, &XkbKeyboardLayoutSource::pairingExpired);

    if (connectToServer())
        reload();
    if (m_options.useInputMethods) {
        m_inputMethods = new InputMethodBus(m_options.inputMethods, this);
        m_inputMethodChanges = m_inputMethods->onChange([this] { armCheck(); });
    }
    m_fingerprint = fingerprint();
    m_announcedKeymapHash = m_keymapHash;
    m_announcedRules = m_rules;
}

XkbKeyboardLayoutSource::~XkbKeyboardLayoutSource()
{
    m_inputMethodChanges.cancel();
    disconnectFromServer();
}

bool XkbKeyboardLayoutSource::connectToServer()
{
    const QByteArray display = m_options.displayName;
    int screenNumber = 0;
    xcb_connection_t *c
        = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return false;
    }
    auto xkbData = std::make_unique<Xkb>();
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint8_t firstError = 0;
    if (!xkb_x11_setup_xkb_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION,
            XKB_X11_MIN_MINOR_XKB_VERSION, XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, &major, &minor,
            &xkbData->firstEvent, &firstError)) {
        xcb_disconnect(c);
        return false;
    }
    xkbData->context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!xkbData->context) {
        xcb_disconnect(c);
        return false;
    }

    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    xkbData->root = screens.data->root;

    static const char kRulesAtom[] = "_XKB_RULES_NAMES";
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, sizeof kRulesAtom - 1, kRulesAtom), nullptr);
    if (atom) {
        xkbData->rulesAtom = atom->atom;
        std::free(atom);
    }

    // Keymap replacements, keymap edits and group switches of the core keyboard.
    const std::uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY
        | XCB_XKB_EVENT_TYPE_MAP_NOTIFY | XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
    const std::uint16_t mapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS
        | XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS
        | XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS
        | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
    xcb_xkb_select_events_details_t details {};
    details.affectNewKeyboard
        = XCB_XKB_NKN_DETAIL_KEYCODES | XCB_XKB_NKN_DETAIL_GEOMETRY | XCB_XKB_NKN_DETAIL_DEVICE_ID;
    details.newKeyboardDetails = details.affectNewKeyboard;
    details.affectState = XCB_XKB_STATE_PART_GROUP_LOCK;
    details.stateDetails = XCB_XKB_STATE_PART_GROUP_LOCK;
    xcb_xkb_select_events_aux(
        c, XCB_XKB_ID_USE_CORE_KBD, events, 0, 0, mapParts, mapParts, &details);
    // The rules names live on the root window.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, xkbData->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    m_connection = c;
    m_xkb = std::move(xkbData);
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(c), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &XkbKeyboardLayoutSource::drainEvents);
    return true;
}

void XkbKeyboardLayoutSource::disconnectFromServer()
{
    // Called from the notifier's own signal when the server goes away.
    if (m_notifier) {
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
    }
    m_notifier = nullptr;
    m_xkb.reset();
    if (m_connection)
        xcb_disconnect(xcb(m_connection));
    m_connection = nullptr;
}

void XkbKeyboardLayoutSource::drainEvents()
{
    if (!m_connection)
        return;
    xcb_connection_t *c = xcb(m_connection);
    while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == m_xkb->firstEvent) {
            // The XKB event's own type sits in the second byte.
            switch (event->pad0) {
            case XCB_XKB_NEW_KEYBOARD_NOTIFY:
            case XCB_XKB_MAP_NOTIFY:
            case XCB_XKB_STATE_NOTIFY:
                armCheck();
                break;
            default:
                break;
            }
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto *property = reinterpret_cast<xcb_property_notify_event_t *>(event);
            if (property->window == m_xkb->root && property->atom == m_xkb->rulesAtom)
                armCheck();
        }
        std::free(event);
    }
    if (xcb_connection_has_error(c)) {
        // The server went away: nothing more to answer.
        disconnectFromServer();
        armCheck();
    }
}

void XkbKeyboardLayoutSource::armCheck()
{
    m_debounce.start();
}

void XkbKeyboardLayoutSource::check()
{
    if (m_inputMethods)
        m_inputMethods->retryIBus();
    reload();
    // A layout switch changes both the keymap and the rules names; when only one of them has
    // changed so far, the other is normally on its way.
    const bool keymapChanged = m_keymapHash != m_announcedKeymapHash;
    const bool rulesChanged = m_rules != m_announcedRules;
    if (m_connection && keymapChanged != rulesChanged && !m_pairingExpired) {
        if (!m_pairing.isActive())
            m_pairing.start();
        drainEvents();
        return;
    }
    m_pairing.stop();
    m_pairingExpired = false;
    m_announcedKeymapHash = m_keymapHash;
    m_announcedRules = m_rules;
    const QString now = fingerprint();
    if (now != m_fingerprint) {
        m_fingerprint = now;
        m_changed.send();
    }
    // Events read from the socket during the reload's round trips wait in xcb's queue.
    drainEvents();
}

void XkbKeyboardLayoutSource::pairingExpired()
{
    m_pairingExpired = true;
    check();
}

void XkbKeyboardLayoutSource::reload()
{
    m_translations.clear();
    m_groupNames.clear();
    m_group = 0;
    m_keymapHash.clear();
    if (!m_connection) {
        m_rules = {};
        return;
    }
    xcb_connection_t *c = xcb(m_connection);
    m_rules = readRulesNames();

    if (m_xkb->keymap) {
        xkb_keymap_unref(m_xkb->keymap);
        m_xkb->keymap = nullptr;
    }
    m_xkb->deviceId = xkb_x11_get_core_keyboard_device_id(c);
    if (m_xkb->deviceId < 0)
        return;
    xkb_keymap *keymap = xkb_x11_keymap_new_from_device(
        m_xkb->context, c, m_xkb->deviceId, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap)
        return;
    m_xkb->keymap = keymap;
    if (char *text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1)) {
        m_keymapHash = QCryptographicHash::hash(QByteArrayView(text), QCryptographicHash::Sha1);
        std::free(text);
    }
    if (xkb_state *current = xkb_x11_state_new_from_device(keymap, c, m_xkb->deviceId)) {
        m_group = static_cast<int>(xkb_state_serialize_layout(current, XKB_STATE_LAYOUT_EFFECTIVE));
        xkb_state_unref(current);
    }
    for (xkb_layout_index_t i = 0; i < xkb_keymap_num_layouts(keymap); ++i)
        m_groupNames << QString::fromUtf8(xkb_keymap_layout_get_name(keymap, i));

    // Option is the third level: the LevelThree modifier where the keymap names it (AltGr),
    // else the real modifier it usually maps to.
    const xkb_mod_mask_t shift = 1u << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_SHIFT);
    xkb_mod_mask_t level3 = 0;
    const xkb_mod_index_t levelThree = xkb_keymap_mod_get_index(keymap, "LevelThree");
    if (levelThree != XKB_MOD_INVALID) {
        xkb_state *probe = xkb_state_new(keymap);
        xkb_state_update_mask(probe, 1u << levelThree, 0, 0, 0, 0, 0);
        if (xkb_state_serialize_mods(probe, XKB_STATE_MODS_EFFECTIVE) != 0)
            level3 = 1u << levelThree;
        xkb_state_unref(probe);
    }
    if (level3 == 0) {
        const xkb_mod_index_t mod5 = xkb_keymap_mod_get_index(keymap, "Mod5");
        if (mod5 != XKB_MOD_INVALID)
            level3 = 1u << mod5;
    }

    const std::array<xkb_mod_mask_t, 4> masks = {0, shift, level3, shift | level3};
    std::array<xkb_state *, 4> states {};
    for (std::size_t l = 0; l < states.size(); ++l) {
        states[l] = xkb_state_new(keymap);
        xkb_state_update_mask(
            states[l], masks[l], 0, 0, 0, 0, static_cast<xkb_layout_index_t>(m_group));
    }
    for (int evdev = 1; evdev <= kHighestEvdevCode; ++evdev) {
        const auto mac = EvdevKeyCodes::macKeyCode(evdev);
        // Keys that share a mac position answer through the one the position names.
        if (!mac || EvdevKeyCodes::evdevCode(*mac) != evdev)
            continue;
        const xkb_keycode_t keycode
            = static_cast<xkb_keycode_t>(evdev + EvdevKeyCodes::x11KeycodeOffset);
        Levels levels;
        bool any = false;
        for (std::size_t l = 0; l < states.size(); ++l) {
            char text[64];
            const int length = xkb_state_key_get_utf8(states[l], keycode, text, sizeof text);
            if (length > 0) {
                levels[l] = QString::fromUtf8(text, std::min<int>(length, sizeof text - 1));
            } else {
                const xkb_keysym_t *syms = nullptr;
                if (xkb_state_key_get_syms(states[l], keycode, &syms) == 1)
                    levels[l] = deadKeyLabel(syms[0]);
            }
            any = any || levels[l].has_value();
        }
        if (any)
            m_translations.insert(*mac, levels);
    }
    for (xkb_state *s : states)
        xkb_state_unref(s);
}

XkbKeyboardLayoutSource::RulesNames XkbKeyboardLayoutSource::readRulesNames() const
{
    RulesNames names;
    if (!m_connection || m_xkb->rulesAtom == XCB_ATOM_NONE)
        return names;
    xcb_connection_t *c = xcb(m_connection);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(c,
        xcb_get_property(c, 0, m_xkb->root, m_xkb->rulesAtom, XCB_ATOM_STRING, 0, 1024), nullptr);
    if (!reply)
        return names;
    const QByteArray value(static_cast<const char *>(xcb_get_property_value(reply)),
        xcb_get_property_value_length(reply));
    std::free(reply);
    // NUL-separated: rules, model, layout, variant, options.
    const QList<QByteArray> fields = value.split('\0');
    names.rules = QString::fromUtf8(fields.value(0));
    names.model = QString::fromUtf8(fields.value(1));
    names.layout = QString::fromUtf8(fields.value(2));
    names.variant = QString::fromUtf8(fields.value(3));
    names.options = QString::fromUtf8(fields.value(4));
    return names;
}

QString XkbKeyboardLayoutSource::fingerprint() const
{
    QString f = m_rules.rules + u'|' + m_rules.model + u'|' + m_rules.layout + u'|'
        + m_rules.variant + u'|' + m_rules.options + u'|'
        + QString::fromLatin1(m_keymapHash.toHex()) + u'|' + QString::number(m_group) + u'|'
        + m_groupNames.join(u',') + u'|';
    if (const auto source = currentInputSource())
        f += source->identifier + u'|' + source->inputModeIdentifier + u'|';
    for (const InputSource &s : enabledInputSources())
        f += s.identifier + u',';
    f += u'|';
    QList<std::uint16_t> codes = m_translations.keys();
    std::sort(codes.begin(), codes.end());
    for (std::uint16_t code : codes) {
        f += QString::number(code) + u'=';
        for (const auto &level : m_translations.value(code))
            f += level.value_or(QString()) + u'\x1f';
    }
    return f;
}

bool XkbKeyboardLayoutSource::hasLayoutData() const
{
    return m_xkb && m_xkb->keymap;
}

std::optional<QString> XkbKeyboardLayoutSource::translate(
    std::uint16_t keyCode, KeyLevel level) const
{
    const auto it = m_translations.constFind(keyCode);
    if (it == m_translations.constEnd())
        return std::nullopt;
    return (*it)[static_cast<std::size_t>(level)];
}

std::optional<InputSource> XkbKeyboardLayoutSource::currentKeyboardLayout() const
{
    if (!hasLayoutData())
        return std::nullopt;
    const QString layout = m_rules.layouts().value(m_group);
    const QString name = m_groupNames.value(m_group);
    return InputSource {InputSourceIdentity::forLayout(
                            layout.isEmpty() ? name : layout, m_rules.variants().value(m_group)),
        QString(), name, true};
}

std::optional<InputSource> XkbKeyboardLayoutSource::currentInputSource() const
{
    if (m_inputMethods) {
        if (const auto engine = m_inputMethods->currentEngine()) {
            // An engine that only picks a layout types through the XKB layout it set.
            if (!InputSourceIdentity::layoutOfEngine(engine->framework, engine->name))
                return InputSource {InputSourceIdentity::forEngine(engine->framework, engine->name),
                    QString(), engine->displayName, true};
        }
    }
    return currentKeyboardLayout();
}

std::vector<InputSource> XkbKeyboardLayoutSource::enabledInputSources() const
{
    std::vector<InputSource> sources;
    // Fcitx5 keeps its own list of what the user switches between.
    if (m_inputMethods && !m_inputMethods->fcitxGroup().empty()) {
        for (const InputMethodEngine &e : m_inputMethods->fcitxGroup())
            sources.push_back({InputSourceIdentity::forEngine(e.framework, e.name), QString(),
                e.displayName, true});
        return sources;
    }
    if (hasLayoutData()) {
        const QStringList layouts = m_rules.layouts();
        const QStringList variants = m_rules.variants();
        for (int i = 0; i < m_groupNames.size(); ++i) {
            const QString layout = layouts.value(i);
            sources.push_back({InputSourceIdentity::forLayout(
                                   layout.isEmpty() ? m_groupNames[i] : layout, variants.value(i)),
                QString(), m_groupNames[i], true});
        }
    }
    // An IBus input method is one more source beside the layouts.
    if (m_inputMethods) {
        if (const auto engine = m_inputMethods->currentEngine();
            engine && !InputSourceIdentity::layoutOfEngine(engine->framework, engine->name)) {
            sources.push_back({InputSourceIdentity::forEngine(engine->framework, engine->name),
                QString(), engine->displayName, true});
        }
    }
    return sources;
}

QString XkbKeyboardLayoutSource::keyboardLayoutType() const
{
    if (!m_connection)
        return {};
    return layoutTypeForRules(m_rules);
}

QString XkbKeyboardLayoutSource::layoutTypeForRules(const RulesNames &rules)
{
    const QString model = rules.model.trimmed().toLower();
    if (model == u"pc104" || model == u"pc101")
        return QStringLiteral("ANSI");
    if (model == u"jp106" || rules.layouts().value(0).trimmed().toLower() == u"jp")
        return QStringLiteral("JIS ");
    return QStringLiteral("ISO ");
}

Subscription XkbKeyboardLayoutSource::onChange(std::function<void()> handler)
{
    return m_changed.connect(std::move(handler));
}

} // namespace fingora
