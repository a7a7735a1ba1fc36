// The built program in a Wayland session (weston's headless backend with XWayland), its keys
// read from a recorded key stream in place of the input devices: while no element is known to
// hold the focus keys stay dark; with a plain field focused a key pressed lights on the overlay
// and goes out when let go, and a held key stays lit through its repeats; while logind says the
// session is locked, or a password field has the focus, keys stay dark; once unlocked and back
// in the plain field they light again. A key typed while locked, just after the stream dropped,
// is neither lit nor counted; every press the stream delivers, right before a quit too, is.
// Without logind the overlay says keys cannot be read and nothing is read, until logind comes;
// so it does for a session logind names at no seat, and for a key stream another user serves.
// The headless compositor has no seat, so no window can hold the keyboard focus: the focused
// fields are a stand-in application's on the session's accessibility bus.

#include "OverlayOnScreen.h"
#include "TourPutAway.h"
#include "platform/linux/xdg/JsonFileSettingsStore.h"
#include "support/FakeAccessibleField.h"
#include "support/FakeLoginServices.h"
#include "support/HelperProcess.h"
#include "support/KeyRecords.h"
#include "support/OtherUserKeyStream.h"
#include "support/Spin.h"
#include "support/XProbe.h"
#include "support/XvfbSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

using namespace fingora;

namespace program_on_wayland_test {

namespace {

constexpr int kWaitMs = kStateWaitMs;
// The program's start, slower through XWayland's software rendering.
constexpr int kStartMs = 30000;
// How long a key that must stay dark is watched.
constexpr int kDarkMs = 800;

bool showsHighlight(const QImage &image)
{
    return !highlightedArea(image).isEmpty();
}

// The orange of the banner that says a permission or key input is missing.
bool showsPermissionBanner(const QImage &image)
{
    int orange = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 230 && c.green() > 135 && c.green() < 180 && c.blue() < 60)
                ++orange;
        }
    }
    return orange > 200;
}

// The key devices' stand-in: a stream socket the program connects to while it may read.
class KeyStream {
public:
    explicit KeyStream(const QString &path)
    {
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
        m_server.listen(path);
    }
    bool isListening() const { return m_server.isListening(); }
    // The program's connection (again, after it let the stream go).
    // The program let the stream go.
    bool disconnected()
    {
        return spinUntil(
            [&] { return !m_socket || m_socket->state() == QLocalSocket::UnconnectedState; },
            kWaitMs);
    }
    // The stream drops the program's connection, as a feeding program that ends does.
    void drop()
    {
        if (m_socket)
            m_socket->abort();
    }
    bool connected(int timeoutMs = kWaitMs)
    {
        if (m_socket && m_socket->state() == QLocalSocket::ConnectedState)
            return true;
        // Served meanwhile: the program asks this process's stand-ins before it reads.
        if (!spinUntil([&] { return m_server.hasPendingConnections(); }, timeoutMs))
            return false;
        m_socket = m_server.nextPendingConnection();
        return m_socket != nullptr;
    }
    // Bytes as they stand, in one write.
    void send(const QByteArray &bytes)
    {
        if (m_socket) {
            m_socket->write(bytes);
            m_socket->flush();
        }
    }
    void key(int code, bool down)
    {
        if (m_socket) {
            m_socket->write(keyRecords({{code, down ? 1 : 0}}));
            m_socket->flush();
        }
    }

private:
    QLocalServer m_server;
    QLocalSocket *m_socket = nullptr;
};

