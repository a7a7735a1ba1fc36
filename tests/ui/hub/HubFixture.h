#pragma once
// A practice hub on a launched settings state with a virtual clock: the root view hosted
// offscreen, the frame clock under the test's control, and helpers to find and click elements.

#include "model/hub/PracticeHubWindowController.h"
#include "ui/hub/HubBox.h"
#include "ui/hub/PracticeHubView.h"
#include "ui/kit/FrameClock.h"
#include "unit/app/AppStateHarness.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace fingora::testing {

class HubFixture : public ::testing::Test {
protected:
    explicit HubFixture(QMap<QString, QVariant> saved = {})
        : harness(std::move(saved))
    { }

    void SetUp() override
    {
        FrameClock::shared().setTimeSource([this] { return frameTime; });
        state = harness.launched();
        state->rebuildHotkeyMapping();
        controller = std::make_unique<PracticeHubWindowController>(*state, harness.clock, nullptr);
        view = std::make_unique<PracticeHubView>(*state, *controller, harness.clock);
        view->resize(560, 576);
        view->show();
        sync();
    }
    void TearDown() override
    {
        view.reset();
        controller.reset();
        state.reset();
        FrameClock::shared().setTimeSource(nullptr);
    }

    // Lets the views take in what changed.
    void sync()
    {
        QCoreApplication::processEvents();
        view->flush();
        QCoreApplication::processEvents();
    }
    // Runs the frame clock on.
    void frames(double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            frameTime += 1.0 / 60.0;
            FrameClock::shared().advanceFrame();
        }
        QCoreApplication::processEvents();
    }
    template<class W = QWidget> W *find(const QString &name) const
    {
        return view->findChild<W *>(name);
    }
    // Clicks a button by its name; false when there is none.
    bool click(const QString &name)
    {
        auto *b = find<HubBox>(name);
        if (!b)
            return false;
        b->click();
        sync();
        return true;
    }

    AppStateHarness harness;
    std::unique_ptr<AppState> state;
    std::unique_ptr<PracticeHubWindowController> controller;
    std::unique_ptr<PracticeHubView> view;
    double frameTime = 1000;
};

} // namespace fingora::testing
