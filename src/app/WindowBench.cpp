#include "app/WindowBench.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <ostream>
#include <thread>

#include "app/ScriptHost.h"

namespace app {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// A frame never advances the game by more than the window loop lets it.
constexpr double kLongestStep = 0.1;
// How many views of the scene are measured while they play, and how long a finished one is
// watched after it settles.
constexpr int kPlayedViews = 3;
constexpr double kSettleSeconds = 1.0;
constexpr double kFinishedSeconds = 4.0;

double WallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool IsTrue(const nlohmann::ordered_json& value) {
    return value.is_boolean() && value.get<bool>();
}

}  // namespace

void WindowBench::Span::Add(const Span& other) {
    cpuSeconds += other.cpuSeconds;
    wallSeconds += other.wallSeconds;
    presented += other.presented;
    fullRedraws += other.fullRedraws;
}

// Reads the counters at construction; Stop gives what was spent since.
class WindowBench::SpanMeter {
public:
    explicit SpanMeter(const Probes& probes)
        : m_probes(probes),
          m_cpu(CpuSeconds()),
          m_wall(WallSeconds()),
          m_presented(probes.presented()),
          m_full(probes.fullRedraws()) {}
    Span Stop() const {
        return {CpuSeconds() - m_cpu, WallSeconds() - m_wall, m_probes.presented() - m_presented,
                m_probes.fullRedraws() - m_full};
    }

private:
    const Probes& m_probes;
    double m_cpu;
    double m_wall;
    uint64_t m_presented;
    uint64_t m_full;
};

WindowBench::WindowBench(ScriptHost& host, Probes probes)
    : m_host(host), m_probes(std::move(probes)) {}

void WindowBench::Frame() {
    const double start = WallSeconds();
    const double delta = m_lastFrame < 0.0 ? kFrameSeconds : start - m_lastFrame;
    m_lastFrame = start;
    m_probes.frame(static_cast<float>(std::min(delta, kLongestStep)));
    const double spent = WallSeconds() - start;
    if (spent < kFrameSeconds) {
        std::this_thread::sleep_for(std::chrono::duration<double>(kFrameSeconds - spent));
    }
}

bool WindowBench::WaitFor(const std::function<bool()>& condition, double maxSeconds) {
    const double end = WallSeconds() + maxSeconds;
    while (WallSeconds() < end) {
        if (condition()) {
            return true;
        }
        Frame();
    }
    return condition();
}

void WindowBench::RunFor(double seconds) {
    const double end = WallSeconds() + seconds;
    while (WallSeconds() < end) {
        Frame();
    }
}

bool WindowBench::Tap(const char* target, std::ostream& err) {
    return TapTarget(
        m_host, target, [this] { Frame(); }, err, "window bench");
}

bool WindowBench::Run(std::ostream& out, std::ostream& err) {
    auto state = [this](const char* key) { return m_host.State()[key]; };
    auto idleOn = [&](const std::string& menuPrefix) {
        const auto menu = state("menu");
        return menu.is_string() && menu.get<std::string>().rfind(menuPrefix, 0) == 0 &&
               IsTrue(state("menusVisible")) && !IsTrue(state("fadeBusy"));
    };
    auto playing = [&] { return state("phase") == "intro" && !IsTrue(state("fadeBusy")); };
    if (!WaitFor([&] { return idleOn("MainMenu"); }, 40.0)) {
        err << "window bench: the main menu never showed\n";
        return false;
    }
    RunFor(kSettleSeconds);
    SpanMeter menuMeter(m_probes);
    RunFor(kFinishedSeconds);
    const Span finishedMenu = menuMeter.Stop();
    if (!Tap("tile:HandlingEmotions", err) ||
        !WaitFor([&] { return idleOn("CategoryMenu:"); }, 10.0) || !Tap("scene:1", err) ||
        !WaitFor(playing, 20.0)) {
        err << "window bench: the scene did not start\n";
        return false;
    }
    Span played;
    Span finished;
    for (int view = 0; view < kPlayedViews; ++view) {
        SpanMeter playMeter(m_probes);
        if (!WaitFor([&] { return IsTrue(state("viewCompleted")); }, 30.0)) {
            err << "window bench: a view never completed\n";
            return false;
        }
        played.Add(playMeter.Stop());
        RunFor(kSettleSeconds);
        SpanMeter finishedMeter(m_probes);
        RunFor(view == 0 ? kFinishedSeconds : 0.0);
        finished.Add(finishedMeter.Stop());
        if (view + 1 < kPlayedViews && !Tap("next", err)) {
            break;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto perFrameMs = [](const Span& s) {
        return s.presented > 0 ? s.cpuSeconds * 1000.0 / static_cast<double>(s.presented) : 0.0;
    };
    auto coreShare = [](const Span& s) {
        return s.wallSeconds > 0.0 ? s.cpuSeconds * 100.0 / s.wallSeconds : 0.0;
    };
    out << std::fixed << std::setprecision(2);
    out << "scene playing: CPU ms per presented frame " << perFrameMs(played) << ", "
        << coreShare(played) << " % of a core, " << played.presented << " frames presented in "
        << played.wallSeconds << " s (" << played.fullRedraws << " redrawn whole)\n";
    out << "finished view: " << finished.presented << " frames presented in "
        << finished.wallSeconds << " s, " << finished.fullRedraws << " redrawn whole, "
        << coreShare(finished) << " % of a core\n";
    out << "finished main menu: " << finishedMenu.presented << " frames presented in "
        << finishedMenu.wallSeconds << " s, " << finishedMenu.fullRedraws << " redrawn whole, "
        << coreShare(finishedMenu) << " % of a core\n";
    out << "peak resident memory MB: " << static_cast<double>(usage.ru_maxrss) / 1024.0 << '\n';
    return true;
}

}  // namespace app
