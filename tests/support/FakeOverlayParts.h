#pragma once
// The overlay's neighbours as a test sets them: the desktop its visibility policy asks, the key
// router's click generation and key light, and the tray menu, each answering from plain fields
// and recording what it is asked to do.

#include "model/app/TrayMenu.h"
#include "model/input/KeyFeedback.h"
#include "model/overlay/VisibilityDesktop.h"

#include <QRectF>
#include <QStringList>

#include <atomic>
#include <vector>

namespace fingora::testing {

class FakeVisibilityDesktop : public VisibilityDesktop {
public:
    bool active = false;
    QRectF ownWindow;
    double screenHeight = 0;
    std::int64_t ownPid = 0;
    // What every click hit; read on the click queue.
    std::atomic<int> hit {int(ClickVisibility::Target::unavailable)};
    bool confirmAnswer = false;
    QStringList asked;

    bool programIsActive() const override { return active; }
    bool ownWindowContains(QPointF pointNS) const override { return ownWindow.contains(pointNS); }
    double primaryScreenHeight() const override { return screenHeight; }
    std::int64_t ownProcessId() const override { return ownPid; }
    ClickVisibility::Target classifyClick(const MouseClickSnapshot &) const override
    {
        return ClickVisibility::Target(hit.load());
    }
    bool confirmExclusion(const QString &appName, const RunningApplication &) override
    {
        asked << appName;
        return confirmAnswer;
    }
};

class FakeClickGeneration : public ClickGeneration {
public:
    std::uint64_t generation = 0;
    std::uint64_t clickVisibilityGeneration() const override { return generation; }
    std::uint64_t bumpClickVisibilityGeneration() override { return ++generation; }
};

class RecordingKeyLight : public KeyLight {
public:
    std::vector<KeyEvent> lit;
    void startFeedback(const KeyEvent &event) override { lit.push_back(event); }
};

class RecordingTrayMenu : public TrayMenu {
public:
    QStringList log;
    void rebuildStatusMenu() override { log << QStringLiteral("statusMenu"); }
    void updateSnoozeMenuState() override { log << QStringLiteral("snoozeMenu"); }
};

} // namespace fingora::testing
