// The XKB layout source against a real X server and a private session bus: change notices for
// layout and group switches (exactly one each, none for a switch to the same layout), and the
// input method of IBus and Fcitx5 (played by stand-ins on the bus) deciding the selected source,
// its script and flavour and the list of sources.

#include "FakeInputMethods.h"

#include "model/keymodel/HotkeyMapping.h"
#include "model/keymodel/L10n.h"
#include "model/keymodel/LayoutHotkeys.h"
#include "platform/linux/x11/XkbKeyboardLayoutSource.h"
#include "support/Spin.h"
#include "support/XvfbSession.h"

#include <gtest/gtest.h>

#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <functional>
#include <memory>

using namespace fingora;

namespace {

QString sourceIdOf(const std::optional<InputSource> &source)
{
    return source ? source->identifier : QString();
}

// Locks the core keyboard's XKB group, as a layout switcher does.
bool lockGroup(const QString &display, int group)
{
    xcb_connection_t *c = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    std::free(xcb_xkb_use_extension_reply(c, xcb_xkb_use_extension(c, 1, 0), nullptr));
    xcb_generic_error_t *error = xcb_request_check(c,
        xcb_xkb_latch_lock_state_checked(
            c, XCB_XKB_ID_USE_CORE_KBD, 0, 0, 1, static_cast<std::uint8_t>(group), 0, 0, 0));
    const bool ok = error == nullptr;
    std::free(error);
    xcb_disconnect(c);
    return ok;
}

class XkbLayoutSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XvfbSession::isAvailable())
            GTEST_SKIP() << "Xvfb is not installed";
        m_session = std::make_unique<XvfbSession>();
        ASSERT_TRUE(m_session->isRunning()) << m_session->errorString().toStdString();
        setLayout({QStringLiteral("us")});
    }

    void TearDown() override
    {
        m_notices.cancel();
        m_source.reset();
        if (m_bus)
            QDBusConnection::disconnectFromBus(m_bus->name());
        m_bus.reset();
    }

    void setLayout(const QStringList &arguments)
    {
        const auto r = m_session->run(QStringLiteral("setxkbmap"), arguments);
        ASSERT_TRUE(r.finished && r.exitCode == 0) << r.standardError.toStdString();
    }

    // A source on the session's display and bus (IBus looked for on the same bus).
    void makeSource()
    {
        m_bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            m_session->busAddress(), QStringLiteral("layout-source")));
        XkbKeyboardLayoutSource::Options options;
        options.inputMethods.sessionBus = *m_bus;
        options.inputMethods.ibusAddress = m_session->busAddress();
        options.inputMethods.fcitxPollMilliseconds = 100;
        m_source = std::make_unique<XkbKeyboardLayoutSource>(options);
        ASSERT_TRUE(m_source->isConnected());
        ASSERT_TRUE(spinUntil([&] { return m_source->isSettled(); }, kStateWaitMs));
        // Answers that settle the input-method state may still be on their way.
        serveEvents(400);
        m_notices = m_source->onChange([this] { ++m_noticeCount; });
    }

    // Counts the notices an action causes: waits for the first one (when one is expected),
    // then longer than the source ever holds a notice back, so late duplicates would show.
    int noticesAfter(const std::function<void()> &action, bool expectOne = true)
    {
        m_noticeCount = 0;
        action();
        if (expectOne)
            spinUntil([&] { return m_noticeCount > 0; }, kStateWaitMs);
        serveEvents(1500);
        return m_noticeCount;
    }

    QString typed(std::uint16_t code, KeyLevel level = KeyLevel::plain) const
    {
        return m_source->translate(code, level).value_or(QString());
    }

    QString sourceId() const { return sourceIdOf(m_source->currentInputSource()); }

    std::unique_ptr<XvfbSession> m_session;
    std::unique_ptr<QDBusConnection> m_bus;
    std::unique_ptr<XkbKeyboardLayoutSource> m_source;
    Subscription m_notices;
    int m_noticeCount = 0;
};

TEST_F(XkbLayoutSourceTest, LayoutSwitchGivesExactlyOneNotice)
{
    makeSource();
    EXPECT_EQ(typed(0), QStringLiteral("a"));

    EXPECT_EQ(noticesAfter([&] { setLayout({QStringLiteral("ru")}); }), 1);
    EXPECT_EQ(typed(0), QStringLiteral("ф"));
    EXPECT_EQ(sourceId(), QStringLiteral("xkb.keylayout.ru"));
    EXPECT_EQ(m_source->currentKeyboardLayout()->localizedName, QStringLiteral("Russian"));

    EXPECT_EQ(noticesAfter([&] { setLayout({QStringLiteral("ru")}); }, false), 0);

    EXPECT_EQ(noticesAfter([&] {
        setLayout({QStringLiteral("-model"), QStringLiteral("jp106"), QStringLiteral("jp")});
    }),
        1);
    EXPECT_EQ(m_source->keyboardLayoutType(), QStringLiteral("JIS "));
}

