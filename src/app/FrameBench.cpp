#include "app/FrameBench.h"

#include <sys/resource.h>

#include <algorithm>
#include <iomanip>
#include <ostream>

#include "app/ScriptHost.h"

namespace app {
namespace {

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

bool IsTrue(const nlohmann::ordered_json& value) {
    return value.is_boolean() && value.get<bool>();
}

}  // namespace

FrameBench::FrameBench(ScriptHost& host, std::function<void()> frame, std::function<bool()> draw,
                       std::function<bool()> inLevel, Clock::time_point processStart)
    : m_host(host),
      m_frame(std::move(frame)),
      m_draw(std::move(draw)),
      m_inLevel(std::move(inLevel)),
      m_processStart(processStart) {}

void FrameBench::Frame() {
    const Clock::time_point start = Clock::now();
    m_frame();
    const Clock::time_point updated = Clock::now();
    const bool drew = m_draw();
    const Clock::time_point drawn = Clock::now();
    m_samples.push_back(
        {Milliseconds(updated - start), drew ? Milliseconds(drawn - updated) : 0.0, m_inLevel()});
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
    const TargetLookup lookup = m_host.FindTarget(target);
    if (!lookup.devicePoint) {
        err << "bench: cannot tap " << target << ": " << lookup.problem << '\n';
        return false;
    }
    m_host.PointerDown(*lookup.devicePoint);
    Frame();
    m_host.PointerUp(*lookup.devicePoint);
    Frame();
    return true;
}

bool FrameBench::Run(std::ostream& out, std::ostream& err) {
    m_startToFirstFrameMs = Milliseconds(Clock::now() - m_processStart);
    auto state = [this](const char* key) { return m_host.State()[key]; };
    auto idleOn = [&](const std::string& menuPrefix) {
        const auto menu = state("menu");
        return menu.is_string() && menu.get<std::string>().rfind(menuPrefix, 0) == 0 &&
               IsTrue(state("menusVisible")) && !IsTrue(state("fadeBusy"));
    };
    bool ok = WaitFor([&] { return idleOn("MainMenu"); }, 30.0);
    m_startToMenuMs = Milliseconds(Clock::now() - m_processStart);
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
    out << "start to first frame ms: " << m_startToFirstFrameMs << '\n';
    out << "start to first main-menu frame ms: " << m_startToMenuMs << '\n';
    out << "peak resident memory MB: " << static_cast<double>(usage.ru_maxrss) / 1024.0 << '\n';
}

}  // namespace app
