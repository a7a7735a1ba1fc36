// The front application on a real window manager, with no other window to take the focus: a
// window that goes away (closed, or hidden) is nobody's front any more, whatever the window
// manager leaves in _NET_ACTIVE_WINDOW (openbox leaves the closed window named), and the change
// is told; the same window shown and activated again is the front again.

#include "platform/linux/x11/X11FrontApplication.h"
#include "platform/linux/x11/X11WindowProperties.h"
#include "support/Spin.h"
#include "support/XvfbSession.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

using namespace fingora;

namespace front_application_x11_test {

namespace {

constexpr int kWaitMs = kStateWaitMs;

// A top-level window of this process on its own connection, activated as a pager asks.
class TestWindow {
public:
    explicit TestWindow(const QByteArray &display)
    {
        const auto connected = x11::connectToDisplay(display);
        if (!connected)
            return;
        m_c = connected->connection;
        m_root = connected->root;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, m_root, 100, 100, 300, 200, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        const std::uint32_t pid = std::uint32_t(QCoreApplication::applicationPid());
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_window,
            x11::internAtom(m_c, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
        static const char windowClass[] = "frontprobe\0Frontprobe";
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_CLASS,
            XCB_ATOM_STRING, 8, sizeof(windowClass), windowClass);
        xcb_flush(m_c);
    }
    ~TestWindow()
    {
        if (m_c)
            xcb_disconnect(m_c);
    }
    bool isConnected() const { return m_c != nullptr; }

    void show()
    {
        xcb_map_window(m_c, m_window);
        xcb_flush(m_c);
    }
    // Asks the window manager to activate the window, as a pager does.
    void activate()
    {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = m_window;
        message.type = x11::internAtom(m_c, "_NET_ACTIVE_WINDOW");
        message.data.data32[0] = 2; // from a pager
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_c, 0, m_root,
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char *>(&message));
        xcb_flush(m_c);
    }
    void hide()
    {
        xcb_unmap_window(m_c, m_window);
        // Withdrawn, as a toolkit hides a dialog.
        xcb_unmap_notify_event_t notice {};
        notice.response_type = XCB_UNMAP_NOTIFY;
        notice.event = m_root;
        notice.window = m_window;
        xcb_send_event(m_c, 0, m_root,
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char *>(&notice));
        xcb_flush(m_c);
    }
    void close()
    {
        xcb_destroy_window(m_c, m_window);
        xcb_flush(m_c);
    }

private:
    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_window_t m_window = 0;
};

bool isThisProcess(const std::optional<RunningApplication> &app)
{
    return app && app->pid == QCoreApplication::applicationPid();
}

struct Going {
    const char *name;
    void (TestWindow::*go)();
    bool comesBack; // the same window can be shown again
};

void PrintTo(const Going &going, std::ostream *out)
{
    *out << going.name;
}

class FrontApplicationX11 : public ::testing::TestWithParam<Going> {
protected:
    static void SetUpTestSuite()
    {
        if (!XvfbSession::isAvailable())
            return;
        session = new XvfbSession({.windowManager = true, .sessionBus = false});
    }
    static void TearDownTestSuite()
    {
        delete session;
        session = nullptr;
    }
    void SetUp() override
    {
        if (!session)
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(session->isRunning()) << session->errorString().toStdString();
    }

    static XvfbSession *session;
};

XvfbSession *FrontApplicationX11::session = nullptr;

} // namespace

TEST_P(FrontApplicationX11, AWindowThatGoesWithNothingToTakeTheFocusIsNobodysFront)
{
    const QByteArray display = session->display().toLocal8Bit();
    X11FrontApplication front(display);
    ASSERT_TRUE(front.isConnected());
    std::vector<std::optional<RunningApplication>> told;
    const Subscription watch = front.onActivated(
        [&](const std::optional<RunningApplication> &app) { told.push_back(app); });

    TestWindow window(display);
    ASSERT_TRUE(window.isConnected());
    window.show();
    ASSERT_TRUE(spinUntil(
        [&] {
            window.activate();
            return isThisProcess(front.frontmostApplication());
        },
        kWaitMs))
        << "the window manager activates the window";

    told.clear();
    (window.*GetParam().go)();
    ASSERT_TRUE(spinUntil([&] { return !front.frontmostApplication(); }, kWaitMs))
        << "still the front: " << front.frontmostApplication()->localizedName.toStdString();
    ASSERT_FALSE(told.empty());
    EXPECT_FALSE(told.back()) << "the change is told";

    if (!GetParam().comesBack)
        return;
    window.show();
    EXPECT_TRUE(spinUntil(
        [&] {
            window.activate();
            return isThisProcess(front.frontmostApplication());
        },
        kWaitMs))
        << "shown and activated again, it is the front again";
    EXPECT_TRUE(isThisProcess(told.back()));
}

INSTANTIATE_TEST_SUITE_P(Ways, FrontApplicationX11,
    ::testing::Values(
        Going {"closed", &TestWindow::close, false}, Going {"hidden", &TestWindow::hide, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace front_application_x11_test
