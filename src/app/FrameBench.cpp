#include "app/FrameBench.h"

#include <sys/resource.h>

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <regex>
#include <thread>

#include "app/ScriptHost.h"

namespace app {
namespace {

// Extra entries into the bench's scene after the main road, for the level load spread.
constexpr int kExtraLevelLoads = 4;

double Milliseconds(FrameBench::Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void PrintSpread(std::ostream& out, const std::vector<double>& values) {
    if (values.empty()) {
        out << "none";
        return;
    }
    out << "min " << *std::min_element(values.begin(), values.end()) << " median "
        << Percentile(values, 0.5) << " max " << *std::max_element(values.begin(), values.end())
        << " (" << values.size() << " loads)";
}

bool IsTrue(const nlohmann::ordered_json& value) {
    return value.is_boolean() && value.get<bool>();
}

}  // namespace

FrameBench::FrameBench(ScriptHost& host, Probes probes, Clock::time_point launch,
                       std::vector<Step> steps)
    : m_host(host),
      m_probes(std::move(probes)),
      m_launch(launch),
      m_steps(std::move(steps)),
      m_startup(host.FrameStep() * 1000.0) {}

std::vector<double> FrameBench::SceneTookSeconds(const std::vector<std::string>& lines) {
    static const std::regex pattern(R"(\[VendraLog\] scene took: ([0-9]+(\.[0-9]+)?) seconds\.)");
    std::vector<double> seconds;
    for (const std::string& line : lines) {
        std::smatch match;
        if (std::regex_search(line, match, pattern)) {
            seconds.push_back(std::stod(match[1].str()));
        }
    }
    return seconds;
}

void FrameBench::Frame() {
    const Clock::time_point start = Clock::now();
    const double drawMs = m_probes.frame();
    const Clock::time_point end = Clock::now();
    const double totalMs = Milliseconds(end - start);
    const double renderMs = drawMs >= 0.0 ? std::min(drawMs, totalMs) : 0.0;
    if (m_sampling) {
        m_samples.push_back({totalMs - renderMs, renderMs, m_probes.inLevel()});
    }
    double waitedMs = 0.0;
    if (m_probes.picturesPending && m_probes.picturesPending()) {
        std::this_thread::sleep_until(start +
                                      std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(m_host.FrameStep())));
        waitedMs = Milliseconds(Clock::now() - end);
    }
    if (!m_startup.Complete()) {
        const StartupPhase phase = m_probes.startupPhase();
        m_startup.AddFrame(
            phase, phase == StartupPhase::MenuPicturesPending ? totalMs + waitedMs : totalMs);
    }
    const bool loading = m_probes.levelLoading();
    if (loading && !m_loading) {
        m_loadStart = start;
        m_loadWaitedMs = 0.0;
    } else if (!loading && m_loading) {
        // The frame that created the level counts up to the end of its update; its first picture
        // (under the covering fade) is not part of the load, nor the waits for pictures.
        m_levelLoadMs.push_back(Milliseconds(end - m_loadStart) - renderMs - m_loadWaitedMs);
    }
    m_loadWaitedMs += loading ? waitedMs : 0.0;
    m_loading = loading;
}

void FrameBench::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Frame();
    }
}

bool FrameBench::WaitFor(const std::function<bool()>& condition, double maxSeconds) {
    const auto frames = static_cast<int>(maxSeconds / m_host.FrameStep());
    for (int i = 0; i < frames; ++i) {
        if (condition()) {
            return true;
        }
        Frame();
    }
    return condition();
}

bool FrameBench::Tap(const std::string& target, std::ostream& err) {
    return TapTarget(
        m_host, target, [this] { Frame(); }, err, "bench");
}

bool FrameBench::EnterAndLeaveLevel(std::ostream& err) {
    auto state = [this](const char* key) { return m_host.State()[key]; };
    auto idle = [&] {
        return !state("level").is_string() && state("menu").is_string() &&
               IsTrue(state("menusVisible")) && !IsTrue(state("fadeBusy"));
    };
    auto onCategoryMenu = [&] {
        const auto menu = state("menu");
        return idle() && menu.get<std::string>().rfind("CategoryMenu:", 0) == 0;
    };
    if (!WaitFor(idle, 20.0) || (!onCategoryMenu() && !(Tap("tile:HandlingEmotions", err) &&
                                                        WaitFor(onCategoryMenu, 10.0)))) {
        err << "bench: no category menu to enter the scene from again\n";
        return false;
    }
    Frames(30);
    if (!Tap("scene:1", err) ||
        !WaitFor([&] { return state("phase") == "intro" && !IsTrue(state("fadeBusy")); }, 15.0)) {
        err << "bench: an extra level load did not get to its first view\n";
        return false;
    }
    // The level's back action leaves it for the menu it was entered from.
    m_host.PressKey(ScriptKey::Back);
    if (!WaitFor(idle, 20.0)) {
        err << "bench: the back key did not bring the menus back from the level\n";
        return false;
    }
    Frames(30);
    return true;
}

