// The key source of Wayland sessions on a real X server's keymap: `struct input_event` records
// fed through the stream socket come out as the X11 source's events (mac key codes by position,
// the text of the session's layout, modifier flags), a held key repeats on the X server's
// timing (not the kernel's), and nothing is read while the reading gate is closed: the stream
// is not even connected, also when it dropped just before the gate closed, and the keys held
// when it closes go up. Only the keyboards of the session's seat are read; a stream served by
// another user is not, and its refusal is told; bytes that are no record are skipped up to the
// next one.

#include "platform/linux/evdev/EvdevInputEventSource.h"
#include "platform/ports/RawInputEvent.h"
#include "support/KeyRecords.h"
#include "support/OtherUserKeyStream.h"
#include "support/Spin.h"
#include "support/XvfbSession.h"

#include "platform/linux/evdev/InputDevices.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xcb/xcb.h>

#include <linux/input.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace fingora;

namespace key_listener_wayland_test {

namespace {

constexpr int kWaitMs = kStateWaitMs;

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

// Keyboards the test types on: each device reads one end of a socket pair, whose other end the
// test writes records into. Counts which devices were opened.
class FakeInputDevices final : public InputDevices {
public:
    explicit FakeInputDevices(std::vector<Device> devices)
        : m_devices(std::move(devices))
    {
        for (const Device &d : m_devices) {
            int pair[2];
            if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) == 0) {
                m_read[d.path] = pair[0];
                m_write[d.path] = pair[1];
            }
        }
    }
    ~FakeInputDevices() override
    {
        for (const auto &[path, fd] : m_read)
            ::close(fd);
        for (const auto &[path, fd] : m_write)
            ::close(fd);
    }
    std::vector<Device> list() const override { return m_devices; }
    int openKeyboard(const QString &path) const override
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_read.find(path);
        if (it == m_read.end())
            return -1;
        m_opened.insert(path);
        // As a device opened anew: what was typed before is not read.
        char old[4096];
        while (::recv(it->second, old, sizeof old, MSG_DONTWAIT) > 0) { }
        const int fd = ::fcntl(it->second, F_DUPFD_CLOEXEC, 0);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        return fd;
    }
    void type(const QString &path, const std::vector<std::pair<int, int>> &keys) const
    {
        const QByteArray bytes = deviceRecords(keys);
        [[maybe_unused]] auto n = ::write(m_write.at(path), bytes.constData(), bytes.size());
    }
    std::set<QString> opened() const
    {
        std::lock_guard lock(m_mutex);
        return m_opened;
    }

private:
    std::vector<Device> m_devices;
    std::map<QString, int> m_read;
    std::map<QString, int> m_write;
    mutable std::mutex m_mutex;
    mutable std::set<QString> m_opened;
};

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

    void startSource(std::shared_ptr<const InputDevices> devices = {})
    {
        source = std::make_unique<EvdevInputEventSource>(gate, QByteArray(), std::move(devices));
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

namespace key_listener_wayland_test {

TEST_F(KeyListenerWayland, AStreamThatDroppedJustBeforeALockIsNotConnectedAgainTillTheUnlock)
{
    gate->setOpen(true);
    startSource();
    QLocalSocket *first = accepted();
    ASSERT_NE(first, nullptr);
    write(first, {{KEY_A, 1}, {KEY_A, 0}});
    ASSERT_EQ(waitForEvents(2).size(), 2u);

    // The stream drops, and the screen locks within the second the source waits before it
    // looks for the stream again.
    first->abort();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    gate->setOpen(false);
    // Nothing connects while locked; a connection made anyway is sent a key typed now.
    QLocalSocket *whileLocked
        = server.waitForNewConnection(2500) ? server.nextPendingConnection() : nullptr;
    EXPECT_EQ(whileLocked, nullptr) << "the stream was connected while locked";
    if (whileLocked)
        write(whileLocked, {{KEY_L, 1}});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    gate->setOpen(true);
    QLocalSocket *unlocked = accepted();
    serveEvents(500);
    EXPECT_TRUE(waitForEvents(0).empty()) << "what was typed while locked came out after";
    ASSERT_NE(unlocked, nullptr) << "the stream is connected again once unlocked";
    write(unlocked, {{KEY_S, 1}, {KEY_S, 0}});
    EXPECT_EQ(
        waitForEvents(2), (std::vector<Seen> {{down, 1, "s", 0, false}, {up, 1, "", 0, false}}));
}

TEST_F(KeyListenerWayland, OnlyTheKeyboardsOfTheSessionsSeatAreOpened)
{
    qunsetenv("FINGORA_KEY_STREAM");
    // Two seats: the first seat's keyboards say so or say nothing, the second's say so.
    const auto devices = std::make_shared<FakeInputDevices>(std::vector<InputDevices::Device> {
        {"/dev/input/event3", ""}, {"/dev/input/event4", "seat0"}, {"/dev/input/event7", "seat1"}});
    const std::map<QString, std::pair<int, QString>> typed {
        {"/dev/input/event3", {KEY_A, "a"}},
        {"/dev/input/event4", {KEY_B, "b"}},
        {"/dev/input/event7", {KEY_C, "c"}},
    };
    struct Case {
        const char *sessionSeat; // empty: a session at no seat (a remote login)
        std::set<QString> opened;
    };
    const Case cases[] = {
        {"seat0", {"/dev/input/event3", "/dev/input/event4"}},
        {"seat1", {"/dev/input/event7"}},
        {"", {}},
    };
    std::set<QString> openedBefore;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sessionSeat);
        gate->setOpen(false);
        gate->setSeat(QString::fromLatin1(c.sessionSeat));
        gate->setOpen(true);
        startSource(devices);
        serveEvents(300);
        std::set<QString> expectedText;
        for (const auto &[path, key] : typed) {
            devices->type(path, {{key.first, 1}, {key.first, 0}});
            if (c.opened.contains(path))
                expectedText.insert(key.second);
        }
        const std::vector<Seen> seen = waitForEvents(2 * expectedText.size());
        serveEvents(300);
        std::set<QString> downs;
        for (const Seen &s : seen) {
            if (s.type == down)
                downs.insert(s.characters);
        }
        EXPECT_EQ(downs, expectedText);
        EXPECT_TRUE(waitForEvents(0).empty()) << "keys of another seat were read";
        std::set<QString> openedNow;
        for (const QString &path : devices->opened()) {
            if (!openedBefore.contains(path))
                openedNow.insert(path);
        }
        EXPECT_TRUE(
            std::includes(c.opened.begin(), c.opened.end(), openedNow.begin(), openedNow.end()))
            << "a keyboard of another seat was opened";
        openedBefore = devices->opened();
        source->stop();
        source.reset();
    }
}

