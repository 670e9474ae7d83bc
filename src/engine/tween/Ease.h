#pragma once
// Ease: the standard easing curves a tween maps its progress through, and EvaluateEase, the pure
// function that applies one. Tweens call it once per update; tests call it directly.
//
// Every curve maps 0 to exactly 0 and 1 to exactly 1, so a tween starts on its start value and
// lands on its end value whatever its ease. Back and Elastic overshoot in between (below 0 or above
// 1).
namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The last enumerator, for code that walks every curve.
constexpr Ease kLastEase = Ease::InOutBounce;

// The game's default ease: every tween that sets no ease of its own eases out quadratically (fast
// start, gentle landing), which suits the fades, slides and pops of the menus and views.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress `t`. `t` is clamped to [0, 1] (NaN reads as 0), so a rounding
// error in a caller's clock never throws a value past its end. An unknown enumerator eases
// linearly.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
