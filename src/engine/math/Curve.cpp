#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

float EvaluateSegment(const Keyframe& left, const Keyframe& right, float time) {
    if (std::isinf(left.outTangent) || std::isinf(right.inTangent)) {
        return left.value;
    }
    const float length = right.time - left.time;
    const float s = (time - left.time) / length;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * left.value + h10 * left.outTangent * length + h01 * right.value +
           h11 * right.inTangent * length;
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys) {
    const size_t given = keys.size();
    std::erase_if(keys, [](const Keyframe& key) { return !std::isfinite(key.time); });
    std::stable_sort(keys.begin(), keys.end(), EarlierThan);
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
    if (keys.size() != given) {
        Log::Warning("Curve: dropped " + std::to_string(given - keys.size()) +
                     " key(s) with a repeated or non-finite time");
    }
    m_keys = std::move(keys);
}

int Curve::AddKey(Keyframe key) {
    if (!std::isfinite(key.time)) {
        return -1;
    }
    auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key, EarlierThan);
    if (at != m_keys.end() && at->time == key.time) {
        return -1;
    }
    at = m_keys.insert(at, key);
    return static_cast<int>(at - m_keys.begin());
}

float Curve::Evaluate(float time) const {
    if (m_keys.empty()) {
        return 0.0f;
    }
    if (std::isnan(time) || time <= m_keys.front().time) {
        return m_keys.front().value;
    }
    if (time >= m_keys.back().time) {
        return m_keys.back().value;
    }
    // The first key strictly after `time` exists and is not the first key, so the segment
    // [right - 1, right] holds `time` and has a positive length.
    const auto right = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    return EvaluateSegment(*(right - 1), *right, time);
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) {
        return Curve({Keyframe{t0, v1, 0.0f, 0.0f}});
    }
    const float slope = (v1 - v0) / (t1 - t0);
    return Curve({Keyframe{t0, v0, 0.0f, slope}, Keyframe{t1, v1, slope, 0.0f}});
}

Curve Curve::Constant(float t0, float t1, float value) {
    if (t0 == t1) {
        return Curve({Keyframe{t0, value, 0.0f, 0.0f}});
    }
    return Curve({Keyframe{t0, value, 0.0f, 0.0f}, Keyframe{t1, value, 0.0f, 0.0f}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) {
        return Curve({Keyframe{t0, v1, 0.0f, 0.0f}});
    }
    return Curve({Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}});
}

}  // namespace engine