TEST_F(KeyListenerWayland, AStreamServedByAnotherUserIsNotReadAndTheRefusalIsTold)
{
    if (!OtherUserKeyStream::canStart())
        GTEST_SKIP() << "only root can serve the stream as another user here";
    // A folder the other user may make its socket in.
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    ::chmod(QFile::encodeName(shared.path()).constData(), 0777);
    const QString path = shared.filePath(QStringLiteral("keys"));
    qputenv("FINGORA_KEY_STREAM", QFile::encodeName(path));
    OtherUserKeyStream other(path, keyRecords({{KEY_A, 1}, {KEY_A, 0}}));
    ASSERT_TRUE(other.started());
    ASSERT_TRUE(spinUntil([&] { return QFile::exists(path); }, kWaitMs));

    const auto server = std::make_shared<KeyStreamServer>();
    std::atomic<int> told {0};
    server->onChange([&] { ++told; });
    gate->setOpen(true);
    source = std::make_unique<EvdevInputEventSource>(gate, QByteArray(), nullptr, server);
    ASSERT_TRUE(source->start([this](const RawInputEvent &e) {
        std::lock_guard lock(mutex);
        seen.push_back({e.type, e.keyCode, e.characters, 0, e.isAutorepeat});
        return true;
    }));
    EXPECT_TRUE(
        spinUntil([&] { return server->refusedUser() == OtherUserKeyStream::uid; }, kWaitMs))
        << "the refusal is not told";
    // Long enough for a second try after the retry delay.
    serveEvents(1500);
    EXPECT_TRUE(waitForEvents(0).empty()) << "keys of another user's stream were read";
    EXPECT_EQ(told, 1) << "told once, not at every try";

    // This user serves the stream in its place: it is read, and no longer refused.
    other.stop();
    QLocalServer own;
    ASSERT_TRUE(own.listen(path));
    ASSERT_TRUE(own.waitForNewConnection(kWaitMs));
    QLocalSocket *stream = own.nextPendingConnection();
    write(stream, {{KEY_S, 1}, {KEY_S, 0}});
    EXPECT_EQ(waitForEvents(2).size(), 2u);
    // The source thread clears it once it has taken the stream, a moment after the connection.
    EXPECT_TRUE(spinUntil([&] { return !server->refusedUser(); }, kWaitMs))
        << "still refused: " << server->refusedUser().value_or(0);

    source->stop();
    source.reset();
}

