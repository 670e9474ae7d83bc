#pragma once
// FrameBench: `kinquest --bench`. Plays the real game headless through a fixed road - start-up to
// the main menu, a category, its first scene, every view of the intro, the correct answer, every
// view of its branch, back to the menus - and prints what a player feels:
//   - per-frame time split into update + layout (the world's frame without drawing) and render
//     (the draw pass, run only on frames where something visible changed, as a window would),
//     median and 99th percentile, separately for menu frames and level frames;
//   - wall time from process start to the first frame with the main menu showing (the splash's
//     2 s and the intro's animation are game time, which a headless run does not wait for; the
//     intro's frames are counted as work);
//   - the level load work ("[VendraLog] scene took: " of the loader: bundle open, template load,
//     instantiate);
//   - peak resident memory.
// The figures are printed, never judged: timings are not pass/fail.
#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

class ScriptHost;

class FrameBench {
public:
    struct Sample {
        double updateMs;
        double renderMs;  // 0 on frames that drew nothing
        bool inLevel;
    };
    using Clock = std::chrono::steady_clock;

    // `frame` runs one frame's update + layout, `draw` draws it when something changed (and says
    // whether it drew), `inLevel` tells whether a level is playing.
    FrameBench(ScriptHost& host, std::function<void()> frame, std::function<bool()> draw,
               std::function<bool()> inLevel, Clock::time_point processStart);

    // Plays the road; false (with a line on `err`) when the game did not get where it should.
    bool Run(std::ostream& out, std::ostream& err);

private:
    void Frame();
    void Frames(int count);
    bool WaitFor(const std::function<bool()>& condition, double maxSeconds);
    bool Tap(const std::string& target, std::ostream& err);
    void Print(std::ostream& out) const;

    ScriptHost& m_host;
    std::function<void()> m_frame;
    std::function<bool()> m_draw;
    std::function<bool()> m_inLevel;
    Clock::time_point m_processStart;
    std::vector<Sample> m_samples;
    double m_startToFirstFrameMs = -1.0;
    double m_startToMenuMs = -1.0;
};

}  // namespace app
