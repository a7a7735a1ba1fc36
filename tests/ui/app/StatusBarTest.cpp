#include "ui/app/StatusBar.h"
#include "model/keymodel/L10n.h"
#include "ui/app/StatusMenuHost.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

using namespace fingora;

namespace {

struct FakeHost : StatusMenuHost {
    ToggleHotkey toggleHotkey() const override { return hotkey; }
    bool counterWindowEnabled() const override { return counter; }
    bool isSnoozed() const override { return snoozed; }
    QString snoozeRemainingText() const override { return remaining; }
    bool hasCompletedOnboarding() const override { return tourDone; }
    bool onboardingOffersResume() const override { return offersResume; }

    void toggleOverlay() override { calls << QStringLiteral("toggleOverlay"); }
    void toggleCounterWindow() override
    {
        counter = !counter;
        calls << QStringLiteral("toggleCounterWindow");
    }
    void openPracticeHub() override { calls << QStringLiteral("openPracticeHub"); }
    void openArcade() override { calls << QStringLiteral("openArcade"); }
    void openSushi() override { calls << QStringLiteral("openSushi"); }
    void snoozeOverlay(int minutes) override { calls << QStringLiteral("snooze %1").arg(minutes); }
    void cancelSnooze() override { calls << QStringLiteral("cancelSnooze"); }
    void openSettings() override { calls << QStringLiteral("openSettings"); }
    void showOnboarding() override { calls << QStringLiteral("showOnboarding"); }
    void checkForUpdates() override { calls << QStringLiteral("checkForUpdates"); }
    void quit() override { calls << QStringLiteral("quit"); }

    ToggleHotkey hotkey = ToggleHotkey::ctrlOptCmdK;
    bool counter = false;
    bool snoozed = false;
    QString remaining;
    bool tourDone = true;
    bool offersResume = false;
    QStringList calls;
};

class StatusMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        L10nEnvironment env;
        env.preferredLanguages = [] { return QStringList {QStringLiteral("en")}; };
        m_previous = L10n::installShared(L10n::create(env));
        L10n::shared().apply(AppLanguage::en);
    }
    void TearDown() override { L10n::installShared(std::move(m_previous)); }

    static QList<QAction *> entries(QMenu &menu) { return menu.actions(); }
    static QStringList titles(QMenu &menu)
    {
        QStringList t;
        for (QAction *a : menu.actions())
            t << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return t;
    }

    FakeHost host;
    std::unique_ptr<L10n> m_previous;
};

} // namespace

TEST_F(StatusMenu, EntriesInOrderWithTheirTextsAndChords)
{
    StatusBar bar(host);
    auto menu = bar.buildStatusMenu();
    EXPECT_EQ(titles(*menu),
        (QStringList {QStringLiteral("Show or Hide Keyboard"), QStringLiteral("Speed Counter"),
            QStringLiteral("Practice…"), QStringLiteral("Arcade"), QStringLiteral("Sushi Typing"), QStringLiteral("-"),
            QStringLiteral("Snooze"), QStringLiteral("Resume Now"), QStringLiteral("-"),
            QStringLiteral("Settings…"), QStringLiteral("Replay Tour"), QStringLiteral("-"),
            QStringLiteral("Check for Updates"), QStringLiteral("-"),
            QStringLiteral("Quit Fingora")}));
    const QList<QAction *> a = entries(*menu);
    EXPECT_EQ(a[9]->shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_Comma));
    EXPECT_EQ(a[9]->font().weight(), QFont::DemiBold);
    EXPECT_EQ(a[14]->shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_Q));
    EXPECT_FALSE(a[7]->isVisible()); // cancel-snooze starts hidden
    EXPECT_TRUE(a[1]->isCheckable());
    // Every entry but the separators carries its symbol.
    for (int i : {0, 1, 2, 3, 4, 6, 7, 9, 10, 12, 14})
        EXPECT_FALSE(a[i]->icon().isNull()) << a[i]->text().toStdString();

    QMenu *snooze = a[6]->menu();
    ASSERT_NE(snooze, nullptr);
    EXPECT_EQ(titles(*snooze),
        (QStringList {QStringLiteral("For 1 Minute"), QStringLiteral("For 10 Minutes"),
            QStringLiteral("For 30 Minutes"), QStringLiteral("For 1 Hour"),
            QStringLiteral("Until Tomorrow")}));
}

TEST_F(StatusMenu, ToggleEntryShowsTheStoredChord)
{
    const std::pair<ToggleHotkey, QKeySequence> cases[] = {
        {ToggleHotkey::ctrlOptCmdK,
            QKeySequence(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::Key_K)},
        {ToggleHotkey::ctrlOptK, QKeySequence(Qt::ControlModifier | Qt::AltModifier | Qt::Key_K)},
        {ToggleHotkey::ctrlOptCmdO,
            QKeySequence(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::Key_O)},
        {ToggleHotkey::cmdShiftO, QKeySequence(Qt::ShiftModifier | Qt::MetaModifier | Qt::Key_O)},
    };
    for (const auto &[hotkey, chord] : cases) {
        host.hotkey = hotkey;
        StatusBar bar(host);
        auto menu = bar.buildStatusMenu();
        EXPECT_EQ(menu->actions().first()->shortcut(), chord) << ToggleHotkeys::rawValue(hotkey);
    }
}

