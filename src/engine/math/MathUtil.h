#pragma once
// MathUtil: the scalar helpers that game code reaches for every frame (clamping, interpolation,
// rounding, angle differences). Their edge behaviour follows what game programmers expect from the
// common engine helpers of the same names, which is not always what <cmath> does:
//   - RoundToInt rounds halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2);
//   - Sign(0) is 1, not 0;
//   - Lerp clamps t to [0, 1], LerpUnclamped does not;
//   - InverseLerp of an empty range (a == b) is 0.
// Pure functions, no state: safe from any thread.
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

struct MathUtil {
    static constexpr float kPi = 3.14159265358979323846f;
    static constexpr float kDeg2Rad = kPi / 180.0f;
    static constexpr float kRad2Deg = 180.0f / kPi;

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

    // Where `value` lies between a and b, as a fraction clamped to [0, 1].
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    // True when a and b differ by less than a relative millionth (or by a few denormals near
    // zero), so that values produced by slightly different float paths still compare equal.
    static bool Approximately(float a, float b) {
        const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                         std::numeric_limits<float>::denorm_min() * 8.0f);
        return std::fabs(b - a) < tolerance;
    }

    static constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

    // Steps from current towards target by at most maxDelta, landing exactly on target.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) {
            return target;
        }
        return current + Sign(target - current) * maxDelta;
    }

    // Wraps t into [0, length): 370 degrees repeat to 10, -10 to 350.
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }

    // The shortest signed turn from `current` to `target`, in degrees within (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) {
            delta -= 360.0f;
        }
        return delta;
    }

    // Rounds to the nearest integer, halves to even. NaN gives 0 and values beyond the int range
    // saturate, so a bad input never reaches an undefined float-to-int conversion.
    static int RoundToInt(float value) {
        if (std::isnan(value)) {
            return 0;
        }
        const double x = value;  // every float and its halves are exact in double
        const double below = std::floor(x);
        const double fraction = x - below;
        double rounded = below;
        if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) {
            rounded = below + 1.0;
        }
        if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) {
            return std::numeric_limits<int>::min();
        }
        if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) {
            return std::numeric_limits<int>::max();
        }
        return static_cast<int>(rounded);
    }

    // Critically damped spring towards target that never overshoots it. `velocity` is the
    // caller's state, kept between frames; smoothTime is roughly the time to reach the target.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float deltaTime,
                            float maxSpeed = std::numeric_limits<float>::infinity()) {
        smoothTime = std::max(0.0001f, smoothTime);
        if (deltaTime <= 0.0f) {
            return current;
        }
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float maxChange = maxSpeed * smoothTime;
        const float change = Clamp(current - target, -maxChange, maxChange);
        const float limitedTarget = current - change;
        const float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * decay;
        float output = limitedTarget + (change + temp) * decay;
        if ((target - current > 0.0f) == (output > target)) {
            output = target;
            velocity = 0.0f;
        }
        return output;
    }
};

}  // namespace engine
