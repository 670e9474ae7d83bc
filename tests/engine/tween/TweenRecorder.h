#pragma once
// TweenRecorder: the tween tests' shared fixture piece. It owns a target object that a test can
// destroy, two animated values, and one ordered list of events that every setter and handler made
// through it appends to, so each test compares a single list against the list it expects.
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenRecorder {
public:
    std::vector<std::string> events;
    float x = 0.0f;
    float y = 0.0f;

    Object* Target() const { return m_target.get(); }
    void DestroyTarget() { m_target.reset(); }

    // A handler that appends `event`.
    std::function<void()> Note(std::string event) {
        return [this, event = std::move(event)] { events.push_back(event); };
    }

    // A linear tween of `value` (x or y) that records every value it writes as "name=value".
    Tween TweenOf(float& value, std::string name, float end, float duration) {
        return Tween::To<float>(
                   Target(), [&value] { return value; },
                   [this, &value, name = std::move(name)](const float& v) {
                       value = v;
                       events.push_back(name + "=" + Format(v));
                   },
                   end, duration)
            .SetEase(Ease::Linear);
    }

    static std::string Format(float v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }

private:
    std::unique_ptr<Object> m_target = std::make_unique<Object>("target");
};

}  // namespace engine
