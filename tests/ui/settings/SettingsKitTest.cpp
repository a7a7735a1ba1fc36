// The settings controls as a user meets them: switches flip only on their capsule, colour rows
// write presets and the popover's hex field, the reset asks first, the permission rows hand
// over to the primer, the best-speed reset asks inline, and the header's drag moves the overlay.

#include "model/app/AppState.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/keymodel/L10n.h"
#include "model/overlay/OverlaySettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/settings/GeneralSettings.h"
#include "ui/settings/BestRecordRow.h"
#include "ui/settings/BrightToggle.h"
#include "ui/settings/ColorRow.h"
#include "ui/settings/DarkToggleRow.h"
#include "ui/settings/KitButton.h"
#include "ui/settings/KitSlider.h"
#include "ui/settings/MaintenanceButton.h"
#include "ui/settings/PermissionRow.h"
#include "ui/settings/PopoverWindow.h"
#include "ui/settings/SettingsHeader.h"
#include "ui/settings/SettingsPanelFixture.h"
#include "ui/settings/SliderRow.h"
#include "ui/settings/SwatchDot.h"
#include "ui/settings/SwatchPickerPopover.h"
#include "ui/settings/VisualOptionCard.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>

using namespace fingora;
using namespace fingora::testing;

namespace {

class SettingsKitTest : public ::testing::Test, public SettingsPanelFixture { };

class BestRecordTest : public ::testing::Test, public SettingsPanelFixture {
protected:
    BestRecordTest()
        : SettingsPanelFixture({{"bestCPM", qint64(312)}})
    { }
};

} // namespace

TEST_F(SettingsKitTest, SwitchFlipsOnlyOnItsCapsule)
{
    DarkToggleRow row(hub, "settings.launchAtLogin", bind(state->generalSettings().launchAtLogin));
    row.resize(400, 40);
    row.show();
    settle();
    const bool before = state->generalSettings().launchAtLogin();
    click(&row, QPoint(10, row.height() / 2)); // the title
    EXPECT_EQ(state->generalSettings().launchAtLogin(), before);
    BrightToggle *toggle = row.toggle();
    click(toggle, QPoint(1, 1)); // the capsule's rounded corner lies outside it
    EXPECT_EQ(state->generalSettings().launchAtLogin(), before);
    click(toggle, QPoint(40, 13));
    EXPECT_EQ(state->generalSettings().launchAtLogin(), !before);
}

TEST_F(SettingsKitTest, ColourRowsWritePresetsAndTheHexFieldWithoutClosing)
{
    ColorRow presets(
        context, [] { return QStringLiteral("Fill"); },
        bind(state->handsAndCoachSettings().handFillColor));
    presets.show();
    settle();
    QList<SwatchDot *> dots = presets.findChildren<SwatchDot *>();
    ASSERT_EQ(dots.size(), 11);
    state->handsAndCoachSettings().handFillColor = Color(1, 1, 1);
    EXPECT_TRUE(dots[0]->isSelected()) << "a stored white marks the white swatch";
    click(dots[8], dots[8]->rect().center());
    EXPECT_EQ(state->handsAndCoachSettings().handFillColor().toHex(), dots[8]->color().toHex());

    ColorPickerRow picker(
        context, [] { return QStringLiteral("Highlight"); },
        bind(state->keyboardLookSettings().keyHighlightColor));
    picker.resize(400, 30);
    picker.show();
    settle();
    click(picker.swatchButton(), QPoint(5, 5));
    ASSERT_TRUE(picker.showPicker());
    auto *popover = picker.popover()->findChild<SwatchPickerPopover *>();
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(popover->hexText(), state->keyboardLookSettings().keyHighlightColor().toHex());
    popover->setHexText(" 00ff7f ");
    popover->applyHex();
    EXPECT_EQ(state->keyboardLookSettings().keyHighlightColor(), Color(0, 1, 127 / 255.0));
    EXPECT_EQ(popover->hexText(), "#00FF7F");
    popover->setHexText("hello");
    popover->applyHex();
    EXPECT_EQ(state->keyboardLookSettings().keyHighlightColor().toHex(), "#00FF7F")
        << "nothing reported";
    EXPECT_EQ(popover->hexText(), "#00FF7F");
    EXPECT_TRUE(picker.showPicker()) << "picks leave the popover open";
    picker.setShowPicker(false);
    settle();
    EXPECT_FALSE(picker.showPicker());
}

TEST_F(SettingsKitTest, ResetAllAsksAndResetsOnlyOnConfirmation)
{
    bool answer = false;
    int asked = 0;
    context.confirmReset = [&] {
        ++asked;
        return answer;
    };
    state->overlaySettings().overlayOpacity = 0.4;
    state->generalSettings().launchAtLogin = false;
    MaintenanceButton *reset = MaintenanceButton::resetAllSettings(context);
    reset->click();
    EXPECT_EQ(asked, 0) << "the click ends before the question";
    h.clock.runPending();
    EXPECT_EQ(asked, 1);
    EXPECT_DOUBLE_EQ(state->overlaySettings().overlayOpacity(), 0.4);

    answer = true;
    h.store.clearLog();
    reset->click();
    h.clock.runPending();
    EXPECT_DOUBLE_EQ(state->overlaySettings().overlayOpacity(), 0.85);
    EXPECT_TRUE(state->generalSettings().launchAtLogin());
    EXPECT_TRUE(h.store.writtenKeys().contains("overlayOpacity")) << "saved at once";
    delete reset;
}

