// Renders the settings window to PNG files so a person can look at every part of it:
//
//   settings_gallery --out DIR [--language en,nb] [--theme dark,light] [--panel-only]
//
// For each language and keyboard theme: the whole panel at the top of its column and scrolled
// to each section, the colour popover, and a sheet of the settings controls in their states
// (switches off, on and sliding, rows with and without their badge, sliders, colour rows, option
// cards selected, unselected and with their preview switched off, permission rows, the
// maintenance buttons, the best-speed row idle and armed, the demo stage kit), and the setting
// previews in each of their states with the rows built around them.

#include "common/GalleryShot.h"
#include "preview_sheets.h"
#include "section_sheets.h"

#include "model/app/AppState.h"
#include "model/app/NotificationCenter.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/keymodel/L10n.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/settings/GeneralSettings.h"
#include "model/settings/SettingsNav.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeKeyboardLayoutSource.h"
#include "platform/fake/FakeRunningApplicationList.h"
#include "platform/fake/FakeSystemPermissions.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/VirtualScheduler.h"
#include "ui/settings/AnchorRegistry.h"
#include "ui/settings/BestRecordRow.h"
#include "ui/settings/ColorRow.h"
#include "ui/settings/DarkToggleRow.h"
#include "ui/settings/DemoKit.h"
#include "ui/settings/InlineSection.h"
#include "ui/settings/InlineSettingsView.h"
#include "ui/settings/MaintenanceButton.h"
#include "ui/settings/PermissionRow.h"
#include "ui/settings/PopoverWindow.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsCard.h"
#include "ui/settings/SettingsColumn.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SliderRow.h"
#include "ui/settings/SwatchPickerPopover.h"
#include "ui/settings/VisualOptionCard.h"
#include "ui/settings/sections/ExcludedAppsCard.h"
#include "ui/settings/sections/PlacingSections.h"

#include <QMenu>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QPainter>
#include <QScrollBar>
#include <QTextStream>
#include <QVBoxLayout>

#include <cstdio>

using namespace fingora;

namespace {

using gallery::save;
using gallery::settle;

// A plain surface in the panel's grey for loose controls.
class Sheet : public QWidget {
public:
    Sheet()
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(18, 18, 18, 18);
        layout->setSpacing(14);
    }
    void add(QWidget *w) { static_cast<QVBoxLayout *>(layout())->addWidget(w); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), SettingsStyle::grey(SettingsStyle::panelGrey));
    }
};

class PulseScene : public DemoView {
public:
    explicit PulseScene(double at)
        : DemoView(Driver::none)
        , m_at(at)
    { }

protected:
    void paintScene(QPainter &p, const QRectF &r) override
    {
        DemoKit::paintStage(p, r);
        const QRectF window(r.center().x() - 54, r.top() + 8, 108, 50);
        DemoKit::paintWindow(p, window, 4);
        DemoKit::paintKeyboard(p, QPointF(r.center().x() - 29 + 56 * m_at, r.bottom() - 26), 4, 58);
        DemoKit::paintCaption(p, r, QStringLiteral("%1").arg(m_at));
    }

private:
    double m_at;
};

class TimelineScene : public DemoView {
public:
    TimelineScene()
        : DemoView(Driver::timeline)
    {
        setTimeline(true, 0.3);
    }

protected:
    void paintScene(QPainter &p, const QRectF &r) override { paintTimeline(p, r); }
};

struct World {
    VirtualScheduler clock;
    MemorySettingsStore store;
    FakeSystemPermissions permissions;
    FakeClipboard clipboard;
    FakeAppearance appearance;
    FakeKeyboardLayoutSource layout;
    std::unique_ptr<AppState> state;
    NotificationCenter notifications;
    RefreshHub hub;
    AnchorRegistry anchors;
    SettingsNav nav {clock};
    std::unique_ptr<SettingsContext> context;
    FakeRunningApplicationList running;
    FakeWorkspace workspace;

