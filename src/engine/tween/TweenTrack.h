#pragma once
// TweenTrack<T>: the typed half of a Tween — the getter/setter pair of one value, the start value
// read when the tween begins and the end value it lands on. Tween keeps one track in a variant so
// that Tween itself stays a single, non-template type that sequences can hold.
#include <concepts>
#include <functional>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The value types a tween can animate.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color>;

template <TweenValue T>
class TweenTrack {
public:
    TweenTrack(std::function<T()> getter, std::function<void(const T&)> setter, T end)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_start(end), m_end(end) {}

    // Reads the start value; called once, when the tween begins playing. Without a getter the
    // tween starts where it ends.
    void TakeStart() {
        if (m_getter) {
            m_start = m_getter();
        }
    }

    // Writes the value at eased progress `eased` (may leave [0, 1] for overshooting eases). The
    // end is written as given, not recomputed, so a tween lands on its end value bit for bit.
    void Apply(float eased, bool atEnd) const {
        if (!m_setter) {
            return;
        }
        m_setter(atEnd ? m_end : Lerp(m_start, m_end, eased));
    }

private:
    static T Lerp(const T& from, const T& to, float t) {
        if constexpr (std::same_as<T, float>) {
            return from + (to - from) * t;
        } else {
            return T::Lerp(from, to, t);
        }
    }

    std::function<T()> m_getter;
    std::function<void(const T&)> m_setter;
    T m_start;
    T m_end;
};

}  // namespace engine
