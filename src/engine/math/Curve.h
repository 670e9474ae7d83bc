#pragma once
// Curve: a 1D animation curve, the keyframed float function that content uses for easing
// profiles, scale pulses and timings. Evaluated the usual way for animation curves:
//   - between two keys, a cubic Hermite segment from the left key's value and outTangent to the
//     right key's value and inTangent; tangents are slopes (value per unit of time), so they are
//     scaled by the segment's length;
//   - an infinite tangent on either side makes the segment a step holding the left key's value;
//   - before the first key and after the last, the curve holds that key's value;
//   - an empty curve evaluates to 0, a single key to its value everywhere.
// Keys are kept sorted by time, at most one key per time. A plain value type; copy freely.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class Curve {
public:
    Curve() = default;
    // Keys in any order. Keys with a non-finite time, and all but the first of keys sharing a
    // time, are dropped (with a warning) so that evaluation stays well defined.
    explicit Curve(std::vector<Keyframe> keys);

    // Inserts a key in time order and returns its index; returns -1 and leaves the curve as it
    // was when a key already sits at that time or the time is not finite.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }

    const std::vector<Keyframe>& Keys() const { return m_keys; }
    bool Empty() const { return m_keys.empty(); }

    float Evaluate(float time) const;

    // A straight line from (t0, v0) to (t1, v1), flat outside it.
    static Curve Linear(float t0, float v0, float t1, float v1);
    // The same value between t0 and t1 (and everywhere else).
    static Curve Constant(float t0, float t1, float value);
    // From (t0, v0) to (t1, v1) with flat tangents: slow start, slow end.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace engine