    World()
    {
        state = std::make_unique<AppState>(
            AppState::Services {store, clock, permissions, clipboard, appearance, layout});
        state->loadSettings();
        context = std::make_unique<SettingsContext>(SettingsContext {*state, clock, notifications,
            hub, anchors, &nav.tracking, nullptr, nullptr, nullptr});
        hub.follow(state->objectWillChange);
        // Applications to add, and one with a place of its own.
        running.running = {{11, QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor")},
            {12, QStringLiteral("firefox"), QStringLiteral("Firefox")},
            {13, QStringLiteral("org.kde.konsole"), QStringLiteral("Konsole")}};
        context->runningApps = &running;
        context->workspace = &workspace;
        state->placementSettings().appPlacements
            = QList<AppPlacementConfig> {{QStringLiteral("firefox"), QStringLiteral("Firefox"),
                PlacementAnchor::bottomRight, -16, 32}};
    }
};

void panelShots(World &world, const QString &out, const QString &prefix, bool topOnly)
{
    world.state->showSettingsPanel = true;
    world.state->inputMonitoringGranted = true;
    world.state->accessibilityGranted = false;
    world.state->statistics.bestCPM(); // read the record once
    InlineSettingsView view(*world.context, world.nav);
    view.resize(900, 580);
    view.show();
    settle();
    view.columnShown();
    world.clock.runPending();
    save(view, out + QStringLiteral("/%1-panel-top.png").arg(prefix));
    if (topOnly)
        return;
    for (const QString &id : SettingsNav::columnSections()) {
        view.column()->scrollToTop(id, false);
        world.nav.noteSidebarTap(id);
        save(view, out + QStringLiteral("/%1-panel-%2.png").arg(prefix, id));
    }
    view.column()->setScrollPosition(view.column()->verticalScrollBar()->maximum());
    save(view, out + QStringLiteral("/%1-panel-bottom.png").arg(prefix));

    // A narrow screen's panel.
    view.resize(560, 420);
    view.column()->setScrollPosition(0);
    save(view, out + QStringLiteral("/%1-panel-narrow.png").arg(prefix));
}

void controlShots(World &world, const QString &out, const QString &prefix)
{
    AppState &s = *world.state;
    SettingsContext &c = *world.context;
    RefreshHub &hub = world.hub;

    Sheet sheet;
    sheet.resize(620, 10);
    auto *toggles = new SettingsCard;
    static Published<bool> off {false};
    static Published<bool> on {true};
    toggles->addRow(new DarkToggleRow(hub, QStringLiteral("settings.launchAtLogin"), bind(off)));
    toggles->addDivider();
    toggles->addRow(new DarkToggleRow(hub, QStringLiteral("settings.launchAtLogin"), bind(on), true));
    toggles->addDivider();
    toggles->addRow(new DarkToggleRow(hub, QStringLiteral("settings.resetAll.confirmText"), bind(on), true));
    sheet.add(toggles);

    auto *rows = new SettingsCard;
    static Published<double> pixels {55};
    static Published<double> share {0.3};
    rows->addRow(new SliderRow(hub, [] { return QStringLiteral("Gap"); }, bind(pixels), 10, 100, 5,
        [](double v) { return QStringLiteral("%1 px").arg(v); }));
    rows->addDivider();
    auto *left = new PulseScene(0);
    auto *right = new PulseScene(1);
    rows->addRow(new VisualSliderRow(hub, [] { return QStringLiteral("Opacity"); }, bind(share), 0, 1, 0.05,
        [](double v) { return QStringLiteral("%1%").arg(int(v * 100)); }, left, right));
    rows->addDivider();
    rows->addRow(new ColorRow(
        c, [] { return QStringLiteral("Press colour"); },
        bind(s.handsAndCoachSettings().handFillColor)));
    rows->addDivider();
    rows->addRow(new ColorPickerRow(
        c, [] { return QStringLiteral("Custom colour"); },
        bind(s.keyboardLookSettings().keyHighlightColor)));
    sheet.add(rows);

    auto *cards = new VisualOptionRow(hub, [] { return QStringLiteral("Option cards"); },
        [] { return QStringLiteral("Selected, unselected, and a third with a long name that is cut."); });
    static Published<int> choice {1};
    cards->addCard(VisualOptionCard::make<int>(hub, 0, [] { return QStringLiteral("First"); }, bind(choice),
        SettingsStyle::accent(), new PulseScene(0)));
    cards->addCard(VisualOptionCard::make<int>(hub, 1, [] { return QStringLiteral("Second"); }, bind(choice),
        SettingsStyle::accent(), new TimelineScene));
    cards->addCard(VisualOptionCard::make<int>(hub, 2,
        [] { return QStringLiteral("A very long option name indeed"); }, bind(choice),
        SettingsStyle::accent(), nullptr));
    sheet.add(cards);

    auto *perms = new SettingsCard;
    perms->addRow(new PermissionRow(c, AppPermission::inputMonitoring, [] { return true; }, nullptr));
    perms->addDivider();
    perms->addRow(new PermissionRow(c, AppPermission::accessibility, [] { return false; }, nullptr));
    sheet.add(perms);
    sheet.add(MaintenanceButton::replayOnboarding(c));
    sheet.add(MaintenanceButton::resetAllSettings(c));

    s.statistics.bestCPM();
    auto *best = new SettingsCard;
    auto *idle = new BestRecordRow(hub, world.clock, s.statistics);
    best->addRow(idle);
    sheet.add(best);

    sheet.adjustSize();
    sheet.show();
    settle();
    hub.refreshNow();
    save(sheet, out + QStringLiteral("/%1-controls.png").arg(prefix));

    // The colour popover, once plain and once with its reset.
    SwatchPickerPopover popover(
        hub, [] { return QStringLiteral("Custom colour"); },
        [&s] { return s.keyboardLookSettings().keyHighlightColor(); },
        [&s](const Color &col) { s.keyboardLookSettings().keyHighlightColor = col; });
    popover.adjustSize();
    popover.show();
    save(popover, out + QStringLiteral("/%1-swatch-popover.png").arg(prefix));
    SwatchPickerPopover withReset(hub, [] { return QStringLiteral("Hand colour"); },
        [] { return Color(1, 1, 1, 0.5); }, [](const Color &) {}, [] {});
    withReset.adjustSize();
    withReset.show();
    save(withReset, out + QStringLiteral("/%1-swatch-popover-reset.png").arg(prefix));
}

} // namespace

