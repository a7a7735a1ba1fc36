#include "platform/linux/x11/X11InputEventSource.h"

#include "platform/linux/evdev/EvdevKeyCodes.h"
#include "platform/linux/x11/HeldKeys.h"
#include "platform/linux/x11/SourceThread.h"
#include "platform/linux/x11/X11WindowProperties.h"
#include "platform/linux/x11/XiEventMask.h"
#include "platform/linux/x11/XkbKeyState.h"

#include <QString>

#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xcb/xcb.h>
#include <xcb/xinput.h>
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <set>
#include <tuple>
#include <vector>

namespace fingora {

namespace {

using namespace EventFlags;

// The X connections with everything the source keeps about them. Used only on the source thread.
// The grabs live on a connection of their own: the server hands raw events to a grabbing client
// only through its grab, where a core grab cannot take them, so the reading connection must
// never own a grab.
struct Connection : XkbKeyState {
    xcb_connection_t *g = nullptr; // holds the grabs; its events are drained and dropped
    xcb_window_t root = 0;
    xcb_atom_t pidAtom = XCB_ATOM_NONE;
    xcb_atom_t wmStateAtom = XCB_ATOM_NONE;
    std::uint8_t xiOpcode = 0;
    std::uint8_t xkbFirstEvent = 0;
    std::set<std::uint32_t> xtestDevices;
    bool leftButtonDown = false;
    bool motionSelected = false;
    bool dragReported = false;
    std::optional<KeyChord> grabbedChord;
    bool ansiAtGrab = false;
    bool keyboardGrabbed = false;
    std::shared_ptr<OwnKeyboardGrab> ownGrab; // where the grabs taken here are recorded
    HeldKeys keys {*this};

    ~Connection() { close(); }

    void close()
    {
        releaseKeymap();
        if (g)
            xcb_disconnect(g);
        if (c)
            xcb_disconnect(c);
        g = nullptr;
        c = nullptr;
        grabbedChord.reset();
        keyboardGrabbed = false;
        if (ownGrab) {
            ownGrab->captured = false;
            ownGrab->chordDown = false;
        }
        motionSelected = false;
        leftButtonDown = false;
    }

    bool open(const QByteArray &display)
    {
        close();
        const auto connected = x11::connectToDisplay(display);
        if (!connected)
            return false;
        c = connected->connection;
        root = connected->root;
        pidAtom = x11::internAtom(c, "_NET_WM_PID");
        wmStateAtom = x11::internAtom(c, "WM_STATE");
        g = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
        if (!g || xcb_connection_has_error(g))
            return false;

        const xcb_query_extension_reply_t *xi = xcb_get_extension_data(c, &xcb_input_id);
        if (!xi || !xi->present)
            return false;
        xiOpcode = xi->major_opcode;
        auto *version
            = xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 2), nullptr);
        const bool recent = version
            && (version->major_version > 2
                || (version->major_version == 2 && version->minor_version >= 2));
        std::free(version);
        if (!recent)
            return false;

