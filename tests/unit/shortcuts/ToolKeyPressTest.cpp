// Tool focus's key press waits for the application to come forward, and sends nothing when it
// does not.

#include "model/shortcuts/ToolKeyPress.h"
#include "platform/fake/FakeWindowList.h"
#include "platform/ports/ApplicationKeyPress.h"
#include "runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <memory>

using namespace fingora;

namespace {

// Records the desktop steps; activating a window makes it active after `answerAfter` seconds
// (never when negative).
class RecordingKeyPress : public ApplicationKeyPress {
public:
    RecordingKeyPress(FakeWindowList &windows, VirtualScheduler &clock)
        : m_windows(windows)
        , m_clock(clock)
    { }
    void activate(std::uint32_t id) override
    {
        activated.push_back(id);
        if (answerAfter < 0)
            return;
        m_answers.push_back(
            std::make_unique<WorkItem>(m_clock, [this, id] { m_windows.setActive(id); }));
        m_answers.back()->schedule(answerAfter);
    }
    bool press(const QString &keyName) override
    {
        pressed << keyName;
        pressedWhileActive.push_back(m_windows.activeWindow());
        return keyKnown;
    }

    double answerAfter = 0.1;
    bool keyKnown = true;
    std::vector<std::uint32_t> activated;
    QStringList pressed;
    std::vector<std::optional<std::uint32_t>> pressedWhileActive;

private:
    FakeWindowList &m_windows;
    VirtualScheduler &m_clock;
    std::vector<std::unique_ptr<WorkItem>> m_answers;
};

} // namespace

TEST(ToolKeyPress, PressesOnlyOnceTheApplicationIsActive)
{
    struct Case {
        const char *what;
        double answerAfter; // negative: the window manager never activates it
        bool alreadyActive;
        std::int64_t pid;
        bool keyKnown;
        bool expectActivation;
        bool expectSent;
    };
    const Case cases[] = {
        {"activated at once", 0.0, false, 42, true, true, true},
        {"activated just inside the wait", 0.45, false, 42, true, true, true},
        {"never activated: nothing is sent", -1, false, 42, true, true, false},
        {"activated too late: nothing is sent", 0.8, false, 42, true, true, false},
        {"already in front: no activation asked", -1, true, 42, true, false, true},
        {"no window of the process", 0.0, false, 77, true, false, false},
        {"a key the layout lacks", 0.0, false, 42, false, true, false},
    };
    for (const Case &c : cases) {
        VirtualScheduler clock;
        FakeWindowList windows;
        windows.addFront({ListedWindow {5, 42, QRectF(0, 0, 800, 600)}});
        windows.addFront({ListedWindow {9, 13, QRectF(100, 100, 400, 300)}});
        windows.setActive(c.alreadyActive ? 5u : 9u);
        RecordingKeyPress keys(windows, clock);
        keys.answerAfter = c.answerAfter;
        keys.keyKnown = c.keyKnown;
        ToolKeyPress press(windows, keys, clock);

        std::optional<bool> sent;
        press.activateAndPress(c.pid, QStringLiteral("V"), [&](bool s) { sent = s; });
        clock.advance(2.0);

        ASSERT_TRUE(sent.has_value()) << c.what;
        EXPECT_EQ(*sent, c.expectSent) << c.what;
        EXPECT_EQ(keys.activated, c.expectActivation ? std::vector<std::uint32_t> {5}
                                                      : std::vector<std::uint32_t> {})
            << c.what;
        for (const auto &active : keys.pressedWhileActive)
            EXPECT_EQ(active, std::optional<std::uint32_t>(5)) << c.what << ": key sent elsewhere";
        if (c.expectSent) {
            EXPECT_EQ(keys.pressed, QStringList {"V"}) << c.what;
        } else if (c.keyKnown) {
            EXPECT_TRUE(keys.pressed.isEmpty()) << c.what;
        }
        EXPECT_EQ(press.waiting(), 0) << c.what;
    }
}

TEST(ToolKeyPress, RequestsWaitEachOnTheirOwn)
{
    VirtualScheduler clock;
    FakeWindowList windows;
    windows.addFront({ListedWindow {5, 42, QRectF(0, 0, 800, 600)}});
    windows.addFront({ListedWindow {9, 13, QRectF(100, 100, 400, 300)}});
    windows.setActive(9u);
    RecordingKeyPress keys(windows, clock);
    keys.answerAfter = 0.2;
    ToolKeyPress press(windows, keys, clock);

    press.activateAndPress(42, QStringLiteral("V"));
    clock.advance(0.1);
    press.activateAndPress(42, QStringLiteral("B"));
    EXPECT_EQ(press.waiting(), 2);
    clock.advance(1.0);
    EXPECT_EQ(keys.pressed, (QStringList {"V", "B"}));
    EXPECT_EQ(press.waiting(), 0);

    // A request still waiting when the owner goes away sends nothing later.
    windows.setActive(9u);
    keys.answerAfter = 0.3;
    {
        ToolKeyPress gone(windows, keys, clock);
        gone.activateAndPress(42, QStringLiteral("P"));
    }
    clock.advance(1.0);
    EXPECT_EQ(keys.pressed, (QStringList {"V", "B"}));
}
