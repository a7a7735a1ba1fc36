// The power-mode and reduce-motion backends against stand-in services on a private bus.
#include "model/keymodel/PerformanceProfile.h"
#include "platform/linux/dbus/PowerProfilesPowerState.h"
#include "platform/linux/xdg/PortalMotionPreference.h"
#include "runtime/VirtualScheduler.h"
#include "support/SessionBus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>

#include <functional>
#include <memory>

using namespace fingora;

namespace {

bool waitFor(const std::function<bool()> &done, int ms = 3000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Lets the event loop run a while, for checks that nothing happens.
void settle(int ms = 200)
{
    waitFor([] { return false; }, ms);
}

// A bus daemon of the test's own, with no activatable services.
class PrivateBus {
public:
    ~PrivateBus()
    {
        for (const QString &name : m_names)
            QDBusConnection::disconnectFromBus(name);
    }
    bool isUp() const { return m_bus.isRunning(); }
    QDBusConnection connect(const QString &name)
    {
        m_names << name;
        return QDBusConnection::connectToBus(m_bus.address(), name);
    }

private:
    SessionBus m_bus;
    QStringList m_names;
};

// power-profiles-daemon's object, under either of its names.
class FakePowerProfiles : public QDBusVirtualObject {
public:
    FakePowerProfiles(QDBusConnection bus, QString service, QString path, QString interface)
        : m_bus(std::move(bus))
        , m_service(std::move(service))
        , m_path(std::move(path))
        , m_interface(std::move(interface))
    { }
    ~FakePowerProfiles() override { stop(); }

    void start(const QString &profile)
    {
        m_profile = profile;
        m_bus.registerVirtualObject(m_path, this);
        m_bus.registerService(m_service);
    }
    void stop()
    {
        m_bus.unregisterService(m_service);
        m_bus.unregisterObject(m_path);
    }
    void change(const QString &profile)
    {
        m_profile = profile;
        QDBusMessage signal = QDBusMessage::createSignal(m_path,
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
        signal << m_interface << QVariantMap {{QStringLiteral("ActiveProfile"), profile}}
               << QStringList {};
        m_bus.send(signal);
    }

    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        const QVariantList args = message.arguments();
        if (message.member() == QLatin1String("Get") && args.size() == 2
            && args[0].toString() == m_interface
            && args[1].toString() == QLatin1String("ActiveProfile")) {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(m_profile))));
        } else {
            connection.send(
                message.createErrorReply(QDBusError::UnknownProperty, QStringLiteral("no")));
        }
        return true;
    }

private:
    QDBusConnection m_bus;
    QString m_service, m_path, m_interface, m_profile;
};

// The desktop portal's settings object.
class FakePortalSettings : public QDBusVirtualObject {
public:
    explicit FakePortalSettings(QDBusConnection bus)
        : m_bus(std::move(bus))
    { }
    ~FakePortalSettings() override
    {
        m_bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        m_bus.unregisterObject(kPath);
    }
    void start()
    {
        m_bus.registerVirtualObject(kPath, this);
        m_bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    void change(const QString &ns, const QString &key, const QVariant &value)
    {
        values.insert(ns + QLatin1Char('/') + key, value);
        QDBusMessage signal = QDBusMessage::createSignal(kPath,
            QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"));
        signal << ns << key << QVariant::fromValue(QDBusVariant(value));
        m_bus.send(signal);
    }

    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        const QVariantList args = message.arguments();
        const QString id = args.size() == 2
            ? args[0].toString() + QLatin1Char('/') + args[1].toString()
            : QString();
        if (message.member() == QLatin1String("Read") && values.contains(id)) {
            // The portal's Read answers with the value wrapped in a second variant.
            const QVariant inner = QVariant::fromValue(QDBusVariant(values.value(id)));
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(inner))));
        } else {
            connection.send(
                message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                    QStringLiteral("Requested setting not found")));
        }
        return true;
    }

    QVariantMap values; // "namespace/key" -> value

private:
    const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
    QDBusConnection m_bus;
};

const QString kNewName = QStringLiteral("org.freedesktop.UPower.PowerProfiles");
const QString kOldName = QStringLiteral("net.hadess.PowerProfiles");

} // namespace

