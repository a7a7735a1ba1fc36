// Click classification over small accessibility trees: the walk up from the element under the
// click, the editable rules, the fall-back on the focused element when nothing is under the
// click, and the 0.4 s budget counted on the fake's own clock.

#include "model/placement/ClickVisibility.h"
#include "platform/fake/FakeAccessibilityElements.h"

#include <gtest/gtest.h>

using namespace fingora;
using Target = ClickVisibility::Target;

namespace {

constexpr std::int64_t kOwn = 99;
constexpr std::int64_t kApp = 200;

class ClickVisibilityTest : public ::testing::Test {
protected:
    AccessibilityElement add(QString role, const QRectF &frame,
        std::optional<AccessibilityElement> parent = std::nullopt, std::int64_t pid = kApp)
    {
        FakeAccessibilityElements::Node n;
        n.pid = pid;
        n.role = std::move(role);
        n.frame = frame;
        n.parent = parent;
        return ax.add(n);
    }
    Target click(QPointF at, std::optional<std::int32_t> target = kApp)
    {
        return ClickVisibility::target(
            MouseClickSnapshot {at, target}, ax, kOwn, [this] { return ax.clock(); });
    }

    FakeAccessibilityElements ax;
};

} // namespace

TEST_F(ClickVisibilityTest, AClickOnTheProgramsOwnProcessIsTheOverlayWithoutAsking)
{
    ax.hold(true); // any read would wait for ever
    EXPECT_EQ(click(QPointF(10, 10), std::int32_t(kOwn)), Target::overlay);
    ax.hold(false);
}

TEST_F(ClickVisibilityTest, TheWalkClimbsToTheFirstEditableAncestor)
{
    const auto window = add("AXWindow", QRectF(0, 0, 800, 600));
    const auto textView = add("AXTextArea", QRectF(10, 10, 400, 300), window);
    const auto paragraph = add("AXGroup", QRectF(10, 10, 400, 40), textView);
    add("AXStaticText", QRectF(12, 12, 100, 20), paragraph);
    EXPECT_EQ(click(QPointF(20, 20)), Target::editable) << "a label inside a text view";
    EXPECT_EQ(click(QPointF(700, 500)), Target::outside) << "the window itself takes no text";

    // Past eight elements the walk gives up.
    auto deep = add("AXTextField", QRectF(1000, 0, 100, 100));
    for (int i = 0; i < 8; ++i)
        deep = add("AXGroup", QRectF(1000, 0, 100, 100), deep);
    EXPECT_EQ(click(QPointF(1050, 50)), Target::outside);
}

TEST_F(ClickVisibilityTest, TheEditableRulesGoRoleThenFlagThenSettableSelection)
{
    struct Case {
        const char *what;
        QString role;
        std::optional<bool> editable;
        bool selection;
        bool settable;
        Target expected;
    };
    const Case cases[] = {
        {"a listed role, whatever its flag", "AXComboBox", false, false, false, Target::editable},
        {"a web field flagged editable", "AXGroup", true, false, false, Target::editable},
        {"flagged not editable, selection or not", "AXGroup", false, true, true, Target::outside},
        {"a selection with a settable value", "AXGroup", {}, true, true, Target::editable},
        {"a selection with a read-only value", "AXGroup", {}, true, false, Target::outside},
    };
    for (const Case &c : cases) {
        FakeAccessibilityElements fresh;
        FakeAccessibilityElements::Node n;
        n.pid = kApp;
        n.role = c.role;
        n.frame = QRectF(0, 0, 100, 100);
        n.editable = c.editable;
        n.valueSettable = c.settable;
        if (c.selection)
            n.selection = AccessibilityTextRange {2, 0};
        fresh.add(n);
        EXPECT_EQ(ClickVisibility::target(MouseClickSnapshot {QPointF(50, 50), std::int32_t(kApp)},
                      fresh, kOwn, [] { return 0.0; }),
            c.expected)
            << c.what;
    }
}

TEST_F(ClickVisibilityTest, WithNothingUnderTheClickTheFocusedFieldOfTheClickedProcessDecides)
{
    ax.setHitTest([](QPointF) { return std::nullopt; });
    EXPECT_EQ(click(QPointF(50, 50)), Target::unavailable) << "no focus anywhere";
    const auto field = add("AXTextField", QRectF(40, 40, 200, 24));
    ax.setSystemFocused(field);
    EXPECT_EQ(click(QPointF(50, 50)), Target::editable);
    EXPECT_EQ(click(QPointF(500, 50)), Target::outside) << "another area";
    EXPECT_EQ(click(QPointF(50, 50), 300), Target::outside) << "another process was clicked";
    EXPECT_EQ(click(QPointF(50, 50), std::nullopt), Target::editable) << "no process named";
    ax.setSystemFocused(add("AXTextField", QRectF(40, 40, 200, 24), std::nullopt, kOwn));
    EXPECT_EQ(click(QPointF(50, 50)), Target::unavailable) << "the focus is the program's own";
}

TEST_F(ClickVisibilityTest, TheBudgetOfFourTenthsOfASecondIsCheckedBeforeEachElement)
{
    // Each read costs 0.05 s: the hit test once, then per element not taking text its
    // process, role, flag and parent (0.2 s).
    const auto field = add("AXTextField", QRectF(0, 0, 100, 100));
    const auto group = [&](const AccessibilityElement &parent) {
        FakeAccessibilityElements::Node n;
        n.pid = kApp;
        n.role = "AXGroup";
        n.frame = QRectF(0, 0, 100, 100);
        n.editable = false;
        n.parent = parent;
        return ax.add(n);
    };
    const auto inner = group(field);
    ax.setSecondsPerRead(0.05);
    EXPECT_EQ(click(QPointF(50, 50)), Target::editable) << "the field is checked at 0.25 s";
    group(inner);
    EXPECT_EQ(click(QPointF(50, 50)), Target::outside) << "it would be checked at 0.45 s";

    // A hit test that takes the whole budget: the element is not even examined.
    ax.setSecondsPerRead(0.4);
    ax.clearReads();
    EXPECT_EQ(click(QPointF(50, 50)), Target::outside);
    EXPECT_EQ(ax.reads(), QStringList {"hitTest"});
}