class ProgramOnWayland : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XvfbSession::isWaylandAvailable() || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "weston, XWayland or xdotool is not installed";
        session = std::make_unique<XvfbSession>(
            XvfbSessionOptions {.accessibilityBus = true, .wayland = true});
        ASSERT_TRUE(session->isRunning()) << session->errorString().toStdString();
        probe = std::make_unique<XProbe>(session->display());
        services = std::make_unique<FakeLoginServices>(session->busAddress());
        ASSERT_TRUE(services->isConnected());
        stream = std::make_unique<KeyStream>(session->homePath() + QStringLiteral("/keys"));
        ASSERT_TRUE(stream->isListening());

        storePlainHighlight();
        putTourAway();
    }

    void TearDown() override
    {
        program.reset();
    }

    // The day's count of key presses, as the quit order saves it.
    std::optional<qint64> countedAtQuit()
    {
        program->process().terminate();
        if (!program->process().waitForFinished(kWaitMs))
            return std::nullopt;
        JsonFileSettingsStore saved(JsonFileSettingsStore::defaultPath());
        return saved.integerValue(QStringLiteral("totalKeyPresses")).value_or(0);
    }

    // How often each key was counted, as the quit order saves it.
    std::optional<QVariantMap> countsAtQuit()
    {
        program->process().terminate();
        if (!program->process().waitForFinished(kWaitMs))
            return std::nullopt;
        JsonFileSettingsStore saved(JsonFileSettingsStore::defaultPath());
        return saved.dictionaryValue(QStringLiteral("keyStatistics")).value_or(QVariantMap {});
    }

    // `streamPath`: where the key stream is served; none: the fixture's own stream.
    void startProgram(const QString &streamPath = {})
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("FINGORA_KEY_STREAM"),
            streamPath.isEmpty() ? session->homePath() + QStringLiteral("/keys") : streamPath);
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), session->busAddress());
        env.insert(QStringLiteral("XDG_SESSION_ID"), FakeLoginServices::sessionId);
        program = startFingora(*session, env);
    }

    // The overlay's window once it is drawn. A rootless XWayland's root shows nothing: what
    // the overlay drew is read from its window.
    bool findOverlay()
    {
        return spinUntil(
            [&] {
                const auto ids = session->run(
                    "xdotool", {"search", "--onlyvisible", "--name", "^Fingora$"});
                for (const QString &id : QString::fromUtf8(ids.standardOutput).split('\n')) {
                    const QImage image = probe->windowImage(id.toUInt());
                    if (!image.isNull() && image.width() > 300 && image.height() > 100
                        && image.pixel(image.width() / 2, image.height() / 2) != image.pixel(0, 0)) {
                        overlay = id.toUInt();
                        return true;
                    }
                }
                serveEvents(200);
                return false;
            },
            kStartMs);
    }

    QImage drawn() { return probe->windowImage(overlay); }

    // Moves the focus and waits until the program asks what took it (it has seen the move).
    bool focus(bool password)
    {
        const int asked = field->roleQueries(password);
        field->focus(password);
        return spinUntil([&] { return field->roleQueries(password) > asked; }, kWaitMs);
    }

    bool lightsWhilePressed(int key)
    {
        stream->key(key, true);
        const bool lit = spinUntil([&] { return showsHighlight(drawn()); }, kWaitMs);
        stream->key(key, false);
        const bool out = spinUntil([&] { return !showsHighlight(drawn()); }, kWaitMs);
        EXPECT_TRUE(out) << "the key goes out again";
        return lit && out;
    }

    // A key typed just after the focus moved may still be judged by the field before (a key
    // typed in a password field stays dark): the key is typed again until it lights.
    bool lightsOnceTheFocusIsKnown(int key)
    {
        return spinUntil(
            [&] {
                stream->key(key, true);
                const bool lit = spinUntil([&] { return showsHighlight(drawn()); }, kDarkMs);
                stream->key(key, false);
                EXPECT_TRUE(spinUntil([&] { return !showsHighlight(drawn()); }, kWaitMs))
                    << "the key goes out again";
                return lit;
            },
            kWaitMs);
    }

    bool staysDarkWhilePressed(int key)
    {
        stream->key(key, true);
        const bool lit = spinUntil([&] { return showsHighlight(drawn()); }, kDarkMs);
        stream->key(key, false);
        spinUntil([&] { return !showsHighlight(drawn()); }, kWaitMs);
        return !lit;
    }

    std::unique_ptr<XvfbSession> session;
    std::unique_ptr<XProbe> probe;
    std::unique_ptr<FakeLoginServices> services;
    std::unique_ptr<KeyStream> stream;
    std::unique_ptr<FakeAccessibleField> field;
    std::unique_ptr<HelperProcess> program;
    std::uint32_t overlay = 0;
};

} // namespace

