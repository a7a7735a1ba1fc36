// The whole program on the current X display, as `fingora` runs it, with a command line on its
// standard input for what a test cannot reach through the desktop yet:
//   exclude-front   the overlay's "hide in this application" for the front application
//                   (asks for confirmation in its dialog)
//   hub             opens the practice hub on its chooser
//   state           -> "state visible=0|1 autoHidden=0|1 dismissed=0|1 hub=0|1
//                      excluded=ID,ID..."
//   dimmer          -> "dimmer <window id, 0 before the first show> shown=0|1"
// Each command ends with "ok <command>". Prints "ready" once the launch order has run.

#include "app/FingoraMain.h"
#include "app/Program.h"
#include "model/app/CommandNotifications.h"
#include "platform/ports/FrontApplication.h"
#include "support/CommandInput.h"
#include "ui/overlay/DimmerWindow.h"

#include <QStringList>

#include <cstdio>


using namespace fingora;

namespace {

void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void run(Program &program, const QString &line)
{
    const QStringList w = line.split(' ', Qt::SkipEmptyParts);
    const QString command = w.value(0);
    AppState &state = program.appState();
    if (command == "exclude-front") {
        const FrontApplication *front = program.frontApplication();
        if (const auto app = front ? front->frontmostApplication() : std::nullopt) {
            say("front " + app->appId);
            NotificationCenter::defaultCenter().post(
                CommandNotifications::excludeFrontAppRequested, QVariant::fromValue(*app));
        }
    } else if (command == "hub") {
        program.openPracticeHub(HubExercise::chooser);
    } else if (command == "state") {
        QStringList excluded;
        for (const ExcludedApp &app : state.excludedApps())
            excluded << app.appId;
        say(QStringLiteral("state visible=%1 autoHidden=%2 dismissed=%3 hub=%4 excluded=%5")
                .arg(state.overlayVisible())
                .arg(program.delegate().isAutoHidden)
                .arg(program.delegate().dismissedByUser)
                .arg(state.hubOpen())
                .arg(excluded.join(',')));
    } else if (command == "dimmer") {
        const QWidget *dimmerWindow = program.dimmer().window();
        say(QStringLiteral("dimmer %1 shown=%2")
                .arg(dimmerWindow ? dimmerWindow->winId() : 0)
                .arg(program.dimmer().isShown()));
    }
    say("ok " + line);
}

} // namespace

int main(int argc, char *argv[])
{
    return runFingora(argc, argv, [](Program &program) {
        readCommandLines(&program, [&program](const QString &line) {
            // A command may open a dialog with its own event loop: run it on a later turn.
            QMetaObject::invokeMethod(
                &program, [&program, line] { run(program, line); }, Qt::QueuedConnection);
        });
        say("ready");
    });
}
