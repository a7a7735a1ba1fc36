#include "model/practice/SeededRNG.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

using namespace fingora;

// The published SplitMix64 sequence from state 0 starts e220a8397b1dcdaf, 6e789e6aa1b965f4,
// 06c45d188009454f, f88bb8a8724c81ec; construction already takes its first step.
TEST(SeededRNG, SplitMix64Vectors)
{
    SeededRNG zero(0);
    EXPECT_EQ(zero.next(), 0x6e789e6aa1b965f4ULL);
    EXPECT_EQ(zero.next(), 0x06c45d188009454fULL);
    EXPECT_EQ(zero.next(), 0xf88bb8a8724c81ecULL);

    SeededRNG fortyTwo(42);
    EXPECT_EQ(fortyTwo.next(), 0x28efe333b266f103ULL);
    EXPECT_EQ(fortyTwo.next(), 0x47526757130f9f52ULL);

    // Negative seeds are reinterpreted bit for bit.
    SeededRNG minusOne(static_cast<std::uint64_t>(std::int64_t {-1}));
    EXPECT_EQ(minusOne.state, 0x9E3779B97F4A7C14ULL);
}

TEST(SeededRNG, CopiesAreIndependentAndContinue)
{
    SeededRNG a(777), b(777);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.next(), b.next());
    SeededRNG copy = a;
    const auto fromA = a.next();
    EXPECT_EQ(copy.next(), fromA);
    EXPECT_EQ(copy.next(), a.next());
}

TEST(SeededRNG, BoundedDraws)
{
    SeededRNG rng(42);
    const std::array<std::uint64_t, 5> bounds = {3, 10, 1000, 7, 2};
    const std::array<std::uint64_t, 5> expected = {0, 2, 344, 0, 1};
    for (std::size_t i = 0; i < bounds.size(); ++i)
        EXPECT_EQ(rng.next(bounds[i]), expected[i]) << bounds[i];

    // A bound of 1 gives 0 and still consumes one step.
    SeededRNG one(9), plain(9);
    EXPECT_EQ(one.next(1), 0u);
    plain.next();
    EXPECT_EQ(one.state, plain.state);

    // A bound just above 2^63 rejects the first draw from seed 0 and takes a second.
    SeededRNG wide(0), twoSteps(0);
    EXPECT_EQ(wide.next((1ULL << 63) + 1), 243808509735772839ULL);
    twoSteps.next();
    twoSteps.next();
    EXPECT_EQ(wide.state, twoSteps.state);

    SeededRNG range(5);
    std::vector<std::int64_t> lengths;
    for (int i = 0; i < 8; ++i)
        lengths.push_back(range.nextInt(2, 4));
    EXPECT_EQ(lengths, (std::vector<std::int64_t> {4, 2, 2, 2, 3, 4, 3, 3}));
}

TEST(SeededRNG, Fractions)
{
    SeededRNG rng(12345);
    EXPECT_DOUBLE_EQ(rng.nextDouble(), 0.46446512467789847);
    EXPECT_DOUBLE_EQ(rng.nextDouble(), 0.8232100026685348);
    SeededRNG scaled(12345);
    EXPECT_DOUBLE_EQ(scaled.nextDouble(10.0, 20.0), 14.6446512467789847);
}

TEST(SeededRNG, Shuffle)
{
    SeededRNG rng(7);
    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 0);
    rng.shuffle(list);
    EXPECT_EQ(list, (std::vector<int> {0, 9, 6, 2, 5, 7, 4, 3, 8, 1}));

    // Zero or one element draws nothing.
    for (std::size_t n : {0u, 1u}) {
        SeededRNG untouched(3);
        std::vector<int> small(n, 1);
        untouched.shuffle(small);
        EXPECT_EQ(untouched.state, SeededRNG(3).state);
    }
}