// The menu writes the chord as the settings and the hint do, not in Qt's "Meta+Ctrl+Alt+K".
TEST_F(StatusMenu, ToggleEntryWritesTheChordAsTheDesktopDoes)
{
    for (const ToggleHotkey hotkey : ToggleHotkeys::allCases) {
        host.hotkey = hotkey;
        StatusBar bar(host);
        auto menu = bar.buildStatusMenu();
        auto *chords = dynamic_cast<ChordMenu *>(menu.get());
        ASSERT_NE(chords, nullptr);
        EXPECT_EQ(chords->shownText(menu->actions().first()),
            QStringLiteral("Show or Hide Keyboard\t") + ToggleHotkeys::label(hotkey));
    }
    host.hotkey = ToggleHotkey::ctrlOptCmdK;
    StatusBar bar(host);
    auto menu = bar.buildStatusMenu();
    EXPECT_EQ(dynamic_cast<ChordMenu *>(menu.get())->shownText(menu->actions().first()),
        QStringLiteral("Show or Hide Keyboard\tCtrl+Alt+Super+K"));
}

TEST_F(StatusMenu, EntriesCallTheirActions)
{
    StatusBar bar(host);
    auto menu = bar.buildStatusMenu();
    const QList<QAction *> a = menu->actions();
    for (int i : {0, 2, 3, 4, 7, 9, 10, 12, 14})
        a[i]->trigger();
    EXPECT_EQ(host.calls,
        (QStringList {QStringLiteral("toggleOverlay"), QStringLiteral("openPracticeHub"),
            QStringLiteral("openArcade"),
            QStringLiteral("openSushi"), QStringLiteral("cancelSnooze"),
            QStringLiteral("openSettings"), QStringLiteral("showOnboarding"),
            QStringLiteral("checkForUpdates"), QStringLiteral("quit")}));

    host.calls.clear();
    for (QAction *entry : a[6]->menu()->actions())
        entry->trigger();
    // "Until tomorrow" (tag 0) snoozes until the next day, not for 0 minutes.
    EXPECT_EQ(host.calls,
        (QStringList {QStringLiteral("snooze 1"), QStringLiteral("snooze 10"),
            QStringLiteral("snooze 30"), QStringLiteral("snooze 60"),
            QStringLiteral("snooze -1")}));
}

TEST_F(StatusMenu, CounterEntryCarriesTheSettingsCheckMark)
{
    host.counter = true;
    StatusBar bar(host);
    auto menu = bar.buildStatusMenu();
    QAction *counter = bar.counterMenuItem();
    ASSERT_EQ(counter, menu->actions()[1]);
    EXPECT_TRUE(counter->isChecked());
    counter->trigger();
    EXPECT_FALSE(host.counter);
    EXPECT_FALSE(counter->isChecked());
    counter->trigger();
    EXPECT_TRUE(counter->isChecked());
}

TEST_F(StatusMenu, CancelSnoozeEntryFollowsTheSnoozeWhenTheMenuOpens)
{
    StatusBar bar(host);
    auto menu = bar.buildStatusMenu();
    QAction *cancel = bar.cancelSnoozeMenuItem();
    bar.menuNeedsUpdate(menu.get());
    EXPECT_FALSE(cancel->isVisible());

    host.snoozed = true;
    bar.menuNeedsUpdate(menu.get());
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_EQ(cancel->text(), QStringLiteral("Resume Now"));

    host.remaining = QStringLiteral("Paused for 12 min");
    bar.menuNeedsUpdate(menu.get());
    EXPECT_EQ(cancel->text(), QStringLiteral("Resume Now (Paused for 12 min)"));
}

TEST_F(StatusMenu, ReplayEntryOffersToResumeAnUnfinishedTour)
{
    StatusBar bar(host);
    auto menu = bar.buildStatusMenu();
    QAction *tour = menu->actions()[10];
    struct Case {
        bool done;
        bool resume;
        AppLanguage language;
        const char *expected;
    };
    const Case cases[] = {
        {false, true, AppLanguage::en, "Fortsett oppsettet"},
        {false, true, AppLanguage::de, "Fortsett oppsettet"},
        {true, true, AppLanguage::en, "Replay Tour"},
        {false, false, AppLanguage::nb, "Spill av omvisningen igjen"},
    };
    for (const Case &c : cases) {
        host.tourDone = c.done;
        host.offersResume = c.resume;
        L10n::shared().apply(c.language);
        bar.menuNeedsUpdate(menu.get());
        EXPECT_EQ(tour->text(), QString::fromUtf8(c.expected));
    }
}

// A rebuild after a language or chord change gives new titles and the new chord, with the
// cancel-snooze entry already right before the menu next opens.
TEST_F(StatusMenu, RebuildPicksUpLanguageAndChord)
{
    StatusBar bar(host);
    bar.setupStatusBar();
    ASSERT_NE(bar.menu(), nullptr);
    EXPECT_EQ(bar.trayIcon()->contextMenu(), bar.menu());
    EXPECT_EQ(bar.trayIcon()->toolTip(), QStringLiteral("Fingora"));
    EXPECT_FALSE(bar.trayIcon()->icon().isNull());

    L10n::shared().apply(AppLanguage::nb);
    host.hotkey = ToggleHotkey::cmdShiftO;
    host.snoozed = true;
    bar.rebuildMenu();
    QMenu *menu = bar.menu();
    EXPECT_EQ(bar.trayIcon()->contextMenu(), menu);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Vis eller skjul tastaturet"));
    EXPECT_EQ(menu->actions()[0]->shortcut(),
        QKeySequence(Qt::ShiftModifier | Qt::MetaModifier | Qt::Key_O));
    EXPECT_EQ(menu->actions()[14]->text(), QStringLiteral("Avslutt Fingora"));
    EXPECT_TRUE(bar.cancelSnoozeMenuItem()->isVisible());
    EXPECT_EQ(bar.cancelSnoozeMenuItem()->text(), QStringLiteral("Fortsett nå"));
}
