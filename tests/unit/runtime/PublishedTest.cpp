#include "runtime/Published.h"
#include "runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

using namespace fingora;

TEST(Published, SubscriberSeesNewValueWhilePropertyStillHoldsOld)
{
    Published<int> p(1);
    std::vector<std::pair<int, int>> seen; // (delivered, read inside callback)
    auto sub = p.subscribe([&](const int &v) { seen.emplace_back(v, p.get()); });
    p = 2;
    p = 3;
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 1}, {3, 2}}));
    EXPECT_EQ(p.get(), 3);
}

TEST(Published, EqualAssignmentStillSignalsAndOwnerStreamFiresFirst)
{
    Signal<> willChange;
    Published<QString> p(QStringLiteral("a"), &willChange);
    std::vector<QString> order;
    auto s1 = willChange.connect([&] { order.push_back(QStringLiteral("owner")); });
    auto s2 = p.subscribe([&](const QString &v) { order.push_back(v); });
    p = QStringLiteral("a");
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("owner"), QStringLiteral("a")}));
}

TEST(Published, OwnerReactionRunsAfterStoreWithThePreviousValue)
{
    Published<int> p(1);
    std::vector<std::pair<int, int>> seen; // (old value passed, value read in the reaction)
    std::vector<int> order;
    auto sub = p.subscribe([&](const int &v) { order.push_back(v); });
    p.setDidSet([&](const int &old) {
        order.push_back(-1);
        seen.emplace_back(old, p.get());
    });
    p = 2;
    p = 2;
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    EXPECT_EQ(order, (std::vector<int>{2, -1, 2, -1}));

    // Watchers after the store come after the owner's reaction, with the previous value.
    order.clear();
    std::vector<int> olds;
    {
        auto watch = p.subscribeDidSet([&](const int &old) {
            order.push_back(-2);
            olds.push_back(old);
            EXPECT_EQ(p.get(), 3);
        });
        p = 3;
    }
    p = 3;
    EXPECT_EQ(olds, std::vector<int>{2});
    EXPECT_EQ(order, (std::vector<int>{3, -1, -2, 3, -1}));
}

namespace {
// A value that counts its copies.
struct Tally {
    int n = 0;
    int *copies = nullptr;
    Tally(int n, int *copies)
        : n(n)
        , copies(copies)
    { }
    Tally(const Tally &o)
        : n(o.n)
        , copies(o.copies)
    {
        ++*copies;
    }
    Tally &operator=(const Tally &o)
    {
        n = o.n;
        copies = o.copies;
        ++*copies;
        return *this;
    }
    Tally(Tally &&) noexcept = default;
    Tally &operator=(Tally &&) noexcept = default;
};
} // namespace

TEST(Published, ModifyChangesInPlaceUnlessThePropertyItselfIsWatched)
{
    // Every watcher sees what an assignment shows it; only with none of the property's own is
    // the value spared its copy.
    enum class Watch { ownerOnly, subscriber, ownerReaction, didSetWatcher };
    for (const Watch watch :
        {Watch::ownerOnly, Watch::subscriber, Watch::ownerReaction, Watch::didSetWatcher}) {
        SCOPED_TRACE(int(watch));
        int copies = 0;
        Signal<> willChange;
        Published<Tally> p(Tally(1, &copies), &willChange);
        std::vector<std::pair<std::string, int>> seen; // (who, value delivered or read)
        auto owner = willChange.connect([&] { seen.emplace_back("owner reads", p.get().n); });
        Subscription sub;
        if (watch == Watch::subscriber)
            sub = p.subscribe([&](const Tally &next) {
                seen.emplace_back("new", next.n);
                seen.emplace_back("stored", p.get().n);
            });
        if (watch == Watch::ownerReaction)
            p.setDidSet([&](const Tally &old) { seen.emplace_back("old", old.n); });
        if (watch == Watch::didSetWatcher)
            sub = p.subscribeDidSet([&](const Tally &old) { seen.emplace_back("old", old.n); });
        copies = 0;
        p.modify([](Tally &t) { t.n += 1; });
        EXPECT_EQ(p.get().n, 2);
        std::vector<std::pair<std::string, int>> expected {{"owner reads", 1}};
        if (watch == Watch::subscriber)
            expected.insert(expected.end(), {{"new", 2}, {"stored", 1}});
        if (watch == Watch::ownerReaction || watch == Watch::didSetWatcher)
            expected.emplace_back("old", 1);
        EXPECT_EQ(seen, expected);
        if (watch == Watch::ownerOnly)
            EXPECT_EQ(copies, 0);
        else
            EXPECT_GT(copies, 0) << "the old value stays readable beside the new one";
    }
}

