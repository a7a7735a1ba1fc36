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
// chosen by hand; chrome-STATE-THEME: the overlay with its own controls (corner buttons, snooze
// button and menu, the stop-snoozing pill, the shortcuts-only badge, the quick-controls row with
// a pill's gear, the reveal pill, each banner, the pinned speed meter, the typing bar and the
// secure-input badge); snooze-menu-THEME: the snooze menu on its own.

#include "model/app/AppState.h"
#include "model/app/NotificationCenter.h"
#include "model/counter/CounterSettings.h"
#include "model/input/InputSettings.h"
#include "model/keymodel/KeyboardForm.h"
#include "model/keymodel/L10n.h"
#include "model/overlay/AppStateOverlayLinks.h"
#include "model/overlay/OverlayPanel.h"
#include "model/overlay/OverlaySettings.h"
#include "model/renderer/DisplayModeInput.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/renderer/KeyboardTheme.h"
#include "model/shortcuts/AppShortcutModifiers.h"
#include "model/shortcuts/AppShortcutProfile.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeKeyboardLayoutSource.h"
#include "platform/fake/FakePanelWindowSystem.h"
#include "platform/fake/FakeSystemPermissions.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/VirtualScheduler.h"
#include "ui/kit/FrameClock.h"
#include "ui/overlay/AppExclusionConfirmation.h"
#include "ui/overlay/DimmerWindow.h"
#include "ui/overlay/DisplayModeHost.h"
#include "ui/overlay/OverlayChromeHost.h"
#include "ui/overlay/OverlayContentView.h"
#include "ui/overlay/OverlayCornerControls.h"
#include "ui/overlay/OverlayDragHandle.h"
#include "ui/overlay/OverlayWindow.h"
#include "ui/overlay/QuickControlsRow.h"
#include "ui/overlay/SecureInputDimEffect.h"
#include "ui/overlay/SnoozeMenuCard.h"
#include "ui/renderer/DisplayModeWidgets.h"
#include "ui/renderer/MacKeyboardWidget.h"
#include "ui/shortcuts/HintWindow.h"
#include "ui/shortcuts/ShortcutPocketWindow.h"
#include "ui/shortcuts/ToolFocusBar.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTextStream>

using namespace fingora;

namespace {

// Runs every animation of the shared frame clock to its end on a clock of our own.
void settleAnimations()
{
    static double now = 1e6;
    FrameClock::shared().setTimeSource([] { return now; });
    for (int i = 0; i < 180 && FrameClock::shared().activeCount() > 0; ++i) {
        now += 1.0 / 60;
        FrameClock::shared().advanceFrame();
    }
    QApplication::processEvents();
}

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
            state.keyboardLookSettings().keyboardThemeMode = dark ? 2 : 1;
            state.shortcutSettings().shortcutsOnlyMode = true;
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

