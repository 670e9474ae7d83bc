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
// The figures. Measured with `kinquest --bench` (a trace of the resident bytes every 25 frames):
// sprite textures reach ~55 MB once the menus, a category and a level have been seen - full-screen
// backdrops are 8 MB each - and a level covers the menus' art for its whole length. A view of a
// level is read for 5-30 s, and the menus come back after a level of a few minutes. 20 s and 600
// frames (10 s at 60 fps) give back the menus' art early in a level and a left category's art
// soon after, while a picture off screen for a moment (a panel closed and opened again, a view's
// art between two views) is never dropped. The bench's whole road takes ~25 s of wall time, so
// it sees only the first releases, at its end.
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
    static constexpr uint64_t kIdleFrames = 600;
    static constexpr double kIdleSeconds = 20.0;

    // Seconds on some steady clock; only differences matter.
    using Clock = std::function<double()>;

    SpriteResidency();

    // Replaces the real-time clock (tests advance a fake one).
    void SetClock(Clock clock);
    // Changes the idle limits (tests; a memory-starved platform).
    void SetIdleLimits(uint64_t frames, double seconds);

    // A new frame: counts it and reads the clock once. Called by Renderer::BeginFrame.
    void BeginFrame();
    uint64_t Frame() const { return m_frame; }
    double Now() const { return m_now; }

    // `sprite` has just made a texture of this renderer; it is swept from now on. Tracking twice
    // keeps one entry.
    void Track(Sprite& sprite);
    // Releases every tracked sprite that is idle by both limits and forgets sprites that are gone
    // or no longer hold a texture of `renderer`. Returns how many were released.
    int Sweep(const Renderer& renderer);

    // Sprites tracked now (some may have been released by other means since).
    size_t TrackedCount() const { return m_sprites.size(); }
    // Bytes of texture pixels the tracked sprites hold on `renderer` (4 a pixel).
    size_t ResidentBytes(const Renderer& renderer) const;

private:
    Clock m_clock;
    uint64_t m_idleFrames = kIdleFrames;
    double m_idleSeconds = kIdleSeconds;
    uint64_t m_frame = 0;
    double m_now = 0.0;
    std::vector<Ref<Sprite>> m_sprites;
};

}  // namespace engine
