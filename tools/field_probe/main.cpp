// Prints, while a person types in any application on the current X display, what the field
// tracker sees and decides, one JSON object per line: the front application, its focused
// element (role and frame), the caret, the window holding the element, and where the overlay's
// keyboard would go (with the placement log's reasoning when --log is given). It places an
// imaginary keyboard of --size WxH (default 700x300) with the user's own placement settings
// (read, never written). Nothing about the keys is printed, and while a password field has the
// focus, or a lock cannot be ruled out, neither is the caret. Stops after --seconds S when
// given, else on Ctrl-C.

#include "app/PlacementBackends.h"
#include "model/app/AppState.h"
#include "model/input/KeyboardListener.h"
#include "model/input/SecureInputMonitor.h"
#include "model/overlay/AppStateOverlayLinks.h"
#include "model/overlay/OverlayPanel.h"
#include "model/overlay/OverlayPanelSurface.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/ActiveFieldTracker.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeKeyboardLayoutSource.h"
#include "platform/fake/FakeSystemPermissions.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/linux/dbus/AtspiAccessibilityFocus.h"
#include "platform/linux/x11/X11FrontApplication.h"
#include "platform/linux/x11/X11InputEventSource.h"
#include "platform/linux/x11/X11SecureEventInput.h"
#include "platform/linux/xdg/JsonFileSettingsStore.h"
#include "runtime/QtScheduler.h"
#include "runtime/SerialQueue.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>

using namespace fingora;

namespace {

void emitLine(const QJsonObject &object)
{
    const QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fflush(stdout);
}

QJsonValue rectJson(const std::optional<QRectF> &r)
{
    if (!r)
        return QJsonValue();
    return QJsonArray {r->x(), r->y(), r->width(), r->height()};
}

// An overlay window that exists only in memory: moves land at once.
class ImaginarySurface final : public OverlayPanelSurface {
public:
    ImaginarySurface(QRectF frame, std::optional<QRectF> visibleFrame, double primaryHeight)
        : m_frame(frame)
        , m_visibleFrame(visibleFrame)
        , m_primaryHeight(primaryHeight)
    { }
    QRectF frame() const override { return m_frame; }
    void setFrame(const QRectF &frame) override { m_frame = frame; }
    void animateFrame(const QRectF &frame, double, std::function<void()> done) override
    {
        m_frame = frame;
        if (done)
            done();
    }
    bool isVisible() const override { return true; }
    double alpha() const override { return 1; }
    void setAlpha(double) override { }
    void animateAlpha(double, double, std::function<void()> done) override
    {
        if (done)
            done();
    }
    void orderFront() override { }
    void orderOut() override { }
    std::optional<QRectF> visibleFrame() const override { return m_visibleFrame; }
    double primaryScreenHeight() const override { return m_primaryHeight; }
    void setEditingBackground(bool) override { }
    void setInputRegion(const std::optional<QRegion> &) override { }

private:
    QRectF m_frame;
    std::optional<QRectF> m_visibleFrame;
    double m_primaryHeight;
};

struct Reading {
    std::int64_t pid = 0;
    QString role;
    std::optional<QRectF> field;
    std::optional<QRectF> caret;
    std::optional<QRectF> window;
    bool operator==(const Reading &) const = default;
};

// Each key press follows the caret, as the key router does, unless a lock holds; the probe
// shows nothing else of the keys.
class CaretFollowingReceiver final : public KeyboardListener::Receiver {
public:
    CaretFollowingReceiver(const SecureInputMonitor &monitor, ActiveFieldTracker &tracker)
        : m_monitor(monitor)
        , m_tracker(tracker)
    { }

    void keyEvent(const KeyEvent &) override
    {
        if (!m_monitor.holdsKeys())
            m_tracker.updateCaretPosition();
    }
    void activeModifiers(ActiveModifiers) override { }
    void heldKeys(const QSet<QString> &) override { }
    void mouseClick(const MouseClickSnapshot &) override { }
    void dragState(bool) override { }
    void dictationActivity() override { }
    void toggleHotkeyPressed() override { }
    void sourceRestarted() override { }

private:
    const SecureInputMonitor &m_monitor;
    ActiveFieldTracker &m_tracker;
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption seconds(QStringLiteral("seconds"),
        QStringLiteral("Stop after this many seconds."), QStringLiteral("S"));
    const QCommandLineOption size(QStringLiteral("size"),
        QStringLiteral("The keyboard's visible size."), QStringLiteral("WxH"),
        QStringLiteral("700x300"));
    const QCommandLineOption logOption(
        QStringLiteral("log"), QStringLiteral("Print the placement log's reasoning too."));
    parser.addOptions({seconds, size, logOption});
    parser.process(app);

    const QStringList wh = parser.value(size).split(QLatin1Char('x'));
    const QSizeF keyboard(wh.value(0).toDouble(), wh.value(1).toDouble());
    if (keyboard.width() < 40 || keyboard.height() < 40) {
        emitLine({{QStringLiteral("error"), QStringLiteral("--size wants WxH, at least 40x40")}});
        return 2;
    }

    QtScheduler mainQueue;
    X11SecureEventInput secureInput;
    X11FrontApplication workspace;
    AtspiAccessibilityFocus focus;
    X11PlacementBackends placement(focus, workspace);
    SecureInputMonitor monitor(mainQueue, secureInput, workspace, focus);