        if (!xkb_x11_setup_xkb_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION,
                XKB_X11_MIN_MINOR_XKB_VERSION, XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr,
                nullptr, &xkbFirstEvent, nullptr))
            return false;
        coreKeyboard = xkb_x11_get_core_keyboard_device_id(c);
        ctx = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        if (coreKeyboard < 0 || !ctx || !loadKeymap())
            return false;
        selectEvents(XCB_XKB_STATE_PART_MODIFIER_BASE | XCB_XKB_STATE_PART_MODIFIER_LATCH
            | XCB_XKB_STATE_PART_MODIFIER_LOCK | XCB_XKB_STATE_PART_GROUP_BASE
            | XCB_XKB_STATE_PART_GROUP_LATCH | XCB_XKB_STATE_PART_GROUP_LOCK);
        keys.readRepeatControls();
        selectRawEvents(false);
        refreshDevices();
        xcb_flush(c);
        return !hasError();
    }

    // Also after a failed reopen, which leaves no connection at all.
    bool hasError() const
    {
        return !c || !g || xcb_connection_has_error(c) || xcb_connection_has_error(g);
    }

    void drainGrabEvents()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(g))
            std::free(event);
    }

    void selectRawEvents(bool withMotion)
    {
        std::uint32_t raw = XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS
            | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS
            | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE;
        if (withMotion)
            raw |= XCB_INPUT_XI_EVENT_MASK_RAW_MOTION;
        const x11::XiMask masks[] = {
            {{XCB_INPUT_DEVICE_ALL_MASTER, 1}, raw},
            {{XCB_INPUT_DEVICE_ALL, 1}, XCB_INPUT_XI_EVENT_MASK_HIERARCHY},
        };
        xcb_input_xi_select_events(
            c, root, 2, reinterpret_cast<const xcb_input_event_mask_t *>(masks));
        motionSelected = withMotion;
    }

    // The test devices through which XTEST clients type.
    void refreshDevices()
    {
        xtestDevices.clear();
        auto *reply = xcb_input_xi_query_device_reply(
            c, xcb_input_xi_query_device(c, XCB_INPUT_DEVICE_ALL), nullptr);
        if (!reply)
            return;
        for (auto it = xcb_input_xi_query_device_infos_iterator(reply); it.rem;
             xcb_input_xi_device_info_next(&it)) {
            const QByteArray name(xcb_input_xi_device_info_name(it.data),
                xcb_input_xi_device_info_name_length(it.data));
            if (name.contains("XTEST"))
                xtestDevices.insert(it.data->deviceid);
        }
        std::free(reply);
    }

    // Where a click goes: the root position of the pointer in points, and the process of the
    // window under it (0 when none says).
    std::pair<QPointF, std::int32_t> clickTarget(double scale) const
    {
        auto *reply = xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
        if (!reply)
            return {};
        const QPointF at(reply->root_x / scale, reply->root_y / scale);
        const xcb_window_t window = reply->child;
        std::free(reply);
        const auto pid = x11::processOfTopLevel(c, window, pidAtom, wmStateAtom);
        return {at, pid && *pid <= 0x7fffffffu ? static_cast<std::int32_t>(*pid) : 0};
    }

    std::vector<std::uint16_t> lockVariants() const
    {
        return {0, XCB_MOD_MASK_LOCK, numLockMask,
            static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLockMask)};
    }

    std::optional<std::pair<xcb_keycode_t, std::uint16_t>> chordKey(
        const KeyChord &chord, bool ansi) const
    {
        const auto evdev = EvdevKeyCodes::evdevCode(chord.keyCode, ansi);
        if (!evdev)
            return std::nullopt;
        std::uint16_t mods = 0;
        if (chord.modifierFlags & shift)
            mods |= XCB_MOD_MASK_SHIFT;
        if (chord.modifierFlags & control)
            mods |= XCB_MOD_MASK_CONTROL;
        if (chord.modifierFlags & alternate)
            mods |= altMask;
        if (chord.modifierFlags & command)
            mods |= superMask;
        return std::make_pair(
            static_cast<xcb_keycode_t>(*evdev + EvdevKeyCodes::x11KeycodeOffset), mods);
    }

    void applyChord(const std::optional<KeyChord> &wanted, bool ansi)
    {
        if (grabbedChord == wanted && ansiAtGrab == ansi)
            return;
        if (grabbedChord) {
            if (auto key = chordKey(*grabbedChord, ansiAtGrab)) {
                for (std::uint16_t variant : lockVariants())
                    xcb_ungrab_key(g, key->first, root, key->second | variant);
            }
        }
        grabbedChord = wanted;
        ansiAtGrab = ansi;
        if (!wanted)
            return;
        if (auto key = chordKey(*wanted, ansi)) {
            for (std::uint16_t variant : lockVariants()) {
                // Another client holding the same chord makes this fail; the chord then still
                // toggles, it just also reaches that client.
                xcb_grab_key(g, 0, root, key->second | variant, key->first, XCB_GRAB_MODE_ASYNC,
                    XCB_GRAB_MODE_ASYNC);
            }
        }
    }

    // The toggle chord's passive grab holds the keyboard from the press of its key with the
    // chord's modifiers until that key is released.
    void noteChordKey(std::uint32_t xKeycode, bool press)
    {
        if (!ownGrab || !grabbedChord)
            return;
        const auto key = chordKey(*grabbedChord, ansiAtGrab);
        if (!key || key->first != xKeycode)
            return;
        if (!press) {
            ownGrab->chordDown = false;
            return;
        }
        bool allHeld = true;
        for (int bit = 0; bit < 8; ++bit) {
            if ((key->second & (1u << bit)) && !realModsActive(1u << bit, XKB_STATE_MODS_EFFECTIVE))
                allHeld = false;
        }
        if (allHeld)
            ownGrab->chordDown = true;
    }

    // True when the keyboard is where it should be: grabbed while captured, free otherwise.
    bool applyCapture(bool wanted)
    {
        if (wanted == keyboardGrabbed)
            return true;
        if (!wanted) {
            xcb_ungrab_keyboard(g, XCB_CURRENT_TIME);
            keyboardGrabbed = false;
            if (ownGrab)
                ownGrab->captured = false;
            return true;
        }
        // Recorded before it is asked for, so the focus change it causes is never seen first.
        if (ownGrab)
            ownGrab->captured = true;
        auto *reply = xcb_grab_keyboard_reply(g,
            xcb_grab_keyboard(
                g, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
            nullptr);
        keyboardGrabbed = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
        std::free(reply);
        if (ownGrab)
            ownGrab->captured = keyboardGrabbed;
        return keyboardGrabbed;
    }
};

} // namespace