TEST_F(ProgramOnWayland, StreamedKeysLightButNotWhileLockedOrInAPasswordField)
{
    startProgram();
    ASSERT_TRUE(findOverlay()) << "the overlay shows through XWayland";
    // The key listener starts late in the launch.
    ASSERT_TRUE(stream->connected(kStartMs)) << "the active, unlocked session reads keys";
    // The program learns where the focus is from the focus changes it sees.
    field = std::make_unique<FakeAccessibleField>(session->busAddress());
    ASSERT_TRUE(field->isConnected());
    EXPECT_TRUE(staysDarkWhilePressed(KEY_D)) << "no focused element known yet";
    ASSERT_TRUE(focus(false));
    EXPECT_TRUE(lightsOnceTheFocusIsKnown(KEY_F));

    services->setLocked(true);
    ASSERT_TRUE(stream->disconnected()) << "nothing is read while locked";
    EXPECT_TRUE(staysDarkWhilePressed(KEY_J)) << "locked";
    services->setLocked(false);
    ASSERT_TRUE(stream->connected()) << "read again once unlocked";
    EXPECT_TRUE(lightsWhilePressed(KEY_J));

    ASSERT_TRUE(focus(true));
    EXPECT_TRUE(staysDarkWhilePressed(KEY_F)) << "a password field";
    ASSERT_TRUE(focus(false));
    EXPECT_TRUE(lightsOnceTheFocusIsKnown(KEY_F));
}

} // namespace program_on_wayland_test

namespace program_on_wayland_test {

TEST_F(ProgramOnWayland, AKeyTypedWhileLockedJustAfterTheStreamDroppedIsNeitherLitNorCounted)
{
    startProgram();
    ASSERT_TRUE(findOverlay());
    ASSERT_TRUE(stream->connected(kStartMs));
    field = std::make_unique<FakeAccessibleField>(session->busAddress());
    ASSERT_TRUE(field->isConnected());
    ASSERT_TRUE(focus(false));
    // The field's check has long answered: every key from now on is judged at once.
    serveEvents(1500);
    ASSERT_TRUE(lightsWhilePressed(KEY_F));

    // The program feeding the stream ends, and the screen locks within the second the program
    // waits before it looks for the stream again.
    stream->drop();
    services->setLocked(true);
    EXPECT_FALSE(stream->connected(2500)) << "the stream was connected while locked";
    stream->key(KEY_J, true); // reaches the program only if it connected while locked
    serveEvents(300);
    services->setLocked(false);
    ASSERT_TRUE(stream->connected()) << "read again once unlocked";
    EXPECT_FALSE(spinUntil([&] { return showsHighlight(drawn()); }, kDarkMs))
        << "a key typed while locked lit after the unlock";
    stream->key(KEY_J, false);
    serveEvents(200);
    EXPECT_TRUE(lightsWhilePressed(KEY_K));

    EXPECT_EQ(countedAtQuit(), 2) << "a key typed while locked was counted";
}

TEST_F(ProgramOnWayland, WithoutLogindTheOverlaySaysKeysCannotBeReadUntilLogindComes)
{
    services.reset();
    services = std::make_unique<FakeLoginServices>(session->busAddress(), false);
    ASSERT_TRUE(services->isConnected());
    startProgram();
    ASSERT_TRUE(findOverlay());
    EXPECT_TRUE(spinUntil([&] { return showsPermissionBanner(drawn()); }, kWaitMs))
        << "nothing on screen says keys cannot be read";
    EXPECT_FALSE(stream->connected(1500)) << "keys were read without logind";

    services->ownLogind();
    ASSERT_TRUE(stream->connected(kWaitMs)) << "a logind that came later was not asked";
    EXPECT_TRUE(spinUntil([&] { return !showsPermissionBanner(drawn()); }, kWaitMs))
        << "the banner stays once keys can be read";
    field = std::make_unique<FakeAccessibleField>(session->busAddress());
    ASSERT_TRUE(field->isConnected());
    ASSERT_TRUE(focus(false));
    EXPECT_TRUE(lightsOnceTheFocusIsKnown(KEY_F));
}

} // namespace program_on_wayland_test

