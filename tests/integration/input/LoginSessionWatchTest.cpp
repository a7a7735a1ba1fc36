// The login session watch against stand-ins for logind and the screen saver on a private bus:
// the reading gate is open only while the session is the active one at its seat and neither
// locked nor behind the screen saver, signals of the same shape from other connections than the
// names' owners change nothing, and without logind, a session, or a seat the gate stays closed
// and the watch says which is missing, until a logind that comes later names the session.

#include "platform/linux/dbus/LoginSessionWatch.h"
#include "platform/linux/evdev/EvdevInputEventSource.h"
#include "support/FakeLoginServices.h"
#include "support/Spin.h"
#include "support/XvfbSession.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace login_session_watch_test {

namespace {

constexpr int kWaitMs = kStateWaitMs;

class LoginSessionWatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XvfbSession::isAvailable())
            GTEST_SKIP() << "Xvfb is not installed";
        session = std::make_unique<XvfbSession>();
        ASSERT_TRUE(session->isRunning()) << session->errorString().toStdString();
        qputenv("XDG_SESSION_ID", FakeLoginServices::sessionId.toUtf8());
    }
    void TearDown() override
    {
        stopWatch();
        qunsetenv("XDG_SESSION_ID");
    }

    void stopWatch()
    {
        watch.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("watch-bus"));
    }

    void startWatch()
    {
        // The private bus stands in for both the system and the session bus.
        const QDBusConnection bus
            = QDBusConnection::connectToBus(session->busAddress(), QStringLiteral("watch-bus"));
        watch = std::make_unique<LoginSessionWatch>(gate, bus, bus);
    }

    // The gate holds `open` after the bus had time to deliver.
    bool settlesAt(bool open)
    {
        spinUntil([&] { return gate->isOpen() == open; }, kWaitMs);
        serveEvents(150);
        return gate->isOpen() == open;
    }

    std::unique_ptr<XvfbSession> session;
    std::shared_ptr<KeyReadingGate> gate = std::make_shared<KeyReadingGate>();
    std::unique_ptr<LoginSessionWatch> watch;
};

} // namespace

TEST_F(LoginSessionWatchTest, TheGateIsOpenOnlyWhileTheSessionIsActiveAndUnlocked)
{
    FakeLoginServices services(session->busAddress());
    ASSERT_TRUE(services.isConnected());
    startWatch();
    EXPECT_TRUE(settlesAt(true));
    EXPECT_EQ(watch->sessionPath(), FakeLoginServices::sessionPath);

    struct Step {
        const char *what;
        std::function<void()> change;
        bool open;
    };
    const std::vector<Step> steps {
        {"another session takes the seat", [&] { services.setActive(false); }, false},
        {"back to this one", [&] { services.setActive(true); }, true},
        {"locked", [&] { services.setLocked(true); }, false},
        {"unlocked", [&] { services.setLocked(false); }, true},
        {"screen saver on", [&] { services.setScreenSaverActive(true); }, false},
        {"screen saver off", [&] { services.setScreenSaverActive(false); }, true},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_TRUE(settlesAt(step.open));
    }
}

TEST_F(LoginSessionWatchTest, SignalsFromOthersThanTheOwnersChangeNothing)
{
    FakeLoginServices services(session->busAddress());
    startWatch();
    ASSERT_TRUE(settlesAt(true));
    services.setActive(false);
    ASSERT_TRUE(settlesAt(false));
    services.impostorSaysSession(QStringLiteral("Active"), true);
    EXPECT_TRUE(settlesAt(false));

    services.setActive(true);
    services.setScreenSaverActive(true);
    ASSERT_TRUE(settlesAt(false));
    services.impostorSaysScreenSaver(false);
    EXPECT_TRUE(settlesAt(false));
}

TEST_F(LoginSessionWatchTest, WithoutLogindNothingIsRead)
{
    FakeLoginServices services(session->busAddress(), false, true);
    startWatch();
    serveEvents(500);
    EXPECT_FALSE(gate->isOpen());
}

} // namespace login_session_watch_test

namespace login_session_watch_test {

TEST_F(LoginSessionWatchTest, WithoutASessionAtASeatNothingIsReadAndTheWatchSaysWhatIsMissing)
{
    struct Case {
        const char *what;
        bool withLogind;
        bool sessionKnown;
        const char *seat; // none: the session's answer leaves its seat out
        KeyInputGap gap;
    };
    const Case cases[] = {
        {"no logind", false, true, "seat0", KeyInputGap::noLoginManager},
        {"no session for the program", true, false, "seat0", KeyInputGap::noLoginSession},
        {"a session at no seat, such as a remote login", true, true, "", KeyInputGap::noSeat},
        {"a login manager that answers without a seat", true, true, nullptr, KeyInputGap::noSeat},
        {"a session at the second seat", true, true, "seat1", KeyInputGap::none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FakeLoginServices services(session->busAddress(), c.withLogind);
        if (!c.sessionKnown)
            services.forgetSession();
        if (c.seat)
            services.setSeat(QString::fromLatin1(c.seat));
        else
            services.leaveOutSeat();
        startWatch();
        const bool open = c.gap == KeyInputGap::none;
        spinUntil([&] { return watch->keyInputGap() == c.gap && gate->isOpen() == open; }, kWaitMs);
        EXPECT_TRUE(settlesAt(open));
        EXPECT_EQ(watch->keyInputGap(), c.gap);
        if (open) {
            EXPECT_EQ(gate->seat(), QString::fromLatin1(c.seat))
                << "the seat whose keyboards are read";
        }
        stopWatch();
    }
}

TEST_F(LoginSessionWatchTest, ALogindThatComesLaterIsAskedForTheSession)
{
    FakeLoginServices services(session->busAddress(), false);
    startWatch();
    int told = 0;
    QObject::connect(watch.get(), &LoginSessionWatch::keyInputGapChanged, [&] { ++told; });
    serveEvents(300);
    EXPECT_EQ(watch->keyInputGap(), KeyInputGap::noLoginManager);
    EXPECT_FALSE(gate->isOpen());

    services.ownLogind();
    EXPECT_TRUE(settlesAt(true)) << "the session is found and read once logind answers";
    EXPECT_EQ(watch->keyInputGap(), KeyInputGap::none);
    EXPECT_GE(told, 1) << "the change of what is missing is told";
    EXPECT_EQ(gate->seat(), QStringLiteral("seat0"));
}

} // namespace login_session_watch_test
