#include "app/Monkey.h"

#include <malloc.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <utility>

#include "app/ScriptHost.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/data/DataBase.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KQ_MONKEY_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KQ_MONKEY_ASAN 1
#endif
#ifdef KQ_MONKEY_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace app {
namespace {

constexpr double kLongestFadeSeconds = 20.0;
constexpr long kHeapSampleFrames = 30;
constexpr long kShortestHeapCheck = 60 * 60 * 20;
constexpr size_t kRecentActions = 12;
constexpr const char* kRecordKey = "KQData";

const char* const kCategories[] = {"EngagingCooperation", "HandlingEmotions",
                                   "PraiseAndAppreciation", "ResolvingConflicts"};
const ScriptKey kKeys[] = {ScriptKey::Enter, ScriptKey::Left, ScriptKey::Right,
                           ScriptKey::Up,    ScriptKey::Down, ScriptKey::Tab};

bool IsBoolOrNullBeforeMain(const nlohmann::ordered_json& value, bool inMain) {
    return value.is_boolean() || (!inMain && value.is_null());
}

// The lowest heap sample taken in frames [from, to); none when no sample fell there.
std::optional<size_t> Floor(const std::vector<std::pair<long, size_t>>& samples, long from,
                            long to) {
    std::optional<size_t> lowest;
    for (const auto& [frame, bytes] : samples) {
        if (frame >= from && frame < to && (!lowest || bytes < *lowest)) {
            lowest = bytes;
        }
    }
    return lowest;
}

}  // namespace

Monkey::Monkey(ScriptHost& host, engine::World& world, Settings settings, Hooks hooks)
    : m_host(host),
      m_world(world),
      m_settings(settings),
      m_hooks(std::move(hooks)),
      m_random(settings.seed) {}

