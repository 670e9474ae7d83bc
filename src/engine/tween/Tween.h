#pragma once
// Tween: animates one value (float, Vector2, Vector3 or Color) through a getter/setter pair, from
// the value the getter returns when the tween begins playing (not when it is built) to an end
// value, over a duration with an ease (kDefaultEase unless set).
//
// A tween is a move-only value that is configured first and then handed over: to the engine
// (TweenEngine::Play, which returns a TweenHandle) or into a Sequence (Sequence::Insert/Append).
// Setters chain on a temporary:
//
//   engine.Play(Tween::To(this, getAlpha, setAlpha, 0.0f, 0.5f).SetEase(Ease::Linear)
//                   .OnComplete([this] { Hide(); }));
//
// Lifetime contract: the tween is linked to a target object. Once the target reads null, the tween
// dies silently at its next advance: no setter call, no handler, not even OnKill. The getter and
// setter may therefore capture the target freely. A zero-length tween lands on its first update:
// the setter gets the end value and the completion handler runs.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Playable.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

class Tween : public Playable {
public:
    // A tween of `target`'s value towards `end` over `duration` seconds. T is taken from `end`.
    // A negative or non-finite duration is logged and read as 0; a missing setter is logged and
    // the tween then changes nothing (it still completes and runs its handlers).
    template <TweenValue T>
    static Tween To(Ref<Object> target, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(const T&)>> setter, T end,
                    float duration) {
        if (!setter) {
            Log::Error("Tween: To needs a setter; this tween changes nothing");
        }
        return Tween(
            std::move(target),
            Track(std::in_place_type<TweenTrack<T>>, std::move(getter), std::move(setter), end),
            duration);
    }

    // A fade: tweens only the alpha of a colour property towards `alpha`; red, green and blue are
    // read back at every step, so a tween of the colour running beside it keeps its effect.
    static Tween ToAlpha(Ref<Object> target, std::function<Color()> getter,
                         std::function<void(const Color&)> setter, float alpha, float duration);

    Tween(Tween&&) = default;
    Tween& operator=(Tween&&) = default;

    // Configuration, before the tween begins. Each has a form for a named tween and one for a
    // temporary, so that a chain can be handed straight to Play or Insert.
    Tween& SetEase(Ease ease) &;
    Tween& SetDelay(float seconds) &;
    Tween& SetId(std::string id) &;
    // Runs after every advance that moved the value, including the last one.
    Tween& OnUpdate(std::function<void()> handler) &;
    // Runs once, when the end is reached (or jumped to by a kill with completion).
    Tween& OnComplete(std::function<void()> handler) &;
    // Runs once, when the tween ends either way (after OnComplete at the normal end).
    Tween& OnKill(std::function<void()> handler) &;
    Tween&& SetEase(Ease ease) && { return std::move(SetEase(ease)); }
    Tween&& SetDelay(float seconds) && { return std::move(SetDelay(seconds)); }
    Tween&& SetId(std::string id) && { return std::move(SetId(std::move(id))); }
    Tween&& OnUpdate(std::function<void()> h) && { return std::move(OnUpdate(std::move(h))); }
    Tween&& OnComplete(std::function<void()> h) && { return std::move(OnComplete(std::move(h))); }
    Tween&& OnKill(std::function<void()> h) && { return std::move(OnKill(std::move(h))); }

    Ease GetEase() const { return m_ease; }
    double Duration() const override { return m_duration; }

protected:
    bool TargetGone() const override { return m_target.IsNull(); }
    void Begin() override;
    void Step(double playTime) override;

private:
    using Track = std::variant<TweenTrack<float>, TweenTrack<Vector2>, TweenTrack<Vector3>,
                               TweenTrack<Color>>;

    Tween(Ref<Object> target, Track track, float duration);

    Ref<Object> m_target;
    Track m_track;
    float m_duration = 0.0f;
    Ease m_ease = kDefaultEase;
};

}  // namespace engine
