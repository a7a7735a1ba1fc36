#pragma once
// The reproducible generator of practice content (SplitMix64): the same seed always gives the
// same lines, and a new variant comes only from a new seed. Bounded draws use the multiply-high
// method with rejection, so they are uniform. The order of draws is part of every caller's output.

#include <cstddef>
#include <cstdint>
#include <utility>

namespace fingora {

struct SeededRNG {
    std::uint64_t state = 0;

    // The state starts one golden-ratio step past the seed; a seed of 0 is kept as it is.
    explicit SeededRNG(std::uint64_t seed)
        : state(seed + gamma)
    { }

    static constexpr std::uint64_t gamma = 0x9E3779B97F4A7C15ULL;

    std::uint64_t next()
    {
        state += gamma;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in 0..<bound; the bound must be positive.
    std::uint64_t next(std::uint64_t upperBound)
    {
        __extension__ typedef unsigned __int128 U128;
        U128 m = U128(next()) * upperBound;
        auto low = static_cast<std::uint64_t>(m);
        if (low < upperBound) {
            const std::uint64_t threshold = (0 - upperBound) % upperBound;
            while (low < threshold) {
                m = U128(next()) * upperBound;
                low = static_cast<std::uint64_t>(m);
            }
        }
        return static_cast<std::uint64_t>(m >> 64);
    }

    // Uniform in lo...hi (closed); lo must not exceed hi.
    std::int64_t nextInt(std::int64_t lo, std::int64_t hi)
    {
        const auto span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + next(span));
    }

    // A fraction in lo..<hi built from the top 53 bits' worth of one draw; lo must be below hi.
    double nextDouble(double lo = 0.0, double hi = 1.0)
    {
        for (;;) {
            const double u = static_cast<double>(next() & ((1ULL << 53) - 1)) * 0x1.0p-53;
            const double r = lo + (hi - lo) * u;
            if (r < hi)
                return r;
        }
    }

    // An element of a non-empty indexable list.
    template<class List> const auto &pick(const List &list)
    {
        return list[static_cast<std::ptrdiff_t>(next(static_cast<std::uint64_t>(list.size())))];
    }

    // Shuffles in place, front to back; a list of 0 or 1 elements draws nothing.
    template<class List> void shuffle(List &list)
    {
        auto remaining = static_cast<std::uint64_t>(list.size());
        std::uint64_t i = 0;
        while (remaining > 1) {
            const std::uint64_t j = i + next(remaining);
            if (i != j)
                std::swap(
                    list[static_cast<std::ptrdiff_t>(i)], list[static_cast<std::ptrdiff_t>(j)]);
            remaining -= 1;
            i += 1;
        }
    }
};

} // namespace fingora