bool FrameBench::Run(std::ostream& out, std::ostream& err) {
    for (const Step& step : m_steps) {
        m_startup.AddStep(step.first, Milliseconds(step.second - m_launch));
    }
    m_startup.StartFrames(Milliseconds(Clock::now() - m_launch));
    auto state = [this](const char* key) { return m_host.State()[key]; };
    auto idleOn = [&](const std::string& menuPrefix) {
        const auto menu = state("menu");
        return menu.is_string() && menu.get<std::string>().rfind(menuPrefix, 0) == 0 &&
               IsTrue(state("menusVisible")) && !IsTrue(state("fadeBusy"));
    };
    bool ok = WaitFor([&] { return m_startup.Complete(); }, 30.0);
    m_startToMenuMs = Milliseconds(Clock::now() - m_launch);
    ok = ok && WaitFor([&] { return idleOn("MainMenu"); }, 10.0);
    if (!ok) {
        err << "bench: the main menu never showed\n";
    }
    ok = ok && (Frames(60), Tap("tile:HandlingEmotions", err)) &&
         WaitFor([&] { return idleOn("CategoryMenu:"); }, 10.0);
    ok = ok && (Frames(60), Tap("scene:1", err)) &&
         WaitFor([&] { return state("phase") == "intro" && !IsTrue(state("fadeBusy")); }, 15.0);
    // Every view of the intro, then the first answer on screen, then every view of its branch
    // until the level ends.
    for (int step = 0; ok && step < 40 && state("level").is_string(); ++step) {
        ok = WaitFor([&] { return IsTrue(state("viewCompleted")); }, 30.0);
        if (!ok) {
            err << "bench: a view never completed\n";
            break;
        }
        Frames(30);
        bool answered = false;
        if (state("phase") == "intro") {
            for (int answer = 0; answer < 3 && !answered; ++answer) {
                const std::string target = "answer:" + std::to_string(answer);
                if (m_host.FindTarget(target).devicePoint) {
                    answered = Tap(target, err);
                }
            }
        }
        if (!answered && !Tap("next", err)) {
            break;
        }
    }
    WaitFor([&] { return !state("level").is_string() && IsTrue(state("menusVisible")); }, 20.0);
    // Back on the menus: a few more loads of the same scene, not sampled.
    m_sampling = false;
    if (ok) {
        for (int i = 0; i < kExtraLevelLoads && ok; ++i) {
            ok = EnterAndLeaveLevel(err);
        }
    }
    Print(out);
    return ok;
}

void FrameBench::Print(std::ostream& out) const {
    auto column = [this](bool inLevel, bool render) {
        std::vector<double> values;
        for (const Sample& s : m_samples) {
            if (s.inLevel == inLevel && (!render || s.renderMs > 0.0)) {
                values.push_back(render ? s.renderMs : s.updateMs);
            }
        }
        return values;
    };
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    out << std::fixed << std::setprecision(3);
    out << "frames: " << m_samples.size() << '\n';
    for (const bool inLevel : {false, true}) {
        const auto update = column(inLevel, false);
        const auto render = column(inLevel, true);
        out << (inLevel ? "level" : "menus") << " update+layout ms: median "
            << Percentile(update, 0.5) << " p99 " << Percentile(update, 0.99) << " ("
            << update.size() << " frames)\n";
        out << (inLevel ? "level" : "menus") << " render ms: median " << Percentile(render, 0.5)
            << " p99 " << Percentile(render, 0.99) << " (" << render.size() << " drawn frames)\n";
    }
    // The slowest drawn frames, by frame number, point a profiler at what to look at.
    std::vector<size_t> order(m_samples.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    const size_t shown = std::min<size_t>(8, order.size());
    std::partial_sort(
        order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
        [this](size_t a, size_t b) { return m_samples[a].renderMs > m_samples[b].renderMs; });
    out << "slowest render frames:";
    for (size_t i = 0; i < shown; ++i) {
        out << " #" << order[i] << ' ' << m_samples[order[i]].renderMs;
    }
    out << '\n';
    out << "start-up ms (launch to first main-menu frame, without the splash fade and the intro): "
        << (m_startup.Complete() ? m_startup.WorkMs() : -1.0) << '\n';
    for (const StartupBreakdown::Part& part : m_startup.Parts()) {
        out << "  " << part.name << " ms: " << part.ms << '\n';
    }
    out << "start to first main-menu frame ms (wall, fixed waits drawn back to back, "
        << m_startup.FixedWaitMs() << " ms of them in game time): " << m_startToMenuMs << '\n';
    out << "peak resident memory MB: " << static_cast<double>(usage.ru_maxrss) / 1024.0 << '\n';
    out << "level load ms (request to level created, polls back to back): ";
    PrintSpread(out, m_levelLoadMs);
    out << '\n';
    out << "level load \"scene took\" s: ";
    PrintSpread(out, SceneTookSeconds(m_probes.logLines ? m_probes.logLines()
                                                        : std::vector<std::string>()));
    out << '\n';
}

}  // namespace app
