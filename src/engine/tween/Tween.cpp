#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Seconds as given, or 0 with a warning naming `what` when the value makes no sense as a length.
float LengthOrZero(float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0.0f) {
        return seconds;
    }
    Log::Warning(std::string("Tween: ") + what +
                 " must be a finite number of seconds >= 0; using 0");
    return 0.0f;
}

}  // namespace

Tween::Tween(Ref<Object> target, Track track, float duration)
    : m_target(std::move(target)),
      m_track(std::move(track)),
      m_duration(LengthOrZero(duration, "duration")) {}

Tween Tween::ToAlpha(Ref<Object> target, std::function<Color()> getter,
                     std::function<void(const Color&)> setter, float alpha, float duration) {
    if (!getter || !setter) {
        Log::Error("Tween: ToAlpha needs a getter and a setter; this tween changes nothing");
        return Tween(std::move(target),
                     Track(std::in_place_type<TweenTrack<float>>, nullptr, nullptr, alpha),
                     duration);
    }
    auto getAlpha = [getter] { return getter().a; };
    auto setAlpha = [getter = std::move(getter), setter = std::move(setter)](const float& a) {
        setter(getter().WithAlpha(a));
    };
    return To<float>(std::move(target), std::move(getAlpha), std::move(setAlpha), alpha, duration);
}

Tween& Tween::SetEase(Ease ease) & {
    if (!CanConfigure("SetEase")) {
        return *this;
    }
    if (static_cast<int>(ease) < 0 || static_cast<int>(ease) > static_cast<int>(kLastEase)) {
        Log::Warning("Tween: unknown ease " + std::to_string(static_cast<int>(ease)) +
                     "; using the default ease");
        ease = kDefaultEase;
    }
    m_ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) & {
    if (CanConfigure("SetDelay")) {
        m_delay = LengthOrZero(seconds, "delay");
    }
    return *this;
}

Tween& Tween::SetId(std::string id) & {
    if (CanConfigure("SetId")) {
        m_id = std::move(id);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> handler) & {
    if (CanConfigure("OnUpdate")) {
        m_onUpdate = std::move(handler);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> handler) & {
    if (CanConfigure("OnComplete")) {
        m_onComplete = std::move(handler);
    }
    return *this;
}

Tween& Tween::OnKill(std::function<void()> handler) & {
    if (CanConfigure("OnKill")) {
        m_onKill = std::move(handler);
    }
    return *this;
}

void Tween::Begin() {
    std::visit([](auto& track) { track.TakeStart(); }, m_track);
}

void Tween::Step(double playTime) {
    const bool atEnd = playTime >= m_duration;
    const float progress = atEnd ? 1.0f : static_cast<float>(playTime / m_duration);
    const float eased = EvaluateEase(m_ease, progress);
    std::visit([eased, atEnd](const auto& track) { track.Apply(eased, atEnd); }, m_track);
}

}  // namespace engine