size_t Monkey::HeapInUse() {
#ifdef KQ_MONKEY_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

void Monkey::Note(std::string action) {
    ++m_actions;
    m_recentActions.push_back("frame " + std::to_string(m_frame) + ": " + std::move(action));
    if (m_recentActions.size() > kRecentActions) {
        m_recentActions.pop_front();
    }
}

bool Monkey::Check(std::string& problem) {
    const nlohmann::ordered_json state = m_host.State();
    std::string line;
    try {
        line = state.dump();
    } catch (const nlohmann::json::exception& e) {
        problem = std::string("the state line does not serialise: ") + e.what();
        return false;
    }
    const nlohmann::ordered_json reread = nlohmann::ordered_json::parse(line, nullptr, false);
    if (!reread.is_object()) {
        problem = "the state line does not parse back: " + line;
        return false;
    }
    for (const char* key : {"frame", "scene", "menu", "menusVisible", "fadeBusy", "level", "phase",
                            "view", "language"}) {
        if (!reread.contains(key)) {
            problem = std::string("the state line has no \"") + key + "\": " + line;
            return false;
        }
    }
    if (!reread["frame"].is_number_integer()) {
        problem = "the state line's frame is not a number: " + line;
        return false;
    }
    const long frame = reread["frame"].get<long>();
    if (m_lastStateFrame >= 0 && frame != m_lastStateFrame + 1) {
        problem = "the game's frame went from " + std::to_string(m_lastStateFrame) + " to " +
                  std::to_string(frame) + " in one frame";
        return false;
    }
    m_lastStateFrame = frame;
    const bool inMain = reread["scene"] == "main";
    if (!IsBoolOrNullBeforeMain(reread["menusVisible"], inMain) ||
        !IsBoolOrNullBeforeMain(reread["fadeBusy"], inMain)) {
        problem = "the menus' or the fade's flag is not a boolean: " + line;
        return false;
    }
    if (reread["level"].is_string() &&
        (!reread["phase"].is_string() || !reread["view"].is_number_integer() ||
         reread["view"].get<long>() < 0)) {
        problem = "a level plays without a phase or a view: " + line;
        return false;
    }
    m_idleOnMenus = inMain && reread["level"].is_null() && reread["menusVisible"] == true &&
                    reread["fadeBusy"] == false;
    m_fadeBusyFrames = reread["fadeBusy"] == true ? m_fadeBusyFrames + 1 : 0;
    if (static_cast<double>(m_fadeBusyFrames) * m_host.FrameStep() > kLongestFadeSeconds) {
        problem = "the fade has been busy for " + std::to_string(kLongestFadeSeconds) +
                  " game seconds: " + line;
        return false;
    }

    if (const auto& prefs = m_world.GetServices().platform.prefs) {
        std::string record = prefs->GetString(kRecordKey);
        if (!m_recordRead || record != m_lastRecord) {
            m_recordRead = true;
            std::string error;
            if (!record.empty() && !Vendra::Data::DataBase::FromJson(record, error)) {
                problem = "the saved record does not parse (" + error + "): " + record;
                return false;
            }
            m_lastRecord = std::move(record);
        }
    }
    return true;
}

void Monkey::Frame() {
    m_host.RunFrames(1);
    ++m_frame;
    if (m_failure.empty() && !Check(m_failure)) {
        return;
    }
    if (m_idleOnMenus && m_frame % kHeapSampleFrames == 0) {
        size_t heap = HeapInUse();
        if (m_hooks.cachedPictureBytes) {
            heap -= std::min(heap, m_hooks.cachedPictureBytes());
        }
        m_heapSamples.push_back({m_frame, heap});
    }
    if (m_frame % kDrawFrames == 0 && m_hooks.draw) {
        m_hooks.draw();
    }
}

void Monkey::TapPoint(float x, float y) {
    m_host.PointerDown({x, y});
    Frame();
    m_host.PointerUp({x, y});
    Frame();
}

void Monkey::TapRandomButton() {
    std::vector<std::string> paths;
    for (engine::Button* button : m_world.FindObjectsOfType<engine::Button>()) {
        if (button->IsActiveAndEnabled()) {
            paths.push_back(button->GetNode().Path());
        }
    }
    std::shuffle(paths.begin(), paths.end(), m_random);
    // The first of a few that the pointer can reach: most buttons are behind a menu at any time.
    for (size_t i = 0; i < paths.size() && i < 8; ++i) {
        const TargetLookup lookup = m_host.FindTarget(paths[i]);
        if (lookup.devicePoint) {
            Note("tap " + paths[i]);
            TapPoint(lookup.devicePoint->x, lookup.devicePoint->y);
            return;
        }
    }
}

void Monkey::TapNamedTarget() {
    std::vector<std::string> targets = {"next",    "back",     "settings", "scene:1", "scene:2",
                                        "scene:3", "answer:0", "answer:1", "answer:2"};
    for (const char* category : kCategories) {
        targets.push_back(std::string("tile:") + category);
        targets.push_back(std::string("card:") + category);
    }
    const std::string& target = targets[m_random() % targets.size()];
    const TargetLookup lookup = m_host.FindTarget(target);
    if (lookup.devicePoint) {
        Note("tap " + target);
        TapPoint(lookup.devicePoint->x, lookup.devicePoint->y);
    }
}

void Monkey::Drag() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const auto width = static_cast<float>(m_settings.screenWidth);
    const auto height = static_cast<float>(m_settings.screenHeight);
    engine::Vector2 point{unit(m_random) * width, unit(m_random) * height};
    const engine::Vector2 delta{(unit(m_random) - 0.5f) * width, (unit(m_random) - 0.5f) * height};
    const int steps = 3 + static_cast<int>(m_random() % 25);
    Note("drag from " + std::to_string(point.x) + "," + std::to_string(point.y) + " by " +
         std::to_string(delta.x) + "," + std::to_string(delta.y) + " in " + std::to_string(steps) +
         " frames");
    m_host.PointerDown(point);
    Frame();
    for (int i = 0; i < steps && m_failure.empty(); ++i) {
        point = {point.x + delta.x / static_cast<float>(steps),
                 point.y + delta.y / static_cast<float>(steps)};
        m_host.PointerMove(point);
        Frame();
    }
    m_host.PointerUp(point);
    Frame();
}

