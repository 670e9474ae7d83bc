#pragma once
// FrameBench: `kinquest --bench`. Plays the real game headless through a fixed road - start-up to
// the main menu, a category, its first scene, every view of the intro, the correct answer, every
// view of its branch, back to the menus, then the same scene entered and left a few more times for
// the level load figures - and prints what a player feels:
//   - per-frame time split into update + layout (the world's frame without drawing) and render
//     (the draw pass, run inside the frame's render stage on frames where something visible
//     changed, exactly where a window draws), median and 99th percentile, separately for menu
//     frames and level frames (the extra level loads are not sampled);
//   - the start-up figure (StartupBreakdown): launch to the first main-menu frame without the
//     splash's fixed fade and the intro's animation, with its parts, and beside it the plain wall
//     time from launch with those frames drawn back to back;
//   - level loads: the loader's own "[VendraLog] scene took: " lines, and the wall time from the
//     frame that requests a level to the end of the update in which it is created (bundle open,
//     template load, instantiate; the loader's 0.1 s polls pass as frames drawn back to back),
//     min / median / max;
//   - peak resident memory.
// Frames are drawn back to back, except that a frame after which pictures are still being
// rasterised waits out its slot (see Probes::picturesPending); the wait is not part of the frame's
// time, but the start-up's wait for the main menu's pictures counts it, since a player waits it.
// The figures are printed, never judged: timings are not pass/fail.
#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "app/StartupBreakdown.h"

namespace app {

class ScriptHost;

class FrameBench {
public:
    using Clock = std::chrono::steady_clock;
    struct Sample {
        double updateMs;
        double renderMs;  // 0 on frames that drew nothing
        bool inLevel;
    };
    // What the bench asks of the running game.
    struct Probes {
        // Runs one frame; returns the milliseconds its draw pass took, or a negative number when
        // it drew nothing.
        std::function<double()> frame;
        std::function<bool()> inLevel;
        std::function<StartupPhase()> startupPhase;
        // A level has been requested and is not created yet.
        std::function<bool()> levelLoading;
        // The log lines written so far.
        std::function<std::vector<std::string>()> logLines;
        // Pictures are still being rasterised. A frame after which they are sleeps out the rest
        // of its 1/60 s slot, as a window's frame loop does: the raster workers run at the lowest
        // priority, in the time the frames leave free, so frames drawn back to back would starve
        // them on a core they share. Null: never.
        std::function<bool()> picturesPending;
    };
    // A step of the start-up before the first frame and the moment it ended.
    using Step = std::pair<std::string, Clock::time_point>;

    // `launch` is the moment the process was started; `steps` the start-up steps in order.
    FrameBench(ScriptHost& host, Probes probes, Clock::time_point launch, std::vector<Step> steps);

    // Plays the road; false (with a line on `err`) when the game did not get where it should.
    bool Run(std::ostream& out, std::ostream& err);

    // The seconds of every "[VendraLog] scene took: X seconds." line among `lines`.
    static std::vector<double> SceneTookSeconds(const std::vector<std::string>& lines);

private:
    void Frame();
    void Frames(int count);
    bool WaitFor(const std::function<bool()>& condition, double maxSeconds);
    bool Tap(const std::string& target, std::ostream& err);
    bool EnterAndLeaveLevel(std::ostream& err);
    void Print(std::ostream& out) const;

    ScriptHost& m_host;
    Probes m_probes;
    Clock::time_point m_launch;
    std::vector<Step> m_steps;
    StartupBreakdown m_startup;
    bool m_sampling = true;
    std::vector<Sample> m_samples;
    double m_startToMenuMs = -1.0;
    // The level load being timed: from the start of the frame that requested it.
    bool m_loading = false;
    Clock::time_point m_loadStart;
    double m_loadWaitedMs = 0.0;
    std::vector<double> m_levelLoadMs;
};

}  // namespace app