struct X11InputEventSource::Impl {
    QByteArray display;
    SourceThread thread;
    std::unique_ptr<Connection> conn; // source thread once started
    std::shared_ptr<OwnKeyboardGrab> ownGrab;

    std::multiset<std::uint32_t> ownKeysDown; // X key codes this program pressed itself

    std::mutex wantedLock; // what the main thread asks for
    std::vector<std::pair<std::uint16_t, double>> expectedOwnKeys; // mac code, when announced
    std::optional<KeyChord> wantedChord;
    bool wantedCapture = false;
    bool ansi = false;
    double scale = 1.0;

    void wake() const { thread.wake(); }

    struct Wanted {
        std::optional<KeyChord> chord;
        bool capture;
        bool ansi;
        double scale;
    };
    Wanted wanted()
    {
        std::lock_guard lock(wantedLock);
        return {wantedChord, wantedCapture, ansi, scale};
    }

    // True when everything asked for is in place.
    bool applyWanted()
    {
        const Wanted w = wanted();
        conn->applyChord(w.chord, w.ansi);
        const bool captured = conn->applyCapture(w.capture);
        xcb_flush(conn->g);
        return captured;
    }

    void deliver(const RawInputEvent &event) const { thread.deliver(event); }

    void run();
    void dispatch(xcb_generic_event_t *event);
    void handleKey(const xcb_input_raw_key_press_event_t *raw, bool press);
    void handleButton(const xcb_input_raw_button_press_event_t *raw, bool press);
    bool isOwnKey(std::uint32_t xKeycode, std::uint16_t mac, bool press);
    void repeatIfDue();
};

X11InputEventSource::X11InputEventSource(QByteArray displayName)
    : d(std::make_unique<Impl>())
{
    d->display = std::move(displayName);
}

X11InputEventSource::~X11InputEventSource()
{
    stop();
}

bool X11InputEventSource::inputMonitoringAvailable(const QByteArray &displayName)
{
    Connection probe;
    int screen = 0;
    probe.c = xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screen);
    if (!probe.c || xcb_connection_has_error(probe.c))
        return false;
    const xcb_query_extension_reply_t *xi = xcb_get_extension_data(probe.c, &xcb_input_id);
    if (!xi || !xi->present)
        return false;
    auto *version = xcb_input_xi_query_version_reply(
        probe.c, xcb_input_xi_query_version(probe.c, 2, 2), nullptr);
    const bool ok = version
        && (version->major_version > 2
            || (version->major_version == 2 && version->minor_version >= 2));
    std::free(version);
    return ok;
}

bool X11InputEventSource::start(Handler handler)
{
    if (d->thread.started())
        return d->thread.running;
    auto conn = std::make_unique<Connection>();
    conn->ownGrab = d->ownGrab;
    if (!conn->open(d->display))
        return false;
    d->conn = std::move(conn);
    d->applyWanted();
    d->thread.start("fingora-input", std::move(handler), [impl = d.get()] { impl->run(); });
    return true;
}

void X11InputEventSource::stop()
{
    if (!d->thread.stop())
        return;
    if (d->conn) {
        if (d->conn->c && !d->conn->hasError()) {
            d->conn->applyChord(std::nullopt, false);
            d->conn->applyCapture(false);
            xcb_flush(d->conn->g);
        }
        d->conn.reset();
    }
}

bool X11InputEventSource::isRunning() const
{
    return d->thread.running;
}

