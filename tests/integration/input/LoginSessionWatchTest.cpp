// The login session watch against stand-ins for logind and the screen saver on a private bus:
// the reading gate is open only while the session is the active one and neither locked nor
// behind the screen saver, signals of the same shape from other connections than the names'
// owners change nothing, and without logind the gate stays closed.

#include "platform/x11/EvdevInputEventSource.h"
#include "platform/x11/LoginSessionWatch.h"
#include "support/FakeLoginServices.h"
#include "support/Spin.h"
#include "support/XvfbSession.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace login_session_watch_test {

namespace {

constexpr int kWaitMs = 5000;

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
        watch.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("watch-bus"));
        qunsetenv("XDG_SESSION_ID");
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