    // The user's placement settings, in a private copy that writes nothing back.
    JsonFileSettingsStore userStore(JsonFileSettingsStore::defaultPath());
    FakeSystemPermissions permissions;
    FakeClipboard clipboard;
    FakeAppearance appearance;
    FakeKeyboardLayoutSource layout;
    auto state = AppState::makePrivate(
        AppState::Services {userStore, mainQueue, permissions, clipboard, appearance, layout});
    state->loadSettings();
    state->defaults().setBool(QStringLiteral("logPlacement"), parser.isSet(logOption));
    state->overlaySettings().overlayScale = 1.0;
    state->compactScale = 1.0;
    const QSizeF panelSize(keyboard.width() + 24, keyboard.height() + 24);
    state->keyboardBodyRect = QRectF(QPointF(0, 0), panelSize);
    const auto screens = ScreenGeometry::fromWindowList(placement.windows.screens());
    const std::optional<QRectF> visibleFrame
        = screens.empty() ? std::nullopt : std::optional(screens.screens().front().visibleFrame);
    ImaginarySurface surface(
        QRectF(QPointF(visibleFrame ? visibleFrame->x() : 0, visibleFrame ? visibleFrame->y() : 0),
            panelSize),
        visibleFrame, screens.primaryHeight());
    state->overlaySettings().overlayPosition = surface.frame().topLeft();
    const OverlayStateLinks links = overlayStateLinks(*state);
    OverlayPanel panel(surface, links, mainQueue);
    const FieldTrackerPorts ports = placement.ports();
    auto tracker = std::make_shared<ActiveFieldTracker>(
        FieldTrackerServices {mainQueue, ports.accessibility, ports.windows, ports.workspace,
            ports.mouse, state->defaults(), ports.ownPid},
        &panel, state.get());
    panel.setActiveFieldTracker(tracker);
    tracker->log().setSink([](const QString &line) {
        emitLine(
            {{QStringLiteral("event"), QStringLiteral("log")}, {QStringLiteral("line"), line}});
    });

    // Where the keyboard goes, in the desktop's top-left coordinates.
    QRectF lastShown;
    panel.onFrameChanged = [&](const QRectF &) {
        const QRectF shown = screens.nsFromAX(tracker->visibleRect());
        if (shown == lastShown)
            return;
        lastShown = shown;
        emitLine({{QStringLiteral("event"), QStringLiteral("overlay")},
            {QStringLiteral("keyboard"), rectJson(shown)},
            {QStringLiteral("compactLevel"), state->compactLevel()},
            {QStringLiteral("compactScale"), state->compactScale()}});
    };

    // What the front application's focused element is, read off the main thread.
    SerialQueue reads(QStringLiteral("field_probe.reads"));
    Reading last;
    bool reading = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const auto front = workspace.frontmostApplication();
        if (reading || !front)
            return;
        reading = true;
        const std::int64_t pid = front->pid;
        const bool secret = monitor.holdsKeys();
        reads.async<Reading>(
            [&tracker, &placement, pid, secret] {
                Reading r;
                r.pid = pid;
                const auto element = tracker->reads().getFocusedElement(pid);
                if (element) {
                    r.role = placement.accessibility.role(*element, 0.3);
                    r.field = tracker->reads().getFullElementRect(*element);
                    if (!secret)
                        r.caret = tracker->reads().getCaretRect(*element);
                }
                if (const auto window = tracker->reads().writingWindowElement(pid))
                    r.window = tracker->reads().getWindowRect(*window);
                return r;
            },
            mainQueue,
            [&](Reading r) {
                reading = false;
                if (r == last)
                    return;
                last = r;
                emitLine({{QStringLiteral("event"), QStringLiteral("focus")},
                    {QStringLiteral("pid"), qint64(r.pid)},
                    {QStringLiteral("app"),
                        workspace.frontmostApplication() ? workspace.frontmostApplication()->appId
                                                         : QString()},
                    {QStringLiteral("role"), r.role}, {QStringLiteral("field"), rectJson(r.field)},
                    {QStringLiteral("caret"), rectJson(r.caret)},
                    {QStringLiteral("window"), rectJson(r.window)}});
            });
    });
    poll.start(250);

    CaretFollowingReceiver receiver(monitor, *tracker);
    KeyboardListener listener(
        mainQueue, [] { return std::make_unique<X11InputEventSource>(); }, receiver);
    listener.start();
    monitor.onChange = [](const std::optional<SecureInputLock> &lock) {
        emitLine({{QStringLiteral("event"), QStringLiteral("secureInput")},
            {QStringLiteral("locked"), lock.has_value()}});
    };
    monitor.start();
    tracker->start();

    if (parser.isSet(seconds)) {
        const double s = parser.value(seconds).toDouble();
        QTimer::singleShot(int(std::max(0.0, s) * 1000), &app, &QCoreApplication::quit);
    }
    emitLine({{QStringLiteral("event"), QStringLiteral("ready")},
        {QStringLiteral("keyboard"), QJsonArray {keyboard.width(), keyboard.height()}}});
    const int code = app.exec();
    poll.stop();
    reads.flush();
    tracker->stop();
    monitor.stop();
    listener.stop();
    return code;
}
