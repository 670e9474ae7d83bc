#pragma once
// SpriteResidency: which sprites hold a texture of one Renderer, and the rule that gives back the
// pixels of those not drawn for a while. Owned by the Renderer; Sprite reports to it (Track when
// it makes a texture, the frame stamp on every draw), the renderer sweeps at the end of each frame.
//
// Eviction rule: a sprite is released when it has not been drawn (or prewarmed) for BOTH
// kIdleFrames frames of this renderer AND kIdleSeconds of real time. Both, because either alone
// misfires: a headless run draws hundreds of frames a second (frames alone would drop the menus'
// art while a shot is being set up), and a window that draws nothing while the screen stands
// still counts no frames (time alone would drop what is on screen). Released art is rasterised
// again, off the frame, when it is next drawn.
//
// The limits keep the art of the view on screen and of the one just left (a player stepping back,
// a panel closed and opened again) and give back the rest a few seconds after it left the screen:
// the menus' art early in a level, a level's earlier views, the splash and the intro once the
// menus show. Why these limits, and what they save, is in docs/performance.md.
//
// Memory budget: when the pictures held come to more than the budget (kBudgetBytes: about what
// one view of a level and its cross-fade show at 1920 x 1080), the least recently drawn of those
// idle by much shorter limits (kBudgetIdleFrames AND kBudgetIdleSeconds, so nothing on screen and
// nothing under a passing fade) are given back first, until the rest fits. A level covering the
// menus, or a view replacing the last, so frees the art no longer shown within half a second,
// without waiting out the long limits.
//
// Real time comes from a clock the tests replace; it is read once a frame, in BeginFrame.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Renderer;
class Sprite;

class SpriteResidency {
public:
    static constexpr uint64_t kIdleFrames = 180;
    static constexpr double kIdleSeconds = 3.0;
    static constexpr size_t kBudgetBytes = size_t{32} << 20;
    static constexpr uint64_t kBudgetIdleFrames = 30;
    static constexpr double kBudgetIdleSeconds = 0.5;

    // Seconds on some steady clock; only differences matter.
    using Clock = std::function<double()>;

    SpriteResidency();

    // Replaces the real-time clock (tests advance a fake one).
    void SetClock(Clock clock);
    // Changes the idle limits (tests; a memory-starved platform).
    void SetIdleLimits(uint64_t frames, double seconds);
    // Changes the memory budget and the short limits that apply over it.
    void SetBudget(size_t bytes, uint64_t idleFrames, double idleSeconds);

    // A new frame: counts it and reads the clock once. Called by Renderer::BeginFrame.
    void BeginFrame();
    uint64_t Frame() const { return m_frame; }
    double Now() const { return m_now; }

    // `sprite` has just made a texture of this renderer; it is swept from now on. Tracking twice
    // keeps one entry.
    void Track(Sprite& sprite);
    // Releases every tracked sprite that is idle by both limits, then, over the budget, those
    // idle by the short limits, least recently drawn first, until the rest fits; forgets sprites
    // that are gone or no longer hold a texture of `renderer`. Returns how many were released.
    int Sweep(const Renderer& renderer);

    // Sprites tracked now (some may have been released by other means since).
    size_t TrackedCount() const { return m_sprites.size(); }
    // Bytes of texture pixels the tracked sprites hold on `renderer` (4 a pixel).
    size_t ResidentBytes(const Renderer& renderer) const;

private:
    Clock m_clock;
    bool IsIdle(const Sprite& sprite, uint64_t frames, double seconds) const;
    int ReleaseOverBudget(const Renderer& renderer);

    uint64_t m_idleFrames = kIdleFrames;
    double m_idleSeconds = kIdleSeconds;
    size_t m_budgetBytes = kBudgetBytes;
    uint64_t m_budgetIdleFrames = kBudgetIdleFrames;
    double m_budgetIdleSeconds = kBudgetIdleSeconds;
    uint64_t m_frame = 0;
    double m_now = 0.0;
    std::vector<Ref<Sprite>> m_sprites;
};

}  // namespace engine
