// Renders the quick pickers that the overlay's pills open, so a person can look at them:
//
//   picker_gallery --out DIR [--language en,nb] [--theme dark,light]
//
// For each language and keyboard theme: the appearance panel on each of its four panes (the
// look pane with the flat look's chassis block and with a raised look's frame switch), the hands
// picker with the hands on and off, the placement picker with its defaults and with every
// strategy on, the auto-hide picker with its defaults and with every stage on, and the speed
// picker; each in the popover window the program opens it in.

#include "model/app/AppState.h"
#include "model/counter/CounterSettings.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/input/InputSettings.h"
#include "model/keymodel/L10n.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/settings/GeneralSettings.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeKeyboardLayoutSource.h"
#include "platform/fake/FakeSystemPermissions.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/VirtualScheduler.h"
#include "ui/pickers/PickerKit.h"
#include "ui/pickers/PickerViews.h"
#include "ui/pickers/QuickPickers.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QPainter>
#include <QTextStream>

#include <functional>
#include <memory>

using namespace fingora;

namespace {

void settle()
{
    for (int i = 0; i < 6; ++i)
        QApplication::processEvents();
}

struct World {
    VirtualScheduler clock;
    MemorySettingsStore store;
    FakeSystemPermissions permissions;
    FakeClipboard clipboard;
    FakeAppearance appearance;
    FakeKeyboardLayoutSource layout;
    std::unique_ptr<AppState> state;

    World()
    {
        state = std::make_unique<AppState>(
            AppState::Services {store, clock, permissions, clipboard, appearance, layout});
        state->loadSettings();
    }
};

// The picker in the popover window the overlay's pill opens, as the program shows it (a window
// narrower than its picker shows cut off here too), on a backdrop a little larger than it.
bool shoot(World &world, QuickPicker kind, const QString &path,
    const std::function<void(QWidget &)> &prepare = {})
{
    QWidget overlay;
    overlay.setGeometry(300, 700, 600, 180);
    overlay.show();
    settle();
    QuickPickers::open(kind, *world.state, {}, QRect(560, 700, 80, 22), &overlay);
    settle();
    QWidget *popover = QuickPickers::openPicker();
    if (!popover) {
        QTextStream(stderr) << "the picker did not open for " << path << "\n";
        return false;
    }
    if (prepare) {
        prepare(*popover);
        settle();
    }
    QImage image(popover->size() + QSize(24, 24), QImage::Format_ARGB32);
    image.fill(QColor(110, 118, 130));
    {
        QPainter p(&image);
        popover->render(&p, QPoint(12, 12));
    }
    QuickPickers::closeAll();
    settle();
    if (!image.save(path)) {
        QTextStream(stderr) << "cannot write " << path << "\n";
        return false;
    }
    QTextStream(stdout) << path << "\n";
    return true;
}

void clickRail(QWidget &picker, const QString &name)
{
    if (auto *button = picker.findChild<PickerControl *>(name))
        button->click();
}

void shots(World &world, const QString &out, const QString &prefix)
{
    AppState &s = *world.state;
    const auto file
        = [&](const QString &name) { return out + QStringLiteral("/%1-%2.png").arg(prefix, name); };

    shoot(world, QuickPicker::Appearance, file("appearance-look-raised"));
    s.keyboardLookSettings().keyboardLook = KeyboardLook::flat;
    shoot(world, QuickPicker::Appearance, file("appearance-look-flat"));
    s.keyboardLookSettings().keyboardLook = KeyboardLook::raised3D;
    shoot(world, QuickPicker::Appearance, file("appearance-colour"),
        [](QWidget &p) { clickRail(p, QStringLiteral("rail:Farge")); });
    shoot(world, QuickPicker::Appearance, file("appearance-highlight"),
        [](QWidget &p) { clickRail(p, QStringLiteral("rail:Markering")); });
    shoot(world, QuickPicker::AppearanceField, file("appearance-field-off"));
    s.inputSettings().typingBarMode = TypingBarMode::aboveKeyboard;
    shoot(world, QuickPicker::AppearanceField, file("appearance-field-above"));
    s.inputSettings().typingBarMode = TypingBarMode::off;

    shoot(world, QuickPicker::Hands, file("hands"));
    s.handsAndCoachSettings().showHandsOverlay = false;
    shoot(world, QuickPicker::Hands, file("hands-off"));
    s.handsAndCoachSettings().showHandsOverlay = true;

    shoot(world, QuickPicker::Placement, file("placement"));
    s.placementSettings().parkBesideWindow = true;
    s.placementSettings().compactUnderPressure = true;
    s.placementSettings().dodgeCaret = true;
    shoot(world, QuickPicker::Placement, file("placement-all"));
    s.setPlacementMode(PlacementMode::fixed);
    shoot(world, QuickPicker::Placement, file("placement-fixed"));
    s.setPlacementMode(PlacementMode::followClick);

    shoot(world, QuickPicker::AutoHide, file("autohide"));
    s.overlaySettings().adaptiveVisibility = true;
    s.overlaySettings().hideKeyboardOnHover = true;
    s.overlaySettings().autoHideWhenIdle = true;
    s.overlaySettings().adaptiveFadeDelay = 3.0;
    s.overlaySettings().autoHideIdleDelay = 2.5;
    shoot(world, QuickPicker::AutoHide, file("autohide-all"));
    s.overlaySettings().adaptiveFadeMode = 1;
    shoot(world, QuickPicker::AutoHide, file("autohide-while-typing"));

    shoot(world, QuickPicker::Speed, file("speed"));
    s.counterSettings().speedUnit = 0;
    s.counterSettings().counterWindowEnabled = true;
    shoot(world, QuickPicker::Speed, file("speed-strokes"));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"out", "Folder for the PNG files.", "dir"});
    parser.addOption({"language", "Interface languages (en, nb).", "list", "en,nb"});
    parser.addOption({"theme", "Keyboard themes (dark, light).", "list", "dark,light"});
    parser.process(app);
    const QString out = parser.value("out");
    if (out.isEmpty() || !QDir().mkpath(out)) {
        QTextStream(stderr) << "--out DIR is required\n";
        return 2;
    }
    for (const QString &language : parser.value("language").split(',', Qt::SkipEmptyParts)) {
        for (const QString &theme : parser.value("theme").split(',', Qt::SkipEmptyParts)) {
            World world;
            const auto lang = AppLanguage::fromRaw(language);
            if (!lang) {
                QTextStream(stderr) << "unknown language: " << language << "\n";
                return 2;
            }
            world.state->generalSettings().appLanguage = *lang;
            L10n::shared().apply(*lang);
            world.state->keyboardLookSettings().keyboardThemeMode
                = theme == QLatin1String("light") ? 2 : 1;
            shots(world, out, language + QLatin1Char('-') + theme);
        }
    }
    return 0;
}