bool X11InputEventSource::reenable()
{
    // Only the source's own thread may replace its connection.
    if (!d->conn || !d->thread.onOwnThread())
        return false;
    if (!d->conn->open(d->display))
        return false;
    d->applyWanted();
    return true;
}

void X11InputEventSource::setSwallowedChord(std::optional<KeyChord> chord)
{
    {
        std::lock_guard lock(d->wantedLock);
        d->wantedChord = chord;
    }
    d->wake();
}

void X11InputEventSource::setKeyboardCaptured(bool captured)
{
    {
        std::lock_guard lock(d->wantedLock);
        d->wantedCapture = captured;
    }
    d->wake();
}

void X11InputEventSource::expectOwnKeys(const std::vector<std::uint16_t> &keyCodes)
{
    const double now = SourceThread::now();
    std::lock_guard lock(d->wantedLock);
    for (std::uint16_t code : keyCodes)
        d->expectedOwnKeys.emplace_back(code, now);
}

void X11InputEventSource::setAnsiForm(bool ansi)
{
    {
        std::lock_guard lock(d->wantedLock);
        d->ansi = ansi;
    }
    d->wake();
}

void X11InputEventSource::setOwnGrabRecord(std::shared_ptr<OwnKeyboardGrab> record)
{
    d->ownGrab = std::move(record);
}

void X11InputEventSource::setPointScale(double scale)
{
    std::lock_guard lock(d->wantedLock);
    d->scale = scale > 0 && std::isfinite(scale) ? scale : 1.0;
}

void X11InputEventSource::Impl::run()
{
    bool settled = true; // the wanted grabs are in place
    while (!thread.stopping()) {
        pollfd fds[3] = {{xcb_get_file_descriptor(conn->c), POLLIN, 0},
            {xcb_get_file_descriptor(conn->g), POLLIN, 0}, {thread.wakeFd(), POLLIN, 0}};
        // A keyboard grab refused because another client holds one is retried every 0.25 s;
        // a held key wakes the loop when its next repeat is due.
        int timeout = settled ? -1 : 250;
        if (const int repeatIn = conn->keys.msUntilRepeat(SourceThread::now()); repeatIn >= 0)
            timeout = timeout < 0 ? repeatIn : std::min(timeout, repeatIn);
        const int ready = ::poll(fds, 3, timeout);
        if (thread.stopping())
            break;
        if (ready < 0 && errno != EINTR)
            break;
        if (fds[2].revents & POLLIN)
            thread.takeWakeUps();
        if (!conn->hasError())
            settled = applyWanted();
        conn->drainGrabEvents();
        while (xcb_generic_event_t *event = xcb_poll_for_event(conn->c)) {
            dispatch(event);
            std::free(event);
        }
        repeatIfDue();
        if (conn->hasError()) {
            // What is held now cannot be followed across the loss.
            for (const RawInputEvent &up : conn->keys.releaseAll(wanted().ansi, SourceThread::now()))
                deliver(up);
            RawInputEvent lost;
            lost.type = RawEventType::SourceLost;
            lost.timestamp = SourceThread::now();
            deliver(lost); // the listener may call reenable() from here
            if (conn->hasError())
                break;
            settled = applyWanted();
        }
    }
}

