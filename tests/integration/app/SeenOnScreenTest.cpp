// The program's windows and popups as a user sees them on a desktop (window manager and
// compositor; registered for openbox and for xfwm4, which frames its clients): each quick
// picker, the snooze menu, both editor dialogs, the settings panel, the practice hub, the speed
// counter and the shortcut pocket, opened as a user opens them, are mapped, drawn on top at
// their centre and corners, wholly inside the screen and as large as their content; the program's
// own popups take no lock for another program's grab; the shortcut pocket stays on the
// application's window while the program itself is in front.

#include "integration/app/ProgramOnScreenTest.h"
#include "support/ScreenCheck.h"
#include "support/Spin.h"

#include <QImage>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fingora;

namespace seen_on_screen_test {

namespace {

class SeenOnScreen : public ProgramOnScreenTest {
protected:
    // The program with an application in front of it, as a user types in one.
    void startProgramBesideAnApp(bool keyboardShows = true, const QProcessEnvironment &env = {})
    {
        app = startApp(QStringLiteral("alpha"), QRect(0, 0, 900, 420));
        startProgramDriver(env);
        if (keyboardShows) {
            ASSERT_TRUE(spinUntil([&] { return window("overlay").shown; }, kWaitMs));
        }
    }

    QRect overlayGeometry()
    {
        const Window overlay = window("overlay");
        const auto r = session->run(
            "xdotool", {"getwindowgeometry", "--shell", QString::number(overlay.id)});
        QMap<QString, int> v;
        for (const QString &l : QString::fromUtf8(r.standardOutput).split('\n'))
            v.insert(l.section('=', 0, 0), l.section('=', 1).toInt());
        return QRect(v.value("X"), v.value("Y"), v.value("WIDTH"), v.value("HEIGHT"));
    }
    void movePointer(QPoint at)
    {
        session->run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())});
        serveEvents(200);
    }
    // The global point of the overlay's control TAG, once it shows with the pointer at the
    // overlay's top edge (which brings up the controls).
    std::optional<QPoint> control(const QString &tag)
    {
        std::optional<QPoint> at;
        spinUntil(
            [&] {
                const QRect g = overlayGeometry();
                movePointer(QPoint(g.center().x(), g.top() + 3));
                const QString point = answerOf(program->command("chrome " + tag), "point");
                note = QStringLiteral("overlay %1,%2 %3x%4, %5 says %6, %7")
                           .arg(g.x())
                           .arg(g.y())
                           .arg(g.width())
                           .arg(g.height())
                           .arg(tag, point, answerOf(program->command("chrome-state"), "chrome"));
                if (point.isEmpty() || point.endsWith("none"))
                    return false;
                // Once the control holds still: the row slides in.
                const QPoint now(
                    point.section(' ', 1, 1).toInt(), point.section(' ', 2, 2).toInt());
                return std::exchange(at, now) == now;
            },
            kWaitMs);
        return at;
    }
    void clickAt(QPoint at)
    {
        movePointer(at);
        session->run("xdotool", {"click", "1"});
    }
    // A click on the bare desktop closes the popup (Escape would hide the keyboard too, as a
    // key seen anywhere does); none may be left open for the next step.
    void closePopup()
    {
        clickAt(QPoint(1250, 780));
        EXPECT_TRUE(spinUntil([&] { return !window("popup").shown; }, kWaitMs));
    }
    // No secure-input lock shows for a while: a lock is judged a moment after a grab begins.
    bool noLockFor(int milliseconds)
    {
        return !spinUntil(
            [&] { return answer("secure").startsWith("secure lock=1 "); }, milliseconds);
    }

    QString note; // what the last search for a control saw
};

} // namespace

TEST_F(SeenOnScreen, EachQuickPickerIsWholeOnTopAndTakesNoLock)
{
    startProgramBesideAnApp();
    for (const QString pill : {"autohide", "appearance", "hands", "placement", "speed"}) {
        SCOPED_TRACE(pill.toStdString());
        const auto at = control("pill-" + pill);
        ASSERT_TRUE(at) << "the pill shows: " << note.toStdString();
        clickAt(*at);
        const Window picker = shownWindow("popup");
        const ScreenCheck::Look look = lookAt(picker, "picker-" + pill);
        EXPECT_TRUE(look.good()) << look.describe().toStdString();
        EXPECT_TRUE(noLockFor(800)) << "the picker's own grab is no other program's";
        closePopup();
    }
}

TEST_F(SeenOnScreen, SnoozeMenuOpensOverTheKeyboardAndTakesNoLock)
{
    startProgramBesideAnApp();
    const auto at = control("snooze");
    ASSERT_TRUE(at) << note.toStdString();
    clickAt(*at);
    const Window menu = shownWindow("popup");
    const ScreenCheck::Look look = lookAt(menu, "snooze-menu");
    EXPECT_TRUE(look.good()) << look.describe().toStdString();
    // Its rows are where the program says they are, and take the pointer there.
    for (const QString row : {"menu-1", "menu-10", "menu-30"}) {
        const QString point = answerOf(program->command("chrome " + row), "point");
        const QPoint p(point.section(' ', 1, 1).toInt(), point.section(' ', 2, 2).toInt());
        EXPECT_EQ(screen->topmostAt(p), menu.id) << row.toStdString() << " is covered";
    }
    EXPECT_TRUE(noLockFor(800)) << "the menu's own grab is no other program's";
    closePopup();
}

