#include "model/app/VersionComparator.h"

#include <gtest/gtest.h>

using namespace fingora;
using Order = VersionComparator::Order;

namespace {

struct Case {
    const char *first;
    const char *second;
    Order expected;
};

const Case cases[] = {
    {"100", "101", Order::ascending},
    {"100", "100", Order::same},
    {"100", "99", Order::descending},
    {"1.9", "1.10", Order::ascending}, // by value, not as text
    {"1.2.3", "1.2.10", Order::ascending},
    {"1.0", "1.0.0", Order::same},
    {"1.0", "1.0.1", Order::ascending},
    {"2", "1.99.99", Order::descending},
    {"1.0b1", "1.0", Order::ascending}, // a pre-release comes before its release
    {"1.0b2", "1.0b10", Order::ascending},
    {"1.0a1", "1.0b1", Order::ascending},
    {"1.0rc1", "1.0.1", Order::ascending},
    {"1.0.0b1", "1.0", Order::ascending},
    {"007", "7", Order::same},
    {"99999999999999999999", "100000000000000000000", Order::ascending}, // beyond 64 bits
    {"1-2", "1.2", Order::same},
    {"", "1", Order::ascending},
    {"", "", Order::same},
    {"dev", "1", Order::ascending},
    {"14.2.1", "14.2.1", Order::same},
    {"14.3", "14.2.1", Order::descending},
};

Order reversed(Order o)
{
    return o == Order::ascending ? Order::descending
        : o == Order::descending ? Order::ascending
                                 : Order::same;
}

} // namespace

TEST(VersionComparator, OrdersReleasesAsFeedsNumberThem)
{
    for (const Case &c : cases) {
        const QString a = QString::fromUtf8(c.first);
        const QString b = QString::fromUtf8(c.second);
        EXPECT_EQ(VersionComparator::compareVersion(a, b), c.expected)
            << c.first << " vs " << c.second;
        // The answer is antisymmetric.
        EXPECT_EQ(VersionComparator::compareVersion(b, a), reversed(c.expected))
            << c.second << " vs " << c.first;
    }
}