namespace program_on_wayland_test {

TEST_F(ProgramOnWayland, ALoginManagerThatAnswersWithoutASeatShowsWhyOnTheBanner)
{
    services->leaveOutSeat();
    startProgram();
    ASSERT_TRUE(findOverlay());
    EXPECT_TRUE(spinUntil([&] { return showsPermissionBanner(drawn()); }, kWaitMs))
        << "nothing on screen says keys cannot be read";
    EXPECT_FALSE(stream->connected(1500)) << "keys were read for a session at no seat";
}

TEST_F(ProgramOnWayland, AStreamServedByAnotherUserShowsWhyOnTheBannerUntilTheUsersOwnComes)
{
    if (!OtherUserKeyStream::canStart())
        GTEST_SKIP() << "only root can serve the stream as another user here";
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    ::chmod(QFile::encodeName(shared.path()).constData(), 0777);
    const QString path = shared.filePath(QStringLiteral("keys"));
    OtherUserKeyStream other(path, keyRecords({{KEY_F, 1}, {KEY_F, 0}}));
    ASSERT_TRUE(other.started());
    ASSERT_TRUE(spinUntil([&] { return QFile::exists(path); }, kWaitMs));

    startProgram(path);
    ASSERT_TRUE(findOverlay());
    // The key listener starts late in the launch, and the stream is looked at then.
    EXPECT_TRUE(spinUntil([&] { return showsPermissionBanner(drawn()); }, kStartMs))
        << "nothing on screen says the stream is refused";

    other.stop();
    KeyStream own(path);
    ASSERT_TRUE(own.isListening());
    ASSERT_TRUE(own.connected(kWaitMs)) << "the user's own stream is not read";
    EXPECT_TRUE(spinUntil([&] { return !showsPermissionBanner(drawn()); }, kWaitMs))
        << "the banner stays once the stream is read";
}

} // namespace program_on_wayland_test

namespace program_on_wayland_test {

TEST_F(ProgramOnWayland, EveryPressTheStreamDeliversIsSaved)
{
    startProgram();
    ASSERT_TRUE(findOverlay());
    ASSERT_TRUE(stream->connected(kStartMs));
    field = std::make_unique<FakeAccessibleField>(session->busAddress());
    ASSERT_TRUE(field->isConnected());
    ASSERT_TRUE(focus(false));
    ASSERT_TRUE(lightsOnceTheFocusIsKnown(KEY_J));

    // 31 presses of F at a time: in one write, a write per press, in frames cut at odd places,
    // and in one write right before the program is told to quit.
    constexpr int presses = 31;
    std::vector<std::pair<int, int>> keys;
    for (int i = 0; i < presses; ++i) {
        keys.push_back({KEY_F, 1});
        keys.push_back({KEY_F, 0});
    }
    const QByteArray all = keyRecords(keys);
    stream->send(all);
    serveEvents(300);
    for (int i = 0; i < presses; ++i) {
        stream->key(KEY_F, true);
        stream->key(KEY_F, false);
        serveEvents(5);
    }
    serveEvents(300);
    for (qsizetype at = 0; at < all.size(); at += 37) {
        stream->send(all.mid(at, 37));
        serveEvents(1);
    }
    serveEvents(300);
    stream->send(all);
    const auto counts = countsAtQuit();
    ASSERT_TRUE(counts.has_value());
    EXPECT_EQ(counts->value(QStringLiteral("F")).toLongLong(), 4 * presses);
}

} // namespace program_on_wayland_test

namespace program_on_wayland_test {

// The desktop's repeats begin the repeat delay after the press, as late as a slow second press
// of the key would come: the key stays lit through them.
TEST_F(ProgramOnWayland, AHeldKeyStaysLitThroughItsRepeats)
{
    startProgram();
    ASSERT_TRUE(findOverlay());
    ASSERT_TRUE(stream->connected(kStartMs));
    field = std::make_unique<FakeAccessibleField>(session->busAddress());
    ASSERT_TRUE(field->isConnected());
    ASSERT_TRUE(focus(false));
    ASSERT_TRUE(lightsOnceTheFocusIsKnown(KEY_J));

    stream->key(KEY_F, true);
    ASSERT_TRUE(spinUntil([&] { return showsHighlight(drawn()); }, kWaitMs));
    // Past the first repeats (XWayland's delay is 0.6 s or so), the dark moment of a slow
    // second press included.
    QElapsedTimer held;
    held.start();
    qint64 darkAt = -1;
    while (held.elapsed() < 1500 && darkAt < 0) {
        if (!showsHighlight(drawn()))
            darkAt = held.elapsed();
    }
    stream->key(KEY_F, false);
    EXPECT_EQ(darkAt, -1) << "the held key went dark " << darkAt << " ms after it lit";
    EXPECT_TRUE(spinUntil([&] { return !showsHighlight(drawn()); }, kWaitMs))
        << "the key goes out when let go";
}

} // namespace program_on_wayland_test