TEST(Published, InitialValueSignalsNothingAndSubscriptionEndsWithItsToken)
{
    Published<int> p(5);
    int calls = 0;
    {
        auto sub = p.subscribe([&](const int &) { ++calls; });
        p = 6;
    }
    p = 7;
    EXPECT_EQ(calls, 1);
}

TEST(Published, ObserverMayCancelAnotherObserverDuringDelivery)
{
    Published<int> p(0);
    Subscription second;
    int firstCalls = 0, secondCalls = 0;
    auto first = p.subscribe([&](const int &) {
        ++firstCalls;
        second.cancel();
    });
    second = p.subscribe([&](const int &) { ++secondCalls; });
    p = 1;
    p = 2;
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(secondCalls, 0);
}

TEST(Stream, PublisherShapes)
{
    struct Case {
        const char *name;
        std::function<Stream<int>(const Published<int> &)> shape;
        std::vector<int> assignments;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"publisher starts with the current value", [](auto &p) { return p.publisher(); }, {1, 1},
         {0, 1, 1}},
        {"changes skip the current value", [](auto &p) { return p.changes(); }, {1, 1}, {1, 1}},
        {"dropFirst ignores the installed value",
         [](auto &p) { return p.publisher().dropFirst(); }, {4, 5}, {4, 5}},
        {"removeDuplicates drops repeats",
         [](auto &p) { return p.publisher().removeDuplicates(); }, {0, 1, 1, 2, 1}, {0, 1, 2, 1}},
        {"removeDuplicates then dropFirst",
         [](auto &p) { return p.publisher().removeDuplicates().dropFirst(); }, {0, 0, 3, 3},
         {3}},
        {"map and filter",
         [](auto &p) { return p.changes().map([](int v) { return v * 10; }).filter([](int v) { return v > 10; }); },
         {1, 2, 3}, {20, 30}},
    };
    for (const auto &c : cases) {
        Published<int> p(0);
        std::vector<int> got;
        auto sub = c.shape(p).sink([&](const int &v) { got.push_back(v); });
        for (int a : c.assignments)
            p = a;
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST(Stream, CombineLatestWaitsForEveryInputThenFollowsEach)
{
    Published<int> a(1);
    Published<QString> b(QStringLiteral("x"));
    std::vector<std::tuple<int, QString>> got;
    auto sub = combineLatest(a.changes(), b.changes()).sink([&](const auto &t) { got.push_back(t); });
    a = 2; // b has not emitted yet
    b = QStringLiteral("y");
    a = 3;
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], std::make_tuple(2, QStringLiteral("y")));
    EXPECT_EQ(got[1], std::make_tuple(3, QStringLiteral("y")));
}

TEST(Stream, DebounceDeliversLastValueAfterQuietPeriod)
{
    VirtualScheduler clock;
    Published<int> p(0);
    std::vector<std::pair<int, double>> got;
    auto sub = p.changes().debounce(clock, 0.3).sink([&](const int &v) {
        got.emplace_back(v, clock.uptime());
    });
    p = 1;
    clock.advance(0.2);
    p = 2;
    clock.advance(0.29);
    EXPECT_TRUE(got.empty());
    clock.advance(0.01);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, 2);
    EXPECT_NEAR(got[0].second, 0.5, 1e-9);
}

TEST(Stream, CancelledDebounceNeverDelivers)
{
    VirtualScheduler clock;
    Published<int> p(0);
    int calls = 0;
    auto sub = p.changes().debounce(clock, 0.3).sink([&](const int &) { ++calls; });
    p = 1;
    sub.cancel();
    clock.advance(1);
    EXPECT_EQ(calls, 0);
}
