#pragma once
// Random: the game's seedable source of random numbers (shuffles, picks, jitter of effects).
// Game code uses Random::Shared(); tests and scripted runs call Random::Shared().Seed(n) first so
// that a run replays exactly.
//
// The generator is std::mt19937_64, whose output the C++ standard fixes bit for bit, and the
// mapping to ranges is our own code rather than the <random> distributions (those differ between
// standard libraries). So one seed gives the same numbers with every compiler and library.
//
// Not thread-safe: the shared instance belongs to the main thread; a worker makes its own.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // Seeds from the clock.
    Random();
    explicit Random(uint64_t seed);

    // Restarts the sequence: after Seed(n) the numbers are those of a fresh Random(n).
    void Seed(uint64_t seed);

    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty
    // (maxExclusive <= minInclusive). Unbiased over the whole int range.
    int Range(int minInclusive, int maxExclusive);

    // A uniform float in [minInclusive, maxInclusive], both ends included. With the bounds the
    // wrong way round the result still lies between them.
    float Range(float minInclusive, float maxInclusive);

    // A uniform float in [0, 1], both ends included.
    float Value();

    uint64_t NextUInt64();
    uint32_t NextUInt32();

    // The process-wide instance, seeded from the clock at first use.
    static Random& Shared();

private:
    std::mt19937_64 m_engine;
};

}  // namespace engine