TEST_F(SeenOnScreen, EditorDialogsOpenAboveTheSettingsPanelAndTakeTheKeyboard)
{
    // Qt's own picture chooser, as where the desktop runs none (the desktop's is another
    // program's window, seen in SettingsOnScreen).
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("generic"));
    startProgramBesideAnApp(true, env);
    for (const QString dialog : {"text", "image"}) {
        SCOPED_TRACE(dialog.toStdString());
        ASSERT_TRUE(spinUntil(
            [&] { return answer("editor-dialog " + dialog) == "editor-dialog opening"; }, kWaitMs));
        const Window modal = shownWindow("modal");
        const ScreenCheck::Look look = lookAt(modal, "editor-dialog-" + dialog);
        EXPECT_TRUE(look.good()) << look.describe().toStdString();
        // Escape reaches the dialog, so it has the keyboard, and closes it.
        EXPECT_TRUE(spinUntil([&] { return probe->activeWindow() == modal.id; }, kWaitMs))
            << "it has the keyboard";
        session->run("xdotool", {"key", "Escape"});
        EXPECT_TRUE(spinUntil([&] { return !window("modal").shown; }, kWaitMs))
            << "Escape closes the dialog";
    }
}

TEST_F(SeenOnScreen, ThePictureChoosersOwnPopupsLeaveNoLockBehind)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::magenta);
    const QString path = folder.filePath(QStringLiteral("disc.png"));
    ASSERT_TRUE(picture.save(path));
    // Qt's own chooser, whose completion popup is the program's own grab (the desktop's chooser
    // is another program's window).
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("generic"));
    startProgramBesideAnApp(true, env);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(spinUntil(
            [&] { return answer("editor-dialog image") == "editor-dialog opening"; }, kWaitMs));
        const Window chooser = shownWindow("modal");
        ASSERT_TRUE(spinUntil([&] { return probe->activeWindow() == chooser.id; }, kWaitMs));
        // The name typed brings up the chooser's completion popup, which holds the keyboard;
        // Return takes the name and closes the chooser under it.
        session->run("xdotool", {"type", "--delay", "15", path});
        session->run("xdotool", {"key", "Return"});
        ASSERT_TRUE(spinUntil([&] { return !window("modal").shown; }, kWaitMs));
        EXPECT_TRUE(noLockFor(1500)) << "a popup of the program's own left a lock";
    }
}

TEST_F(SeenOnScreen, SettingsPanelIsWholeAndOnTop)
{
    startProgramBesideAnApp();
    ASSERT_TRUE(program->command("settings 1"));
    const Window panel = shownWindow("settings");
    const ScreenCheck::Look look = lookAt(panel, "settings");
    EXPECT_TRUE(look.good()) << look.describe().toStdString();
}

TEST_F(SeenOnScreen, PracticeHubIsWholeAndOnTop)
{
    startProgramBesideAnApp();
    ASSERT_TRUE(program->command("hub"));
    const Window hub = shownWindow("hub");
    const ScreenCheck::Look look = lookAt(hub, "hub");
    EXPECT_TRUE(look.good()) << look.describe().toStdString();
}

TEST_F(SeenOnScreen, SpeedCounterIsWholeAndOnTop)
{
    store(QStringLiteral("counterWindowEnabled"), true);
    startProgramBesideAnApp();
    const Window counter = shownWindow("counter");
    const ScreenCheck::Look look = lookAt(counter, "counter");
    EXPECT_TRUE(look.good()) << look.describe().toStdString();
}

TEST_F(SeenOnScreen, ThePocketStaysOnTheApplicationWhileTheProgramIsInFront)
{
    store(QStringLiteral("shortcutsOnlyMode"), true);
    store(QStringLiteral("shortcutPocketEnabled"), true);
    // Shortcuts-only mode keeps the keyboard hidden until a modifier is held.
    startProgramBesideAnApp(false);
    const Window pocket = shownWindow("pocket");
    // It stands in the screen's corner until the program knows the application, which on a busy
    // machine can be after it shows; the application's window spans the screen's top 420 pixels.
    ASSERT_TRUE(spinUntil([&] { return screen->look(pocket.id).frame.bottom() < 480; }, kWaitMs))
        << "the pocket sits on the application's corner";
    const ScreenCheck::Look look = lookAt(pocket, "pocket");
    EXPECT_TRUE(look.good()) << look.describe().toStdString();
    const QRect before = look.frame;

    // A window of the program takes the focus (a dialog of its settings): the program is the
    // front application now.
    ASSERT_TRUE(spinUntil(
        [&] { return answer("editor-dialog text") == "editor-dialog opening"; }, kWaitMs));
    const Window dialog = shownWindow("modal");
    ASSERT_TRUE(spinUntil([&] { return probe->activeWindow() == dialog.id; }, kWaitMs));
    const QRect still = before;
    QRect moved;
    EXPECT_FALSE(spinUntil(
        [&] {
            moved = screen->look(pocket.id).frame;
            return (moved.bottomLeft() - still.bottomLeft()).manhattanLength() > 6;
        },
        3500))
        << "the pocket left the application's corner " << still.x() << "," << still.bottom()
        << " for " << moved.x() << "," << moved.bottom();
}

} // namespace seen_on_screen_test