TEST(PowerProfilesPowerState, LowPowerFollowsTheDaemonUnderEitherName)
{
    PrivateBus bus;
    if (!bus.isUp())
        GTEST_SKIP() << "no dbus-daemon";
    struct Endpoint {
        QString service, path;
    };
    const Endpoint endpoints[]
        = {{kNewName, QStringLiteral("/org/freedesktop/UPower/PowerProfiles")},
            {kOldName, QStringLiteral("/net/hadess/PowerProfiles")}};
    int round = 0;
    for (const Endpoint &e : endpoints) {
        SCOPED_TRACE(e.service.toStdString());
        ++round;
        FakePowerProfiles daemon(
            bus.connect(QStringLiteral("daemon%1").arg(round)), e.service, e.path, e.service);
        daemon.start(QStringLiteral("power-saver"));

        PowerProfilesPowerState state(bus.connect(QStringLiteral("client%1").arg(round)));
        int notices = 0;
        auto sub = state.onPowerStateChange([&] { ++notices; });
        EXPECT_FALSE(state.isLowPowerModeEnabled()) << "the reply comes later: nothing blocks";
        ASSERT_TRUE(waitFor([&] { return state.isLowPowerModeEnabled(); }));
        EXPECT_EQ(notices, 1);
        EXPECT_EQ(state.thermalState(), ThermalState::nominal);

        daemon.change(QStringLiteral("balanced"));
        ASSERT_TRUE(waitFor([&] { return !state.isLowPowerModeEnabled(); }));
        daemon.change(QStringLiteral("performance"));
        settle();
        EXPECT_EQ(notices, 2) << "balanced to performance changes nothing that matters";

        daemon.change(QStringLiteral("power-saver"));
        ASSERT_TRUE(waitFor([&] { return state.isLowPowerModeEnabled(); }));
        daemon.stop();
        ASSERT_TRUE(waitFor([&] { return !state.isLowPowerModeEnabled(); }))
            << "a daemon that quits reads as off";
        EXPECT_EQ(notices, 4);
    }
}

TEST(PowerProfilesPowerState, AnAbsentDaemonReadsAsOffUntilItAppears)
{
    PrivateBus bus;
    if (!bus.isUp())
        GTEST_SKIP() << "no dbus-daemon";
    PowerProfilesPowerState state(bus.connect(QStringLiteral("client")));
    settle();
    EXPECT_FALSE(state.isLowPowerModeEnabled());

    FakePowerProfiles daemon(bus.connect(QStringLiteral("daemon")), kOldName,
        QStringLiteral("/net/hadess/PowerProfiles"), kOldName);
    daemon.start(QStringLiteral("power-saver"));
    EXPECT_TRUE(waitFor([&] { return state.isLowPowerModeEnabled(); }));
}

TEST(PortalMotionPreference, ReadsTheDesktopsSettingsAndFollowsTheirChanges)
{
    struct Case {
        const char *name;
        QVariantMap atStart;
        bool expected;
    };
    const QString anim = QStringLiteral("org.gnome.desktop.interface/enable-animations");
    const QString reduced = QStringLiteral("org.freedesktop.appearance/reduced-motion");
    const Case cases[] = {
        {"animations off", {{anim, false}}, true},
        {"animations on", {{anim, true}}, false},
        {"reduced motion asked", {{reduced, 1u}}, true},
        {"no preference", {{reduced, 0u}, {anim, true}}, false},
        {"either one asks", {{reduced, 0u}, {anim, false}}, true},
        {"a portal without either key", {}, false},
    };
    PrivateBus bus;
    if (!bus.isUp())
        GTEST_SKIP() << "no dbus-daemon";
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ++round;
        FakePortalSettings portal(bus.connect(QStringLiteral("portal%1").arg(round)));
        portal.values = c.atStart;
        portal.start();
        PortalMotionPreference pref(bus.connect(QStringLiteral("client%1").arg(round)));
        int notices = 0;
        auto sub = pref.onChange([&] { ++notices; });
        if (c.expected)
            EXPECT_TRUE(waitFor([&] { return pref.reduceMotion(); }));
        else
            settle();
        EXPECT_EQ(pref.reduceMotion(), c.expected);
        EXPECT_EQ(notices, c.expected ? 1 : 0);
    }

    // Changes arrive through the portal's signal.
    FakePortalSettings portal(bus.connect(QStringLiteral("portal")));
    portal.start();
    PortalMotionPreference pref(bus.connect(QStringLiteral("client")));
    settle();
    portal.change(
        QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"), false);
    EXPECT_TRUE(waitFor([&] { return pref.reduceMotion(); }));
    portal.change(
        QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"), true);
    EXPECT_TRUE(waitFor([&] { return !pref.reduceMotion(); }));
}

TEST(PortalMotionPreference, NoPortalReadsAsOff)
{
    PrivateBus bus;
    if (!bus.isUp())
        GTEST_SKIP() << "no dbus-daemon";
    PortalMotionPreference pref(bus.connect(QStringLiteral("client")));
    settle();
    EXPECT_FALSE(pref.reduceMotion());
}

TEST(PerformanceProfile, FollowsTheRealBackends)
{
    PrivateBus bus;
    if (!bus.isUp())
        GTEST_SKIP() << "no dbus-daemon";
    FakePowerProfiles daemon(bus.connect(QStringLiteral("daemon")), kOldName,
        QStringLiteral("/net/hadess/PowerProfiles"), kOldName);
    daemon.start(QStringLiteral("balanced"));
    PowerProfilesPowerState power(bus.connect(QStringLiteral("power")));
    PortalMotionPreference motion(bus.connect(QStringLiteral("motion")));
    VirtualScheduler mainQueue;
    PerformanceProfile profile(power, motion, mainQueue);
    settle();
    EXPECT_FALSE(profile.reduceMotion().get());
    daemon.change(QStringLiteral("power-saver"));
    EXPECT_TRUE(waitFor([&] { return profile.reduceMotion().get(); }));
    daemon.change(QStringLiteral("balanced"));
    EXPECT_TRUE(waitFor([&] { return !profile.reduceMotion().get(); }));
}
