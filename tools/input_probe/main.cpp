// Prints what the real input backend delivers on the current X display, one JSON object per
// line: key events, modifier sets, held modifier keys, clicks, dragging, dictation runs, the
// toggle chord (Control-Option-Command-K unless --chord N picks another) and secure-input
// changes (a password field focused, a locked screen, a password prompt). Keys, modifiers and
// held keys are not printed while a lock holds or none can be ruled out yet. Stops after
// --seconds S when given, else on Ctrl-C.

#include "model/input/KeyboardListener.h"
#include "model/input/SecureInputMonitor.h"
#include "platform/linux/dbus/AtspiAccessibilityFocus.h"
#include "platform/linux/proc/ProcProcessList.h"
#include "platform/linux/x11/X11FrontApplication.h"
#include "platform/linux/x11/X11InputEventSource.h"
#include "platform/linux/x11/X11SecureEventInput.h"
#include "runtime/QtScheduler.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace fingora;

namespace {

void emitLine(const QJsonObject &object)
{
    const QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fflush(stdout);
}

QJsonArray sorted(const QSet<QString> &names)
{
    QStringList list(names.begin(), names.end());
    list.sort();
    return QJsonArray::fromStringList(list);
}

// Keys can be read while the display offers XInput 2.2.
struct DisplayKeyInput : KeyInputAccess {
    KeyInputGap keyInputGap() const override
    {
        return X11InputEventSource::inputMonitoringAvailable() ? KeyInputGap::none
                                                               : KeyInputGap::noXInput;
    }
};

// Prints each hand-off as a line; keys, modifiers and held keys only while the monitor holds
// none back.
class PrintingReceiver final : public KeyboardListener::Receiver {
public:
    explicit PrintingReceiver(const SecureInputMonitor &monitor)
        : m_monitor(monitor)
    { }

    void keyEvent(const KeyEvent &e) override
    {
        if (keysHeld())
            return;
        emitLine({{QStringLiteral("event"), QStringLiteral("key")},
            {QStringLiteral("keyCode"), e.keyCode},
            {QStringLiteral("normalizedKey"), e.normalizedKey()},
            {QStringLiteral("characters"), e.characters},
            {QStringLiteral("modifiers"), static_cast<qint64>(e.modifiers.rawValue)},
            {QStringLiteral("isAutorepeat"), e.isAutorepeat}});
    }
    void activeModifiers(ActiveModifiers m) override
    {
        if (keysHeld())
            return;
        emitLine({{QStringLiteral("event"), QStringLiteral("modifiers")},
            {QStringLiteral("value"), static_cast<qint64>(m.rawValue)},
            {QStringLiteral("glyphs"), m.description()}});
    }
    void heldKeys(const QSet<QString> &held) override
    {
        if (keysHeld())
            return;
        emitLine({{QStringLiteral("event"), QStringLiteral("held")},
            {QStringLiteral("keys"), sorted(held)}});
    }
    void mouseClick(const MouseClickSnapshot &click) override
    {
        emitLine({{QStringLiteral("event"), QStringLiteral("click")},
            {QStringLiteral("x"), click.locationAX.x()},
            {QStringLiteral("y"), click.locationAX.y()}});
    }
    void dragState(bool dragging) override
    {
        emitLine({{QStringLiteral("event"), QStringLiteral("drag")},
            {QStringLiteral("dragging"), dragging}});
    }
    void dictationActivity() override
    {
        emitLine({{QStringLiteral("event"), QStringLiteral("dictation")}});
    }
    void toggleHotkeyPressed() override
    {
        emitLine({{QStringLiteral("event"), QStringLiteral("toggle")}});
    }
    // The source's own console line says it.
    void sourceRestarted() override { }

private:
    bool keysHeld() const { return m_monitor.holdsKeys(); }

    const SecureInputMonitor &m_monitor;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption seconds(QStringLiteral("seconds"),
        QStringLiteral("Stop after this many seconds."), QStringLiteral("S"));
    const QCommandLineOption chord(QStringLiteral("chord"),
        QStringLiteral("Toggle chord 0 to 3, or -1 for none."), QStringLiteral("N"),
        QStringLiteral("0"));
    const QCommandLineOption capture(
        QStringLiteral("capture"), QStringLiteral("Capture the keyboard (practice mode)."));
    parser.addOptions({seconds, chord, capture});
    parser.process(app);

    if (!X11InputEventSource::inputMonitoringAvailable()) {
        emitLine({{QStringLiteral("error"),
            QStringLiteral("no X display with XInput 2.2 (is DISPLAY set?)")}});
        return 1;
    }

    QtScheduler mainQueue;
    X11SecureEventInput secureInput;
    X11FrontApplication workspace;
    AtspiAccessibilityFocus accessibility;
    SecureInputMonitor monitor(mainQueue, secureInput, workspace, accessibility);
    // Keys typed while a secure-input lock holds, or before one can be ruled out (from the start
    // until the monitor's first answer, after a focus change until its check), are never
    // printed, as they are never shown.
    PrintingReceiver receiver(monitor);
    KeyboardListener listener(
        mainQueue, [] { return std::make_unique<X11InputEventSource>(); }, receiver);
    DisplayKeyInput keyInput;
    listener.setKeyInputAccess(&keyInput);
    ProcProcessList processes;
    listener.setProcessList(&processes);
    listener.setToggleHotkey(ToggleHotkeys::fromRaw(parser.value(chord).toLongLong()));
    listener.setCaptureMode(parser.isSet(capture));
    listener.start();

    if (parser.isSet(seconds)) {
        const double s = parser.value(seconds).toDouble();
        QTimer::singleShot(
            static_cast<int>(std::max(0.0, s) * 1000), &app, &QCoreApplication::quit);
    }
    monitor.onChange = [](const std::optional<SecureInputLock> &lock) {
        QJsonObject line {{QStringLiteral("event"), QStringLiteral("secureInput")}};
        if (lock) {
            line.insert(QStringLiteral("source"),
                lock->source == SecureInputLock::Source::system ? QStringLiteral("system")
                                                                : QStringLiteral("field"));
            line.insert(QStringLiteral("appName"),
                lock->appName ? QJsonValue(*lock->appName) : QJsonValue());
        } else {
            line.insert(QStringLiteral("source"), QJsonValue());
        }
        emitLine(line);
    };
    monitor.start();

    emitLine({{QStringLiteral("event"), QStringLiteral("ready")}});
    const int code = app.exec();
    monitor.stop();
    listener.stop();
    return code;
}
