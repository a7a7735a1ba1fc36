#pragma once
// The features the key route and the key listener's wiring feed, as a test sets them: plain
// fields to read, and one log of every call made on them, in order. Also the route's steps that
// judge nothing themselves (tool inference, adaptive fade, the key painted at once, the idle
// hide's note of typing), each logging the key it sees, and the route made with them.

#include "model/app/TrayMenu.h"
#include "model/counter/SpeedCounter.h"
#include "model/hub/PracticeHub.h"
#include "model/input/KeyConsumer.h"
#include "model/input/KeyRoute.h"
#include "model/input/KeyRouter.h"
#include "model/input/KeySteps.h"
#include "model/overlay/OverlayKeys.h"
#include "model/practice/PracticeEngines.h"
#include "model/tour/Tour.h"
#include "support/QuietFieldTracker.h"

#include <QStringList>

#include <functional>
#include <utility>

namespace fingora::testing {

class FakeKeyNeighbours : public Tour,
                          public OverlayKeys,
                          public QuietFieldTracker,
                          public PracticeEngines,
                          public PracticeHub,
                          public SpeedCounter,
                          public TrayMenu {
public:
    // A step that logs what `line` makes of every key and lets the route go on.
    class LoggingStep : public KeyConsumer {
    public:
        LoggingStep(QStringList &log, std::function<QString(const KeyEvent &)> line)
            : m_log(log)
            , m_line(std::move(line))
        { }
        Next takeKey(const RoutedKey &key) override
        {
            m_log << m_line(key.event);
            return Next::goOn;
        }

    private:
        QStringList &m_log;
        std::function<QString(const KeyEvent &)> m_line;
    };

    // Readable state.
    bool presentingOnboarding = false;
    bool onboardingWindowShown = false;
    bool dodging = false;
    bool tracker = true; // a field tracker exists
    bool shrunkWindows = false;
    bool autoHidden = false;
    int strokeUnits = 1;

    QStringList log;

    LoggingStep coach {log, [](const KeyEvent &) { return QStringLiteral("coach"); }};
    LoggingStep toolInference {
        log, [](const KeyEvent &e) { return QStringLiteral("tool ") + e.normalizedKey(); }};
    LoggingStep adaptiveFade {log, [](const KeyEvent &) { return QStringLiteral("flow"); }};
    LoggingStep keyPaint {log, [](const KeyEvent &) { return QStringLiteral("showKey"); }};
    LoggingStep autoHide {log, [](const KeyEvent &) { return QStringLiteral("autoHideActivity"); }};

    QStringList take() { return std::exchange(log, {}); }

    // The whole route in its order onto `router`: the router's own steps, `steps` and the tool
    // inference step as given, this object's logging steps for the rest.
    void addRoute(KeyRouter &router, KeySteps &steps, KeyConsumer &toolStep)
    {
        KeyRoute {
            .tourActivity = steps.tourActivity,
            .toolInference = toolStep,
            .adaptiveFade = adaptiveFade,
            .keyLight = router.lightStep(),
            .keyPaint = keyPaint,
            .coach = steps.coach,
            .practice = steps.practice,
            .meters = router.meterStep(),
            .counter = steps.counter,
            .shiftFlags = router.shiftFlagStep(),
            .typingBar = steps.typingBar,
            .commandKeys = steps.commandKeys,
            .caret = steps.caret,
            .autoHide = autoHide,
        }
            .addTo(router);
    }

    // Tour.
    void showOnboardingIfNeeded() override { }
    void showOnboarding() override { }
    bool isPresenting() const override { return presentingOnboarding; }
    bool isWindowVisible() const override { return onboardingWindowShown; }
    void noteActiveUse(Date) override { note(QStringLiteral("tourUse")); }
    void handleOnboardingSlotChanged(qint64 slot) override
    {
        note(QStringLiteral("slot %1").arg(slot));
    }

    // OverlayKeys.
    void performToggleOverlay(bool fromHotkey) override
    {
        note(QStringLiteral("toggle %1").arg(fromHotkey));
    }
    void endSpotlightDodgeForClick() override { note(QStringLiteral("endDodge")); }
    void handleClickForAutoHide(const MouseClickSnapshot &) override
    {
        note(QStringLiteral("clickForAutoHide"));
    }
    bool isDodgingSpotlight() const override { return dodging; }
    void handleSpotlightDodge() override { note(QStringLiteral("spotlightDodge")); }
    void restoreFromSpotlightDodge() override { note(QStringLiteral("restoreDodge")); }
    void hideOverlayWithFade(bool hint) override
    {
        note(QStringLiteral("hideOverlay %1").arg(hint));
    }
    bool isAutoHidden() const override { return autoHidden; }
    void hideForReturn() override { note(QStringLiteral("hideForReturn")); }

    // OverlayFieldTracker: the calls the route makes; without a tracker they do nothing.
    void restoreRoomAfterDismissal() override
    {
        if (tracker)
            note(QStringLiteral("restoreRoom"));
    }
    bool hasShrunkWindows() const override { return tracker && shrunkWindows; }
    void updateCaretPosition() override
    {
        if (tracker)
            note(QStringLiteral("caret"));
    }

    // PracticeEngines.
    int recordKeyPress(const KeyEvent &e, Date) override
    {
        note(QStringLiteral("stats ") + e.normalizedKey());
        return strokeUnits;
    }
    void registerStroke(int units, bool backspace) override
    {
        note(QStringLiteral("stroke %1 %2").arg(units).arg(backspace));
    }
    void practiceHandle(const KeyEvent &e) override
    {
        note(QStringLiteral("practice ") + e.normalizedKey());
    }
    void practiceCancelSkipTest() override { note(QStringLiteral("cancelSkipTest")); }
    void adaptiveHandle(const KeyEvent &e) override
    {
        note(QStringLiteral("adaptive ") + e.normalizedKey());
    }
    void arcadeHandle(const KeyEvent &e) override
    {
        note(QStringLiteral("arcade ") + e.normalizedKey());
    }
    void sushiHandle(const KeyEvent &e) override
    {
        note(QStringLiteral("sushi ") + e.normalizedKey());
    }
    void fixedTextHandle(const KeyEvent &e) override
    {
        note(QStringLiteral("fixedText ") + e.normalizedKey());
    }
    void typingTestHandle(const KeyEvent &e) override
    {
        note(QStringLiteral("timed ") + e.normalizedKey());
    }

    // PracticeHub.
    void open(HubExercise) override { }
    void showChooser() override { note(QStringLiteral("chooser")); }
    void hide() override { }
    void dock(const QRectF &, std::optional<QRectF>, const PracticeUnit::HubPlace &) override { }
    double neededHeight() const override { return 576; }
    std::optional<QRectF> panelFrame() const override { return std::nullopt; }

    // SpeedCounter.
    void refresh() override { }
    void keepClear() override { }
    void snooze(int) override { }
    void cancelSnooze() override { }
    void showHiddenHint() override { }
    void moveToFocusedFieldScreen() override { note(QStringLiteral("counterScreen")); }

    // TrayMenu.
    void rebuildStatusMenu() override { note(QStringLiteral("statusMenu")); }
    void updateSnoozeMenuState() override { note(QStringLiteral("snoozeMenu")); }

private:
    void note(const QString &line) { log << line; }
};

} // namespace fingora::testing
