#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

uint64_t ClockSeed() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch();
    const auto ticks =
        static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    // Mixed so that two processes started in the same microsecond still differ in most bits.
    uint64_t z = ticks + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

Random::Random() : m_engine(ClockSeed()) {}

Random::Random(uint64_t seed) : m_engine(seed) {}

void Random::Seed(uint64_t seed) {
    m_engine.seed(seed);
}

uint64_t Random::NextUInt64() {
    return m_engine();
}

uint32_t Random::NextUInt32() {
    return static_cast<uint32_t>(m_engine() >> 32);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The span of any int range fits in 32 bits unsigned. Lemire's multiply-and-reject keeps every
    // value equally likely without a slow modulo on the common path.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    uint64_t product = static_cast<uint64_t>(NextUInt32()) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt32()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    const auto offset = static_cast<int64_t>(product >> 32);
    return static_cast<int>(minInclusive + offset);
}

float Random::Value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes both 0 and 1 reachable.
    constexpr float kScale = 1.0f / 16777215.0f;
    return static_cast<float>(NextUInt64() >> 40) * kScale;
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    // Weighted sum rather than min + (max - min) * t: the difference overflows for wide ranges.
    const float value = minInclusive * (1.0f - t) + maxInclusive * t;
    const float low = std::min(minInclusive, maxInclusive);
    const float high = std::max(minInclusive, maxInclusive);
    if (!(low <= high)) {
        return value;  // a NaN bound: nothing sensible to clamp to
    }
    return std::clamp(value, low, high);
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace engine