void X11InputEventSource::Impl::dispatch(xcb_generic_event_t *event)
{
    const std::uint8_t type = event->response_type & 0x7f;
    if (type == XCB_GE_GENERIC) {
        auto *ge = reinterpret_cast<xcb_ge_generic_event_t *>(event);
        if (ge->extension != conn->xiOpcode)
            return;
        switch (ge->event_type) {
        case XCB_INPUT_RAW_KEY_PRESS:
        case XCB_INPUT_RAW_KEY_RELEASE:
            handleKey(reinterpret_cast<xcb_input_raw_key_press_event_t *>(event),
                ge->event_type == XCB_INPUT_RAW_KEY_PRESS);
            break;
        case XCB_INPUT_RAW_BUTTON_PRESS:
        case XCB_INPUT_RAW_BUTTON_RELEASE:
            handleButton(reinterpret_cast<xcb_input_raw_button_press_event_t *>(event),
                ge->event_type == XCB_INPUT_RAW_BUTTON_PRESS);
            break;
        case XCB_INPUT_RAW_MOTION:
            if (conn->leftButtonDown && !conn->dragReported) {
                conn->dragReported = true;
                RawInputEvent drag;
                drag.type = RawEventType::MouseDragged;
                drag.button = MouseButton::Left;
                drag.timestamp = SourceThread::now();
                deliver(drag);
            }
            // One drag report per press: motion is watched only until then.
            conn->selectRawEvents(false);
            xcb_flush(conn->c);
            break;
        case XCB_INPUT_HIERARCHY:
            conn->refreshDevices();
            break;
        default:
            break;
        }
        return;
    }
    if (type == conn->xkbFirstEvent) {
        const std::uint8_t xkbType = reinterpret_cast<std::uint8_t *>(event)[1];
        if (xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY || xkbType == XCB_XKB_MAP_NOTIFY) {
            conn->loadKeymap();
            conn->keys.readRepeatControls();
        } else if (xkbType == XCB_XKB_CONTROLS_NOTIFY) {
            conn->keys.readRepeatControls();
        } else if (xkbType == XCB_XKB_STATE_NOTIFY) {
            // The server's word on latched and locked state (Caps Lock set by another client, a
            // group switch); what is held follows the raw events.
            auto *s = reinterpret_cast<xcb_xkb_state_notify_event_t *>(event);
            xkb_state_update_mask(conn->state, s->baseMods, s->latchedMods, s->lockedMods,
                static_cast<xkb_layout_index_t>(s->baseGroup),
                static_cast<xkb_layout_index_t>(s->latchedGroup),
                static_cast<xkb_layout_index_t>(s->lockedGroup));
        }
    }
}

void X11InputEventSource::Impl::handleKey(const xcb_input_raw_key_press_event_t *raw, bool press)
{
    const Wanted w = wanted();
    const std::uint32_t code = raw->detail;
    if (press != (conn->held.count(code) > 0))
        conn->noteChordKey(code, press);
    const bool synthetic = conn->xtestDevices.count(raw->sourceid) > 0;
    const bool own = synthetic && isOwnKey(code, conn->macCode(code, w.ansi), press);
    auto event = conn->keys.key(code, press, w.ansi, SourceThread::now(), !own);
    if (!event)
        return;
    event->synthetic = synthetic;
    event->ownSynthetic = own;
    deliver(*event);
}

// A test-device key this program announced: its press takes the announcement, its release
// follows the press.
bool X11InputEventSource::Impl::isOwnKey(std::uint32_t xKeycode, std::uint16_t mac, bool press)
{
    if (!press) {
        const auto it = ownKeysDown.find(xKeycode);
        if (it == ownKeysDown.end())
            return false;
        ownKeysDown.erase(it);
        return true;
    }
    constexpr double announcementLifetime = 2.0;
    const double now = SourceThread::now();
    std::lock_guard lock(wantedLock);
    std::erase_if(
        expectedOwnKeys, [&](const auto &e) { return now - e.second > announcementLifetime; });
    const auto it = std::find_if(expectedOwnKeys.begin(), expectedOwnKeys.end(),
        [&](const auto &e) { return e.first == mac; });
    if (it == expectedOwnKeys.end())
        return false;
    expectedOwnKeys.erase(it);
    ownKeysDown.insert(xKeycode);
    return true;
}

void X11InputEventSource::Impl::repeatIfDue()
{
    if (conn->hasError())
        return;
    if (auto repeat = conn->keys.repeatIfDue(wanted().ansi, SourceThread::now()))
        deliver(*repeat);
}

void X11InputEventSource::Impl::handleButton(
    const xcb_input_raw_button_press_event_t *raw, bool press)
{
    MouseButton button = MouseButton::Other;
    if (raw->detail == 1)
        button = MouseButton::Left;
    else if (raw->detail == 3)
        button = MouseButton::Right;
    else if (raw->detail >= 4 && raw->detail <= 7)
        return; // wheel steps
    const Wanted w = wanted();

    RawInputEvent event;
    event.type = press ? RawEventType::MouseDown : RawEventType::MouseUp;
    event.button = button;
    event.flags = conn->flags(w.ansi);
    event.synthetic = conn->xtestDevices.count(raw->sourceid) > 0;
    event.timestamp = SourceThread::now();
    if (press && button != MouseButton::Other)
        std::tie(event.location, event.targetPid) = conn->clickTarget(w.scale);

    if (button == MouseButton::Left) {
        conn->leftButtonDown = press;
        conn->dragReported = false;
        if (press != conn->motionSelected) {
            conn->selectRawEvents(press);
            xcb_flush(conn->c);
        }
    }
    deliver(event);
}

} // namespace fingora
