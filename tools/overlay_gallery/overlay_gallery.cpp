// Renders the overlay's visibility windows and states to PNG files, in the dark and the light
// theme, so a person can look at them:
//
//   overlay_gallery --out DIR [--dpr R]
//
// grip-aperture-THEME: the keyboard with the drag grip and the see-through hole round the
// pointer, over a desktop; grip-dimmed-THEME: the grip resting dimmed in hide-on-hover mode;
// confirm-counting-THEME and confirm-ready-THEME: the "hide in this application" dialog during
// and after its countdown; dimmer-THEME: the screen dimmer with its exit pill over a desktop;
// app-ID-THEME: the keyboard tinted for each known application with its own shortcut labels
// while Control is held; hint-THEME: the hidden-shortcut hint over a desktop; pocket-collapsed-
// THEME and pocket-expanded-THEME: the shortcut pocket as a badge and, for Affinity with Control
// held, with its tool-focus bar over the keyboard; toolbar-selected-THEME: the bar with a tool
// chosen by hand.

#include "model/app/AppState.h"
#include "model/app/NotificationCenter.h"
#include "model/core/VirtualScheduler.h"
#include "model/keymodel/KeyboardForm.h"
#include "model/keymodel/L10n.h"
#include "model/renderer/DisplayModeInput.h"
#include "model/renderer/KeyboardTheme.h"
#include "model/shortcuts/AppShortcutModifiers.h"
#include "model/shortcuts/AppShortcutProfile.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeKeyboardLayoutSource.h"
#include "platform/fake/FakePanelWindowSystem.h"
#include "platform/fake/FakeSystemPermissions.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/ports/MemorySettingsStore.h"
#include "ui/overlay/AppExclusionConfirmation.h"
#include "ui/overlay/DimmerWindow.h"
#include "ui/overlay/OverlayDragHandle.h"
#include "ui/overlay/SecureInputDimEffect.h"
#include "ui/renderer/DisplayModeWidgets.h"
#include "ui/renderer/MacKeyboardWidget.h"
#include "ui/shortcuts/HintWindow.h"
#include "ui/shortcuts/ShortcutPocketWindow.h"
#include "ui/shortcuts/ToolFocusBar.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTextStream>

using namespace fingora;

namespace {

QImage render(QWidget &widget, QSize size, double dpr, const QColor &desktop)
{
    widget.resize(size);
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(desktop);
    QPainter p(&image);
    widget.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// A desktop to see through: light or dark, with a few lines of "text" in another window.
QColor desktopColor(bool dark)
{
    return dark ? QColor(38, 40, 46) : QColor(236, 238, 242);
}

class Desktop : public QWidget {
public:
    explicit Desktop(bool dark)
        : m_dark(dark)
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), desktopColor(m_dark));
        p.setPen(m_dark ? QColor(200, 200, 205) : QColor(40, 40, 45));
        for (int y = 30; y < height(); y += 22)
            p.drawText(20, y, QStringLiteral("The quick brown fox jumps over the lazy dog 1234"));
    }

private:
    bool m_dark;
};

DisplayModeInput keyboardInput(KeyboardTheme theme)
{
    DisplayModeInput input;
    DisplaySettings &s = input.settings;
    s.keyboardFormOverride = KeyboardForms::rawValue(KeyboardForm::iso) + 1;
    s.keyboardLook = KeyboardLook::raised3D;
    s.keyboardTheme = theme;
    s.effectiveKeyLabelColor = KeyboardThemes::keyTextColor(theme);
    s.keyboardColorMode = KeyboardColorMode::colored;
    s.keyboardFrameStyle = KeyboardFrameStyle::metal;
    s.effectiveShowFunctionRow = true;
    s.effectiveShowNumberRow = true;
    return input;
}