TEST_F(KeyListenerWayland, BytesThatAreNoRecordAreSkippedUpToTheNextRecord)
{
    gate->setOpen(true);
    startSource();
    QLocalSocket *stream = accepted();
    ASSERT_NE(stream, nullptr);

    QByteArray noise(10000, Qt::Uninitialized);
    QRandomGenerator random(62);
    for (char &byte : noise)
        byte = static_cast<char>(random.bounded(256));
    const QByteArray mark(
        EvdevInputEventSource::streamMark, sizeof EvdevInputEventSource::streamMark);
    QByteArray implausible(sizeof(input_event), '\xff'); // no device sends such a record
    const QByteArray wholeFrame = keyRecords({{KEY_Z, 1}});
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"10,000 random bytes", noise},
        {"a mark before a record no device sends", mark + implausible},
        {"a frame cut short", wholeFrame.left(wholeFrame.size() / 2 - 3)},
        {"half a mark", mark.left(2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A key is held when the bytes come: what they hid may have let it go.
        write(stream, {{KEY_A, 1}});
        ASSERT_EQ(waitForEvents(1), (std::vector<Seen> {{down, 0, "a", 0, false}}));
        stream->write(c.bytes);
        write(stream, {{KEY_S, 1}, {KEY_S, 0}, {KEY_D, 1}, {KEY_D, 0}});
        EXPECT_EQ(waitForEvents(5),
            (std::vector<Seen> {{up, 0, "", 0, false}, {down, 1, "s", 0, false},
                {up, 1, "", 0, false}, {down, 2, "d", 0, false}, {up, 2, "", 0, false}}));
        write(stream, {{KEY_A, 0}});
        serveEvents(100);
        waitForEvents(0);
    }
}

// A writer that puts a stray byte before every press, right after a report that ends a drop by
// the kernel: every record beside the stray bytes is read (the report too, or the first key would
// still count as dropped), and the bytes skipped are said in one line, not one per stray byte.
TEST_F(KeyListenerWayland, StrayBytesBetweenFramesLoseNoRecordAndAreSaidInOneLine)
{
    gate->setOpen(true);
    startSource();
    QLocalSocket *stream = accepted();
    ASSERT_NE(stream, nullptr);

    const auto frame = [](int type, int code) {
        input_event e {};
        e.type = static_cast<__u16>(type);
        e.code = static_cast<__u16>(code);
        return QByteArray(
                   EvdevInputEventSource::streamMark, sizeof EvdevInputEventSource::streamMark)
            + QByteArray(reinterpret_cast<const char *>(&e), sizeof e);
    };
    constexpr int presses = 2000;
    QByteArray bytes = frame(EV_SYN, SYN_DROPPED) + frame(EV_SYN, SYN_REPORT);
    for (int i = 0; i < presses; ++i)
        bytes += "x" + keyRecords({{KEY_A, 1}, {KEY_A, 0}});
    ::testing::internal::CaptureStderr();
    stream->write(bytes);
    stream->flush();
    const std::vector<Seen> read = waitForEvents(2 * presses);
    // The line comes once the stream has been quiet for a second.
    serveEvents(int(KeyStreamFrames::quietSeconds * 1000) + 500);
    const std::string out = ::testing::internal::GetCapturedStderr();

    ASSERT_EQ(read.size(), std::size_t(2 * presses));
    for (int i = 0; i < presses; ++i) {
        ASSERT_EQ(read[2 * i], (Seen {down, 0, "a", 0, false})) << "press " << i;
        ASSERT_EQ(read[2 * i + 1], (Seen {up, 0, "", 0, false})) << "press " << i;
    }
    const std::string said = " bytes that were no record skipped";
    EXPECT_NE(out.find("key stream: " + std::to_string(presses) + said), std::string::npos)
        << out.substr(0, 2000);
    EXPECT_EQ(out.find(said), out.rfind(said)) << "more than one line";
}

} // namespace key_listener_wayland_test

namespace key_listener_wayland_test {

// The records the stream holds when the source is stopped (at quit) were typed before the stop:
// they come out before it returns.
TEST_F(KeyListenerWayland, WhatTheStreamHoldsWhenTheSourceStopsComesOutFirst)
{
    gate->setOpen(true);
    std::mutex held;
    std::unique_lock hold(held); // the source's thread waits here in its first key
    std::atomic<int> downs {0};
    source = std::make_unique<EvdevInputEventSource>(gate);
    ASSERT_TRUE(source->start([&](const RawInputEvent &e) {
        if (e.type == RawEventType::KeyDown && downs++ == 0)
            std::lock_guard wait(held);
        return true;
    }));
    QLocalSocket *stream = accepted();
    ASSERT_NE(stream, nullptr);
    write(stream, {{KEY_A, 1}, {KEY_A, 0}});
    ASSERT_TRUE(spinUntil([&] { return downs == 1; }, kWaitMs));

    // Typed while the source is busy, then the stop.
    constexpr int presses = 31;
    std::vector<std::pair<int, int>> keys;
    for (int i = 0; i < presses; ++i) {
        keys.push_back({KEY_F, 1});
        keys.push_back({KEY_F, 0});
    }
    write(stream, keys);
    std::thread stopping([&] { source->stop(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the stop is asked for
    hold.unlock();
    stopping.join();
    EXPECT_EQ(downs, 1 + presses) << "presses the stream held at the stop were lost";
}

} // namespace key_listener_wayland_test
