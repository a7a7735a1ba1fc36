// The key source of Wayland sessions on a real X server's keymap: `struct input_event` records
// fed through the stream socket come out as the X11 source's events (mac key codes by position,
// the text of the session's layout, modifier flags), a held key repeats on the X server's
// timing (not the kernel's), and nothing is read while the reading gate is closed: the stream
// is not even connected, and the keys held when it closes go up.

#include "platform/ports/RawInputEvent.h"
#include "platform/x11/EvdevInputEventSource.h"
#include "support/KeyRecords.h"
#include "support/Spin.h"
#include "support/XvfbSession.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xcb/xcb.h>

#include <linux/input.h>

#include <cstdlib>
#include <mutex>
#include <vector>

using namespace fingora;

namespace key_listener_wayland_test {

namespace {

constexpr int kWaitMs = 5000;

struct Seen {
    RawEventType type;
    std::int64_t keyCode;
    QString characters;
    std::uint64_t modifiers; // without the device bits
    bool repeat;
    bool operator==(const Seen &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Seen &s)
{
    return out << int(s.type) << " " << s.keyCode << " '" << s.characters.toStdString() << "' 0x"
               << std::hex << s.modifiers << std::dec << (s.repeat ? " repeat" : "");
}

class KeyListenerWayland : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XvfbSession::isAvailable())
            GTEST_SKIP() << "Xvfb is not installed";
        session = std::make_unique<XvfbSession>(XvfbSessionOptions {.sessionBus = false});
        ASSERT_TRUE(session->isRunning()) << session->errorString().toStdString();
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("keys"));
        server.setSocketOptions(QLocalServer::UserAccessOption);
        ASSERT_TRUE(server.listen(path));
        qputenv("FINGORA_KEY_STREAM", QFile::encodeName(path));
    }

    void TearDown() override
    {
        if (source)
            source->stop();
        qunsetenv("FINGORA_KEY_STREAM");
    }

    void startSource()
    {
        source = std::make_unique<EvdevInputEventSource>(gate);
        ASSERT_TRUE(source->start([this](const RawInputEvent &e) {
            std::lock_guard lock(mutex);
            seen.push_back({e.type, e.keyCode, e.characters, e.flags & 0xFFFF0000ull,
                e.isAutorepeat});
            return true;
        }));
    }

    // The connection the source makes to the stream once it reads.
    QLocalSocket *accepted()
    {
        if (!server.waitForNewConnection(kWaitMs))
            return nullptr;
        return server.nextPendingConnection();
    }

    static void write(QLocalSocket *to, const std::vector<std::pair<int, int>> &keys)
    {
        to->write(keyRecords(keys));
        to->flush();
    }

    // The server's auto-repeat delay and interval, as a desktop's settings set them.
    bool setRepeatTiming(std::uint16_t delayMs, std::uint16_t intervalMs)
    {
        xcb_connection_t *c = xcb_connect(session->display().toLocal8Bit().constData(), nullptr);
        auto *version = xcb_xkb_use_extension_reply(c, xcb_xkb_use_extension(c, 1, 0), nullptr);
        auto *controls = version
            ? xcb_xkb_get_controls_reply(c, xcb_xkb_get_controls(c, XCB_XKB_ID_USE_CORE_KBD), nullptr)
            : nullptr;
        bool done = false;
        if (controls) {
            auto cookie = xcb_xkb_set_controls_checked(c, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 0, 0, 0,
                0, 0, 0, 0, 0, 0, XCB_XKB_BOOL_CTRL_REPEAT_KEYS, XCB_XKB_BOOL_CTRL_REPEAT_KEYS,
                XCB_XKB_BOOL_CTRL_REPEAT_KEYS, delayMs, intervalMs, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                0, controls->perKeyRepeat);
            xcb_generic_error_t *error = xcb_request_check(c, cookie);
            done = error == nullptr;
            std::free(error);
        }
        std::free(controls);
        std::free(version);
        xcb_disconnect(c);
        return done;
    }

    std::vector<Seen> waitForEvents(std::size_t count)
    {
        spinUntil(
            [&] {
                std::lock_guard lock(mutex);
                return seen.size() >= count;
            },
            kWaitMs);
        std::lock_guard lock(mutex);
        return std::exchange(seen, {});
    }

    std::unique_ptr<XvfbSession> session;
    QTemporaryDir folder;
    QLocalServer server;
    std::shared_ptr<KeyReadingGate> gate = std::make_shared<KeyReadingGate>();
    std::unique_ptr<EvdevInputEventSource> source;
    std::mutex mutex;
    std::vector<Seen> seen;
};

using namespace EventFlags;
constexpr auto down = RawEventType::KeyDown;
constexpr auto up = RawEventType::KeyUp;
constexpr auto flagsChanged = RawEventType::FlagsChanged;

} // namespace