        // The overlay with its own controls.
        {
            MemorySettingsStore store;
            FakeSystemPermissions permissions;
            FakeClipboard clipboard;
            FakeAppearance appearance;
            FakeKeyboardLayoutSource layout;
            AppState state(AppState::Services {store, scheduler, permissions, clipboard, appearance,
                layout});
            state.loadSettings();
            state.keyboardLookSettings().keyboardThemeMode = dark ? 1 : 2;
            state.applyThemeMode();
            state.inputMonitoringGranted = true;
            state.accessibilityGranted = true;
            state.inputSettings().typingBarMode = TypingBarMode::aboveKeyboard;
            state.live.typedText = QStringLiteral("Dear Ada, thanks for");
            NotificationCenter center;
            FakePanelWindowSystem windows;
            OverlayWindow window(overlayStateLinks(state), scheduler, windows);
            OverlayContentView *root = window.contentView();
            root->setKeyboardView(new DisplayModeHost(state, layout, scheduler));
            const std::optional<RunningApplication> front
                = RunningApplication {7, QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor")};
            auto *chrome = new OverlayChromeHost(
                OverlayChromeContext {state, center, *root, [front] { return front; },
                    [] { return false; }, nullptr, [] {}},
                &window);
            const auto shoot = [&](const QString &name) {
                for (int i = 0; i < 4; ++i) {
                    QApplication::processEvents();
                    root->evaluate();
                }
                // The controls' transitions have come to rest.
                settleAnimations();
                root->resize(root->sizeHint());
                for (int i = 0; i < 2; ++i) {
                    QApplication::processEvents();
                    root->evaluate();
                    root->resize(root->sizeHint());
                }
                Desktop desktop(dark);
                const QSize size = root->size() + QSize(40, 40);
                desktop.resize(size);
                QImage image = render(desktop, size, dpr, desktopColor(dark));
                // Grabbed as the window system would show it: rendered through a painter or onto
                // another device, the keyboard's and the controls' effects land out of place.
                const QPixmap overlayImage = root->grab();
                QPainter p(&image);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawPixmap(QRect(QPoint(20, 20), root->size()), overlayImage);
                p.end();
                save(image, QStringLiteral("chrome-%1-%2").arg(name, theme));
            };
            shoot(QStringLiteral("rest"));
            root->nativeHoverChanged(true);
            shoot(QStringLiteral("hover"));
            root->setSnoozeHover(true);
            shoot(QStringLiteral("snooze-hover"));
            root->setSnoozeHover(false);
            if (QuickControlsRow *row = chrome->quickControls()) {
                if (HoverPill *pill = row->pill(OverlayChrome::QuickControlItem::Kind::appearance)) {
                    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
                    QApplication::sendEvent(pill, &enter);
                    shoot(QStringLiteral("pill-gear"));
                    QEvent leave(QEvent::Leave);
                    QApplication::sendEvent(pill, &leave);
                }
            }
            state.overlaySettings().snoozedUntil
                = Date::fromSecondsSince1970(scheduler.now().secondsSince1970 + 2400);
            shoot(QStringLiteral("snoozed"));
            state.overlaySettings().snoozedUntil = std::nullopt;
            root->panel().pointerVisibility().controlsNeedReveal = true;
            shoot(QStringLiteral("reveal"));
            root->panel().pointerVisibility().controlsNeedReveal = false;
            root->nativeHoverChanged(false);

            state.live.typedText = QStringLiteral("the quick brown fox jumps over the lazy dog ")
                                       .repeated(3)
                + QStringLiteral("and the end");
            state.counterSettings().cpmPinned = true;
            state.counterSettings().pinnedShowAccuracy = true;
            state.counterSettings().pinnedShowCount = true;
            state.counterSettings().pinnedShow10m = true;
            state.counterSettings().pinnedShow7d = true;
            shoot(QStringLiteral("meter-typingbar"));
            state.counterSettings().cpmPinned = false;
            state.counterSettings().pinnedShow10m = false;
            state.counterSettings().pinnedShow7d = false;
            state.live.typedText = QString();

            state.showEscapeHint = true;
            state.accessibilityGranted = false;
            shoot(QStringLiteral("banner-escape-permission"));
            state.showEscapeHint = false;
            state.accessibilityGranted = true;
            state.hoverTipsArmed = true;
            state.showHoverTip(AppState::HoverTipKind::placement);
            shoot(QStringLiteral("banner-tip"));
            scheduler.advance(5); // the tip's time is up
            state.fieldClickBannerVisible = true;
            shoot(QStringLiteral("banner-fieldclick"));
            state.excludedAppBanner = ExcludedApp {QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor")};
            shoot(QStringLiteral("banner-excluded"));
            state.excludedAppBanner = std::nullopt;
            state.fieldClickBannerVisible = false;

            state.secureInputLock = SecureInputLock {SecureInputLock::Source::field, QStringLiteral("Passwords and Keys")};
            shoot(QStringLiteral("secure"));
            state.secureInputLock = std::nullopt;

            state.shortcutSettings().shortcutsOnlyMode = true;
            state.activeAppProfile = AppShortcutProfile::affinity();
            shoot(QStringLiteral("shortcuts-only"));
            state.activeAppProfile = std::nullopt;
            root->nativeHoverChanged(true);
            shoot(QStringLiteral("shortcuts-only-hover"));

            // The snooze menu on its own, with the exclude row.
            SnoozeMenuCard card(
                state.keyboardLookSettings().keyboardTheme(), [](int) {}, front->localizedName,
                [] {});
            card.resize(card.sizeHint());
            card.rowEntered(10);
            const QSize cardSize = card.size() + QSize(24, 24);
            QImage image(cardSize * dpr, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(dpr);
            image.fill(desktopColor(dark));
            QPainter p(&image);
            QPainterPath rounded;
            rounded.addRoundedRect(QRectF(8, 8, card.width() + 8, card.height() + 8), 9, 9);
            p.setRenderHint(QPainter::Antialiasing);
            p.fillPath(rounded, card.surfaceColor().toQColor());
            card.render(&p, QPoint(12, 12), QRegion(), QWidget::DrawChildren);
            p.end();
            save(image, QStringLiteral("snooze-menu-%1").arg(theme));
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