// The sections about placement and hiding at their full height, with the options of every
// feature shown, the per-app list filled and the checklist of the hidden-in card open.
void placingShots(World &world, const QString &out, const QString &prefix)
{
    AppState &s = *world.state;
    SettingsContext c = *world.context;
    c.tracking = nullptr;
    const bool oldFlags[] = {s.overlaySettings().hideKeyboardOnHover(),
        s.overlaySettings().adaptiveVisibility(), s.placementSettings().parkBesideWindow(),
        s.placementSettings().compactUnderPressure(), s.placementSettings().dodgeCaret(),
        s.overlaySettings().autoHideWhenIdle(), s.shortcutSettings().shortcutsOnlyMode()};
    s.overlaySettings().hideKeyboardOnHover = true;
    s.overlaySettings().adaptiveVisibility = true;
    s.placementSettings().parkBesideWindow = true;
    s.placementSettings().compactUnderPressure = true;
    s.placementSettings().dodgeCaret = true;
    s.overlaySettings().autoHideWhenIdle = true;
    s.overlaySettings().autoHideIdleDelay = 1.0;
    s.shortcutSettings().shortcutsOnlyMode = true;
    const std::pair<const char *, InlineSection *(*)(SettingsContext &)> sections[] = {
        {"placement", &SettingsSections::placement}, {"perapp", &SettingsSections::perApp},
        {"autohide", &SettingsSections::autoHide}, {"shortcuts", &SettingsSections::shortcuts}};
    for (const auto &[id, make] : sections) {
        Sheet sheet;
        sheet.resize(660, 10);
        InlineSection *section = make(c);
        sheet.add(section);
        sheet.show();
        settle();
        world.hub.refreshNow();
        sheet.adjustSize();
        sheet.resize(660, sheet.sizeHint().height());
        settle();
        save(sheet, out + QStringLiteral("/%1-section-%2.png").arg(prefix, QString::fromLatin1(id)));
        ExcludedAppsCard *card = nullptr;
        for (QWidget *w : section->findChildren<QWidget *>()) {
            if (!card)
                card = dynamic_cast<ExcludedAppsCard *>(w);
        }
        if (card) {
            if (PopoverWindow *popover = card->openChecklist()) {
                save(*popover, out + QStringLiteral("/%1-hidden-in-checklist.png").arg(prefix));
                popover->close();
            }
            std::unique_ptr<QMenu> menu(card->makeAddMenu(nullptr));
            menu->adjustSize();
            save(*menu, out + QStringLiteral("/%1-hidden-in-menu.png").arg(prefix));
        }
    }
    s.overlaySettings().hideKeyboardOnHover = oldFlags[0];
    s.overlaySettings().adaptiveVisibility = oldFlags[1];
    s.placementSettings().parkBesideWindow = oldFlags[2];
    s.placementSettings().compactUnderPressure = oldFlags[3];
    s.placementSettings().dodgeCaret = oldFlags[4];
    s.overlaySettings().autoHideWhenIdle = oldFlags[5];
    s.shortcutSettings().shortcutsOnlyMode = oldFlags[6];
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"out", "Folder for the PNG files.", "dir"});
    parser.addOption({"language", "Interface languages (en, nb, ja, ...).", "list", "en,nb"});
    parser.addOption({"theme", "Keyboard themes (dark, light).", "list", "dark,light"});
    parser.addOption({"panel-only", "Only the panel at the top of its column."});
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
            const QString prefix = language + QLatin1Char('-') + theme;
            panelShots(world, out, prefix, parser.isSet("panel-only"));
            if (parser.isSet("panel-only"))
                continue;
            controlShots(world, out, prefix);
            placingShots(world, out, prefix);
            gallery::previewShots(*world.context, out, prefix);
            gallery::sectionShots(*world.context, out, prefix);
        }
    }
    return 0;
}