QPalette palette(bool dark)
{
    QPalette p = QStyleFactory::create(QStringLiteral("Fusion"))->standardPalette();
    if (!dark)
        return p;
    p.setColor(QPalette::Window, QColor(45, 46, 50));
    p.setColor(QPalette::WindowText, QColor(235, 235, 238));
    p.setColor(QPalette::Base, QColor(30, 31, 34));
    p.setColor(QPalette::Text, QColor(235, 235, 238));
    p.setColor(QPalette::Button, QColor(60, 62, 68));
    p.setColor(QPalette::ButtonText, QColor(235, 235, 238));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(130, 130, 136));
    p.setColor(QPalette::Highlight, QColor(80, 130, 240));
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption outOpt(
        QStringLiteral("out"), QStringLiteral("Folder for the PNG files."), "dir", "overlay-gallery");
    const QCommandLineOption dprOpt(
        QStringLiteral("dpr"), QStringLiteral("Device pixel ratio."), "ratio", "2");
    const QCommandLineOption langOpt(
        QStringLiteral("language"), QStringLiteral("Interface language (en, nb)."), "code", "en");
    parser.addOption(outOpt);
    parser.addOption(dprOpt);
    parser.addOption(langOpt);
    parser.process(app);
    const QDir out(parser.value(outOpt));
    QDir().mkpath(out.path());
    const double dpr = std::max(0.5, parser.value(dprOpt).toDouble());
    const QString language = parser.value(langOpt);
    L10nEnvironment env;
    env.preferredLanguages = [language] { return QStringList {language}; };
    L10n::installShared(L10n::create(env));

    int written = 0;
    auto save = [&](const QImage &image, const QString &name) {
        const QString file = out.filePath(name + QStringLiteral(".png"));
        if (image.save(file)) {
            QTextStream(stdout) << file << "\n";
            ++written;
        }
    };

    VirtualScheduler scheduler;
    for (const bool dark : {true, false}) {
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");

        // The keyboard over a desktop, the grip on its top edge, a hole round the pointer.
        for (const bool dimmed : {false, true}) {
            Desktop desktop(dark);
            auto *keyboard = new DisplayModeWidget(scheduler, &desktop);
            keyboard->setMode(DisplayMode::colorsOnly);
            if (auto *k = keyboard->keyboard())
                k->setAnimationsEnabled(false);
            keyboard->setInput(keyboardInput(dark ? KeyboardTheme::dark : KeyboardTheme::light));
            const QSize size = keyboard->sizeHint();
            keyboard->setGeometry(QRect(QPoint(20, 20), size));
            if (!dimmed) {
                auto *hole = new SecureInputDimEffect();
                hole->setAperture(QPointF(0.36, 0.58), PointerApertureStyle {88, 52, 1.0});
                keyboard->setGraphicsEffect(hole);
            }
            auto *grip = new OverlayDragHandle(&desktop);
            grip->move(20 + (size.width() - OverlayDragHandle::gripSize.width()) / 2, 20 + 6);
            if (dimmed) {
                auto *rest = new QGraphicsOpacityEffect(grip);
                rest->setOpacity(0.5);
                grip->setGraphicsEffect(rest);
            }
            save(render(desktop, size + QSize(40, 40), dpr, desktopColor(dark)),
                QStringLiteral("grip-%1-%2").arg(dimmed ? "dimmed" : "aperture", theme));
        }

        // The confirmation during and after its countdown.
        for (const double at : {2.2, 6.0}) {
            double now = 0;
            AppExclusionConfirmation dialog(
                QStringLiteral("Text Editor"), QIcon(), [&now] { return now; });
            dialog.setPalette(palette(dark));
            now = at;
            dialog.tick();
            dialog.adjustSize();
            save(render(dialog, dialog.sizeHint(), dpr, palette(dark).color(QPalette::Window)),
                QStringLiteral("confirm-%1-%2").arg(at < 5 ? "counting" : "ready", theme));
        }

        // Each known application's tinted keyboard, Control held.
        for (const AppShortcutProfile &profile : AppShortcutProfile::all()) {
            DisplayModeInput input = keyboardInput(dark ? KeyboardTheme::dark : KeyboardTheme::light);
            input.settings.appHotkeys = AppShortcutModifiers::linuxHotkeys(profile);
            input.settings.appSkin = AppShortcutModifiers::skin(profile, nullptr);
            input.settings.showHotkeyHints = true;
            input.live.activeModifiers = ActiveModifiers {ActiveModifiers::control};
            input.live.heldModifierKeys = {QStringLiteral("CONTROL_L")};
            Desktop desktop(dark);
            auto *keyboard = new DisplayModeWidget(scheduler, &desktop);
            keyboard->setMode(DisplayMode::colorsOnly);
            if (auto *k = keyboard->keyboard())
                k->setAnimationsEnabled(false);
            keyboard->setInput(input);
            const QSize size = keyboard->sizeHint();
            keyboard->setGeometry(QRect(QPoint(20, 20), size));
            save(render(desktop, size + QSize(40, 40), dpr, desktopColor(dark)),
                QStringLiteral("app-%1-%2").arg(profile.id, theme));
        }

        // The hidden-shortcut hint near the bottom of a desktop.
        {
            Desktop desktop(dark);
            const QSize size(420, 120);
            QImage image = render(desktop, size, dpr, desktopColor(dark));
            QPainter p(&image);
            const QSizeF hint = HintWindowController::contentSize(ToggleHotkey::ctrlOptCmdK);
            HintWindowController::paintContent(p,
                QRectF(QPointF((size.width() - hint.width()) / 2,
                           size.height() - HintWindowController::bottomGap - hint.height()),
                    hint),
                ToggleHotkey::ctrlOptCmdK);
            p.end();
            save(image, QStringLiteral("hint-%1").arg(theme));
        }

        // The shortcut pocket, collapsed and expanded, and the tool-focus bar.
        {
            MemorySettingsStore store;
            FakeSystemPermissions permissions;
            FakeClipboard clipboard;
            FakeAppearance appearance;
            FakeKeyboardLayoutSource layout;
            AppState state(AppState::Services {store, scheduler, permissions, clipboard, appearance,
                layout});
            state.loadSettings();
            state.keyboardThemeMode = dark ? 2 : 1;
            state.shortcutsOnlyMode = true;
            state.activeAppProfile = AppShortcutProfile::affinity();
            state.inferredToolKey = QStringLiteral("move");
            NotificationCenter center;
            FakePanelWindowSystem windows;
            ShortcutPocketController pocket({state, windows, scheduler, layout, center,
                [] { return std::optional<QRect>(); }, nullptr});
            pocket.buildPanel();
            QWidget *panel = pocket.panel();
            const auto shoot = [&](const QString &name) {
                for (int i = 0; i < 3; ++i) {
                    QApplication::processEvents();
                    scheduler.runPending();
                }
                panel->resize(panel->sizeHint());
                Desktop desktop(dark);
                const QSize size = panel->size() + QSize(40, 40);
                desktop.resize(size);
                QImage image = render(desktop, size, dpr, desktopColor(dark));
                QPainter p(&image);
                panel->render(&p, QPoint(20, 20), QRegion(), QWidget::DrawChildren);
                p.end();
                save(image, name);
            };
            shoot(QStringLiteral("pocket-collapsed-%1").arg(theme));
            state.live.activeModifiers = ActiveModifiers {ActiveModifiers::control};
            state.live.heldModifierKeys = {QStringLiteral("CONTROL_L")};
            shoot(QStringLiteral("pocket-expanded-%1").arg(theme));

            state.selectToolFocus(QStringLiteral("brush"));
            ToolFocusBar bar(state, center);
            bar.resize(bar.sizeHint());
            Desktop desktop(dark);
            const QSize size = bar.size() + QSize(40, 40);
            QImage image = render(desktop, size, dpr, desktopColor(dark));
            QPainter p(&image);
            p.fillRect(QRect(QPoint(20, 20), bar.size()), QColor(20, 20, 22));
            bar.render(&p, QPoint(20, 20), QRegion(), QWidget::DrawChildren);
            p.end();
            save(image, QStringLiteral("toolbar-selected-%1").arg(theme));
        }

        // The dimmer over a desktop.
        FakePanelWindowSystem windows;
        DimmerWindowController dimmer(windows);
        dimmer.show(nullptr);
        QWidget *w = dimmer.window();
        Desktop desktop(dark);
        desktop.resize(900, 560);
        QImage image(QSize(900, 560) * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(desktopColor(dark));
        QPainter p(&image);
        desktop.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
        w->resize(900, 560);
        w->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
        p.end();
        save(image, QStringLiteral("dimmer-%1").arg(theme));
    }
    QTextStream(stderr) << written << " images\n";
    return 0;
}
