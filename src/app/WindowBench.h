#pragma once
// WindowBench: `kinquest --window-bench`. Plays a short road in a real window at the window's own
// pace (a frame every 1/60 s at most, as the game's window loop) and prints what the frames cost
// the machine rather than how long a draw takes:
//   - while a scene plays (the views of the intro, animations and reveals running): CPU time of
//     the whole process (every thread) per presented frame, and the share of one core;
//   - on a finished view (its animation and reveal done, nothing moving) for a few seconds:
//     frames presented, frames redrawn whole, and the share of a core;
//   - peak resident memory.
// `scripts/bench` runs it under Xvfb. The figures are printed, never judged.
#include <cstdint>
#include <functional>
#include <iosfwd>

namespace app {

class ScriptHost;

class WindowBench {
public:
    struct Probes {
        // Runs one window frame (input, update, layout, draw and present) of `delta` seconds.
        std::function<void(float delta)> frame;
        // Frames shown in the window so far, and how many of them were redrawn whole.
        std::function<uint64_t()> presented;
        std::function<uint64_t()> fullRedraws;
    };
    WindowBench(ScriptHost& host, Probes probes);

    // Plays the road; false (with a line on `err`) when the game did not get where it should.
    bool Run(std::ostream& out, std::ostream& err);

private:
    // What the process spent over a stretch of frames.
    struct Span {
        double cpuSeconds = 0.0;
        double wallSeconds = 0.0;
        uint64_t presented = 0;
        uint64_t fullRedraws = 0;
        void Add(const Span& other);
    };
    class SpanMeter;

    void Frame();
    bool WaitFor(const std::function<bool()>& condition, double maxSeconds);
    void RunFor(double seconds);
    bool Tap(const char* target, std::ostream& err);

    ScriptHost& m_host;
    Probes m_probes;
    double m_lastFrame = -1.0;
};

}  // namespace app