TEST_F(XkbLayoutSourceTest, GroupSwitchFollowsTheSelectedLayout)
{
    setLayout({QStringLiteral("-layout"), QStringLiteral("us,ru")});
    makeSource();
    EXPECT_EQ(sourceId(), QStringLiteral("xkb.keylayout.us"));
    EXPECT_TRUE(LayoutHotkeys::hasMultipleInputSources(*m_source));
    EXPECT_EQ(HotkeyMapping::forCurrentLayout(*m_source)
                  .labels(ActiveModifiers {ActiveModifiers::control})
                  ->value(QStringLiteral("SPACE")),
        L10n::shared().string(QStringLiteral("hotkey.switchInput")));

    EXPECT_EQ(noticesAfter([&] { ASSERT_TRUE(lockGroup(m_session->display(), 1)); }), 1);
    EXPECT_EQ(m_source->group(), 1);
    EXPECT_EQ(sourceId(), QStringLiteral("xkb.keylayout.ru"));
    EXPECT_EQ(typed(0), QStringLiteral("ф"));
    EXPECT_EQ(typed(41, KeyLevel::shift), QStringLiteral("Ж"));

    EXPECT_EQ(noticesAfter([&] { ASSERT_TRUE(lockGroup(m_session->display(), 0)); }), 1);
    EXPECT_EQ(typed(0), QStringLiteral("a"));
}

TEST_F(XkbLayoutSourceTest, IBusEngineDecidesTheSourceAndItsScript)
{
    FakeIBus ibus(m_session->busAddress());
    ASSERT_TRUE(ibus.isRegistered());
    ibus.setGlobalEngine(QStringLiteral("hangul"), QStringLiteral("Korean - Hangul"));
    makeSource();

    EXPECT_EQ(sourceId(), QStringLiteral("ibus.inputmethod.korean.hangul"));
    EXPECT_EQ(m_source->currentInputSource()->localizedName, QStringLiteral("Korean - Hangul"));
    EXPECT_EQ(LayoutHotkeys::currentInputScript(*m_source), InputScript::hangul);
    EXPECT_TRUE(LayoutHotkeys::currentSourceIsCJK(*m_source));
    // The XKB layout and the input method are two sources to switch between.
    EXPECT_TRUE(LayoutHotkeys::hasMultipleInputSources(*m_source));
    // The layout still says what the keys type.
    EXPECT_EQ(sourceIdOf(m_source->currentKeyboardLayout()), QStringLiteral("xkb.keylayout.us"));

    EXPECT_EQ(noticesAfter(
                  [&] { ibus.setGlobalEngine(QStringLiteral("mozc-jp"), QStringLiteral("Mozc")); }),
        1);
    EXPECT_EQ(LayoutHotkeys::currentInputScript(*m_source), std::nullopt);
    EXPECT_EQ(LayoutHotkeys::currentCJKLatinFlavor(*m_source), CJKLatinFlavor::romaji);

    // An engine that only selects a layout leaves the XKB layout as the source.
    EXPECT_EQ(noticesAfter([&] {
        ibus.setGlobalEngine(QStringLiteral("xkb:us::eng"), QStringLiteral("English (US)"));
    }),
        1);
    EXPECT_EQ(sourceId(), QStringLiteral("xkb.keylayout.us"));
    EXPECT_FALSE(LayoutHotkeys::currentSourceIsCJK(*m_source));
    EXPECT_FALSE(LayoutHotkeys::hasMultipleInputSources(*m_source));
}

TEST_F(XkbLayoutSourceTest, Fcitx5InputMethodIsFollowedWithoutASignal)
{
    FakeFcitx5 fcitx(m_session->busAddress());
    ASSERT_TRUE(fcitx.isRegistered());
    fcitx.setCurrent(QStringLiteral("pinyin"));
    fcitx.setGroup({{QStringLiteral("keyboard-us"), QStringLiteral("us")},
        {QStringLiteral("pinyin"), QString()}});
    makeSource();

    EXPECT_EQ(sourceId(), QStringLiteral("fcitx5.inputmethod.scim.pinyin.pinyin"));
    EXPECT_EQ(LayoutHotkeys::currentCJKLatinFlavor(*m_source), CJKLatinFlavor::pinyin);
    EXPECT_TRUE(LayoutHotkeys::hasMultipleInputSources(*m_source));
    ASSERT_EQ(m_source->enabledInputSources().size(), 2u);
    EXPECT_EQ(m_source->enabledInputSources().at(0).identifier, QStringLiteral("xkb.keylayout.us"));

    EXPECT_EQ(noticesAfter([&] { fcitx.setCurrent(QStringLiteral("keyboard-us")); }), 1);
    EXPECT_EQ(sourceId(), QStringLiteral("xkb.keylayout.us"));
    EXPECT_EQ(LayoutHotkeys::currentCJKLatinFlavor(*m_source), std::nullopt);

    EXPECT_EQ(noticesAfter([&] {
        fcitx.setGroup({{QStringLiteral("keyboard-us"), QStringLiteral("us")}});
    }),
        1);
    EXPECT_FALSE(LayoutHotkeys::hasMultipleInputSources(*m_source));
}

} // namespace

namespace {

TEST_F(XkbLayoutSourceTest, LosingTheServerEmptiesEveryAnswer)
{
    makeSource();
    ASSERT_TRUE(m_source->hasLayoutData());
    m_session.reset();
    EXPECT_TRUE(spinUntil([&] { return m_noticeCount > 0; }, kStateWaitMs));
    EXPECT_FALSE(m_source->isConnected());
    EXPECT_FALSE(m_source->hasLayoutData());
    EXPECT_EQ(m_source->translate(0, KeyLevel::plain), std::nullopt);
    EXPECT_EQ(m_source->currentKeyboardLayout(), std::nullopt);
    EXPECT_TRUE(m_source->keyboardLayoutType().isEmpty());
}

} // namespace