TEST_F(SettingsKitTest, GrantClosesThePanelAndAsksForThePrimer)
{
    state->showSettingsPanel = true;
    PermissionRow missing(context, AppPermission::inputMonitoring, [] { return false; },
        [this] { state->showSettingsPanel = false; });
    PermissionRow granted(context, AppPermission::accessibility, [] { return true; }, nullptr);
    missing.show();
    granted.show();
    settle();
    EXPECT_TRUE(granted.grantButton()->isHidden());
    ASSERT_TRUE(missing.grantButton()->isVisible());
    missing.grantButton()->click();
    EXPECT_FALSE(state->showSettingsPanel());
    EXPECT_EQ(posted, QStringList {"permissionPrimerRequested"});
}

TEST_F(SettingsKitTest, KeyInputThatCannotBeReadSaysWhyInItsRow)
{
    PermissionRow row(
        context, AppPermission::inputMonitoring, [this] { return state->inputMonitoringGranted(); },
        nullptr);
    row.show();
    const auto shows = [&row](const char *key) {
        const QList<QLabel *> labels = row.findChildren<QLabel *>();
        return std::any_of(labels.begin(), labels.end(),
            [&](const QLabel *l) { return l->isVisible() && l->text() == L10n::text(key); });
    };
    state->inputMonitoringGranted = false;
    state->keyInputGap = KeyInputGap::noLoginManager;
    settle();
    EXPECT_TRUE(shows("perm.inputMonitoring.noLoginManager.desc"));
    // logind names no session for the program, a moment later.
    state->keyInputGap = KeyInputGap::noLoginSession;
    settle();
    EXPECT_TRUE(shows("perm.inputMonitoring.noLoginSession.desc"));
    EXPECT_FALSE(shows("perm.inputMonitoring.noLoginManager.desc"));
    // The key stream in place of the devices turns out to be another user's.
    state->keyInputGap = KeyInputGap::keyStreamRefused;
    settle();
    EXPECT_TRUE(shows("perm.inputMonitoring.keyStreamRefused.desc"));
}

TEST_F(SettingsKitTest, BestSpeedRowOffersNoResetWithoutABest)
{
    BestRecordRow row(hub, h.clock, state->statistics);
    row.show();
    settle();
    EXPECT_TRUE(row.resetButton()->isHidden());
    EXPECT_EQ(BestRecordRow::valueText(0, 0), QString::fromUtf8("0 · ≈0 WPM"));
    EXPECT_EQ(BestRecordRow::valueText(312, 62), QString::fromUtf8("312 · ≈62 WPM"));
}

TEST_F(BestRecordTest, ResetAsksInlineAndClearsOnlyTheBest)
{
    BestRecordRow row(hub, h.clock, state->statistics);
    row.show();
    settle();
    ASSERT_EQ(state->statistics.bestCPM()(), 312);
    ASSERT_TRUE(row.resetButton()->isVisible());
    row.resetButton()->click();
    EXPECT_TRUE(row.resetButton()->confirming());
    h.clock.advance(3);
    EXPECT_FALSE(row.resetButton()->confirming());
    EXPECT_EQ(state->statistics.bestCPM()(), 312);

    const qint64 total = state->statistics.totalKeyPresses();
    row.resetButton()->click();
    row.resetButton()->click();
    EXPECT_EQ(state->statistics.bestCPM()(), 0);
    EXPECT_EQ(state->statistics.totalKeyPresses(), total);
    hub.refreshNow();
    EXPECT_TRUE(row.resetButton()->isHidden());
}

TEST_F(SettingsKitTest, HeaderDragPostsBeganChangedEndedOnlyPastTenPoints)
{
    SettingsHeader header(context, nullptr);
    header.handlePressed({100, 100});
    header.handleMoved({105, 106});
    header.handleReleased();
    EXPECT_TRUE(posted.isEmpty()) << "under 10 pt: no drag";
    EXPECT_FALSE(header.isDraggingOverlay());

    header.handlePressed({100, 100});
    header.handleMoved({112, 100});
    EXPECT_TRUE(header.isDraggingOverlay());
    header.handleMoved({130, 90});
    header.handleReleased();
    EXPECT_EQ(posted, (QStringList {"overlayDragBegan", "overlayDragChanged", "overlayDragChanged",
                          "overlayDragEnded"}));
    EXPECT_FALSE(header.isDraggingOverlay());
}

TEST_F(SettingsKitTest, SliderRowStoresStopsAndOptionCardsWriteTheirValue)
{
    Published<double> gap {55};
    SliderRow row(hub, [] { return QStringLiteral("Gap"); }, bind(gap), 10, 100, 5,
        [](double v) { return QString::number(v); });
    row.resize(400, 24);
    row.show();
    settle();
    KitSlider *slider = row.slider();
    for (int x = 0; x < slider->width(); x += 7) {
        click(slider, QPoint(x, 10));
        EXPECT_GE(gap(), 10);
        EXPECT_LE(gap(), 100);
        EXPECT_DOUBLE_EQ(gap() / 5, std::round(gap() / 5)) << gap();
    }

    Published<int> choice {0};
    VisualOptionCard *card = VisualOptionCard::make<int>(hub, 2, [] { return QStringLiteral("Two"); },
        bind(choice), QColor(Qt::blue), nullptr);
    card->resize(100, 80);
    card->show();
    click(card, QPoint(50, 40));
    EXPECT_EQ(choice(), 2);
    EXPECT_TRUE(card->isSelected());
    delete card;
}