TEST_F(KeyListenerWayland, RecordsComeOutAsKeysOfTheSessionLayout)
{
    struct Case {
        const char *layout;
        int probeKey; // a key whose text tells that the source reads the layout
        const char *probeText;
        std::vector<std::pair<int, int>> records;
        std::vector<Seen> expected;
    };
    const std::vector<Case> cases {
        {"us", KEY_Y, "y", {{KEY_A, 1}, {KEY_A, 0}}, {{down, 0, "a", 0, false}, {up, 0, "", 0, false}}},
        // Keys by position, text by layout: Y and Z change places on a German keyboard.
        {"de", KEY_Y, "z", {{KEY_Y, 1}, {KEY_Y, 0}, {KEY_Z, 1}, {KEY_Z, 0}},
            {{down, 16, "z", 0, false}, {up, 16, "", 0, false}, {down, 6, "y", 0, false},
                {up, 6, "", 0, false}}},
        {"no", KEY_SEMICOLON, "ø",
            {{KEY_LEFTSHIFT, 1}, {KEY_SEMICOLON, 1}, {KEY_SEMICOLON, 0}, {KEY_LEFTSHIFT, 0}},
            {{flagsChanged, 56, "", shift, false}, {down, 41, "Ø", shift, false},
                {up, 41, "", shift, false}, {flagsChanged, 56, "", 0, false}}},
    };
    gate->setOpen(true);
    startSource();
    QLocalSocket *stream = accepted();
    ASSERT_NE(stream, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        ASSERT_EQ(session->run("setxkbmap", {c.layout}).exitCode, 0);
        // The new keymap reaches the source as an event on its own X connection.
        ASSERT_TRUE(spinUntil(
            [&] {
                write(stream, {{c.probeKey, 1}, {c.probeKey, 0}});
                const auto probe = waitForEvents(2);
                return !probe.empty() && probe.front().characters == QString::fromUtf8(c.probeText);
            },
            kWaitMs));
        write(stream, c.records);
        EXPECT_EQ(waitForEvents(c.expected.size()), c.expected);
    }
}

TEST_F(KeyListenerWayland, NothingIsReadWhileTheGateIsClosedAndKeysHeldGoUpWhenItCloses)
{
    startSource();
    // Closed: the stream is not even connected.
    EXPECT_FALSE(server.waitForNewConnection(300));

    gate->setOpen(true);
    QLocalSocket *first = accepted();
    ASSERT_NE(first, nullptr);
    write(first, {{KEY_A, 1}});
    EXPECT_EQ(waitForEvents(1), (std::vector<Seen> {{down, 0, "a", 0, false}}));

    gate->setOpen(false);
    EXPECT_EQ(waitForEvents(1), (std::vector<Seen> {{up, 0, "", 0, false}}));
    EXPECT_TRUE(spinUntil([&] { return first->state() == QLocalSocket::UnconnectedState; }, kWaitMs))
        << "the stream is let go";
    write(first, {{KEY_B, 1}, {KEY_B, 0}});
    serveEvents(300);
    EXPECT_TRUE(waitForEvents(0).empty());

    gate->setOpen(true);
    QLocalSocket *second = accepted();
    ASSERT_NE(second, nullptr);
    write(second, {{KEY_S, 1}, {KEY_S, 0}});
    EXPECT_EQ(waitForEvents(2),
        (std::vector<Seen> {{down, 1, "s", 0, false}, {up, 1, "", 0, false}}));
}

TEST_F(KeyListenerWayland, AHeldKeyRepeatsOnTheServersTimingWhateverTheKernelSends)
{
    ASSERT_TRUE(setRepeatTiming(300, 30));
    gate->setOpen(true);
    startSource();
    QLocalSocket *stream = accepted();
    ASSERT_NE(stream, nullptr);

    // The kernel's repeats of A come at once; the server's would come only after its delay,
    // and B, pressed last, takes the repeat over from A.
    write(stream, {{KEY_A, 1}, {KEY_A, 2}, {KEY_A, 2}, {KEY_B, 1}, {KEY_B, 0}, {KEY_A, 0}});
    EXPECT_EQ(waitForEvents(4),
        (std::vector<Seen> {{down, 0, "a", 0, false}, {down, 11, "b", 0, false},
            {up, 11, "", 0, false}, {up, 0, "", 0, false}}));

    // A key held without any repeat from the kernel repeats as long as it is held.
    write(stream, {{KEY_S, 1}});
    const std::vector<Seen> held = waitForEvents(4);
    ASSERT_GE(held.size(), 4u) << "the held key repeats";
    EXPECT_EQ(held.front(), (Seen {down, 1, "s", 0, false}));
    for (std::size_t i = 1; i < held.size(); ++i)
        EXPECT_EQ(held[i], (Seen {down, 1, "s", 0, true}));
    write(stream, {{KEY_S, 0}});
    ASSERT_TRUE(spinUntil(
        [&] {
            std::lock_guard lock(mutex);
            return !seen.empty() && seen.back() == Seen {up, 1, "", 0, false};
        },
        kWaitMs));
    waitForEvents(0);
    serveEvents(200);
    EXPECT_TRUE(waitForEvents(0).empty()) << "no repeat after the key went up";
}

} // namespace key_listener_wayland_test