void Monkey::Act() {
    const unsigned roll = m_random() % 100;
    if (roll < 40) {
        TapRandomButton();
    } else if (roll < 58) {
        TapNamedTarget();
    } else if (roll < 68) {
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const float x = unit(m_random) * static_cast<float>(m_settings.screenWidth);
        const float y = unit(m_random) * static_cast<float>(m_settings.screenHeight);
        Note("tap point " + std::to_string(x) + "," + std::to_string(y));
        TapPoint(x, y);
    } else if (roll < 78) {
        Drag();
    } else {
        ScriptKey key = roll < 88 ? ScriptKey::Back : kKeys[m_random() % std::size(kKeys)];
        // The back key on the bare main menu (or before it shows) closes the game; only now and
        // then, so that a run stays long enough to show a slow leak.
        if (key == ScriptKey::Back && m_random() % 200 != 0) {
            const nlohmann::ordered_json state = m_host.State();
            const bool onCategory = state["menu"].is_string() &&
                                    state["menu"].get<std::string>().rfind("CategoryMenu:", 0) == 0;
            // A menu or panel leaving on the last back press may already have handed the key
            // back to the main menu.
            const bool panelOpen = state["settingsOpen"] == true || state["cardOpen"] == true;
            if (state["level"].is_null() &&
                ((!onCategory && !panelOpen) || m_frame - m_lastBackFrame < 90)) {
                key = kKeys[m_random() % std::size(kKeys)];
            }
        }
        Note("key " + std::to_string(static_cast<int>(key)));
        if (key == ScriptKey::Back) {
            m_lastBackFrame = m_frame;
        }
        // A key press runs its own frame.
        m_host.PressKey(key);
        ++m_frame;
        if (m_failure.empty()) {
            Check(m_failure);
        }
    }
}

bool Monkey::Run(std::ostream& out, std::ostream& err) {
    long nextAction = 60;
    bool quit = false;
    while (m_frame < m_settings.frames && m_failure.empty()) {
        if (m_hooks.quitRequested && m_hooks.quitRequested()) {
            quit = true;
            break;
        }
        if (m_frame >= nextAction) {
            Act();
            nextAction = m_frame + 5 + static_cast<long>(m_random() % 86);
        } else {
            Frame();
        }
    }
    // The raster cache fills through the first minutes of play: a shorter run (or one cut short
    // by the game's exit button) has too little after its warm-up to compare.
    if (m_failure.empty() && m_frame >= kShortestHeapCheck) {
        const long warmUp = m_frame / 3;
        const long lateFrom = m_frame - m_frame / 4;
        const std::optional<size_t> early = Floor(m_heapSamples, warmUp, lateFrom);
        const std::optional<size_t> late = Floor(m_heapSamples, lateFrom, m_frame);
        // The floor in each sixth of the run: a leak climbs steadily, a cache filling up
        // levels off.
        out << "monkey: heap floor on the idle menus by sixth of the run (KiB):";
        for (long sixth = 0; sixth < 6; ++sixth) {
            const std::optional<size_t> floor =
                Floor(m_heapSamples, m_frame * sixth / 6, m_frame * (sixth + 1) / 6);
            out << ' ' << (floor ? std::to_string(*floor / 1024) : std::string("-"));
        }
        out << '\n';
        if (early && late) {
            out << "monkey: heap on the idle menus after warm-up " << *early / 1024
                << " KiB, at the end " << *late / 1024 << " KiB\n";
            if (*late > *early + m_settings.heapGrowthBound) {
                m_failure = "the heap on the idle menus grew from " +
                            std::to_string(*early / 1024) + " KiB to " +
                            std::to_string(*late / 1024) + " KiB";
            }
        } else {
            out << "monkey: too few idle menu frames to compare the heap\n";
        }
    } else if (m_failure.empty()) {
        out << "monkey: the heap is compared on runs of 20 game minutes or more\n";
    }
    out << "monkey: seed " << m_settings.seed << ", " << m_frame << " frames, " << m_actions
        << " actions" << (quit ? ", the game asked to quit" : "") << '\n';
    if (quit && m_host.State()["level"].is_string() && m_failure.empty()) {
        // A player leaves a level for the menus before closing the game: a quit from inside a
        // level is a back key that reached the main menu's exit under the level.
        m_failure = "the game closed while a level was playing";
    }
    if (quit) {
        // Which road led out of the game: a player's exit or a fault that closes the game.
        out << "monkey: the state at the quit: " << m_host.State().dump() << '\n';
        out << "monkey: the actions before the quit:\n";
        for (const std::string& action : m_recentActions) {
            out << "  " << action << '\n';
        }
    }
    if (!m_failure.empty()) {
        err << "monkey: seed " << m_settings.seed << ", frame " << m_frame << ": " << m_failure
            << "\nmonkey: the last actions:\n";
        for (const std::string& action : m_recentActions) {
            err << "  " << action << '\n';
        }
        return false;
    }
    return true;
}

}  // namespace app
