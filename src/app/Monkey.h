#pragma once
// Monkey: `kinquest --monkey SEED`. A seeded random player for long headless soaks: between a few
// and ninety frames apart it taps a random reachable button (which reaches the language chooser,
// the settings toggles, favourites, the card window...), taps one of the game's named targets,
// taps or drags at a random point, presses a navigation key or the back key. The same seed plays
// the same game, so a failure is replayed by running the seed again.
//
// After every frame it checks what a player relies on and stops at the first broken one, naming
// the frame and the last actions:
//   - the state line serialises (valid UTF-8 JSON) with every key, and its frame counter moved on
//     by exactly one frame;
//   - once the main scene runs, the menus' and the fade's flags are booleans and a playing level
//     has a phase and a view;
//   - the fade is never busy for more than 20 game seconds (a stuck fade freezes input);
//   - the saved progress record in the preferences store, whenever it changes, parses.
// Heap in use is sampled twice a second while the menus sit idle with no level loaded, the state
// the game returns to after every level. On a run of 20 game minutes or more, after the warm-up
// (the first third of the run) the lowest sample of the last quarter may not exceed the lowest
// sample of the stretch between by more than the bound: a leak raises that floor. The floor still
// moves a little because the game caches: a sprite keeps its raster until it has not been drawn
// for a while (GameApp puts that rule on the game's clock and the monkey's draws for a soak) and
// level assets stay loaded, so which art is held when the menus come back varies: floors of
// 64-92 MB after warm-up (the summary prints the floor of each sixth of the run to show the
// curve). Over runs of 20-30 game minutes (seeds 3, 4, 5, 9, 12-16) the floor grew by -0.1 to
// 15.9 MB after warm-up; the bound, 32 MB, is twice the largest of those and above the whole
// spread of floors.
//
// The back key on the bare main menu closes the game, so there (and just after another back press
// outside a level) it is swapped for another key but once in 200 presses: runs stay long. The game
// asking to quit from the menus ends the run early but cleanly (the summary says so); the soak test
// starts the next run on the same data folder, the restart a player does. A quit while a level is
// playing is a failure: only a back key that reached the main menu's exit under the level gets
// there.
//
// Who calls it: GameApp for `--monkey`; the soak tests run the executable.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class World;
}

namespace app {

class ScriptHost;

class Monkey {
public:
    // The screen is drawn once every this many frames (drawing every frame would make a soak ten
    // times longer).
    static constexpr long kDrawFrames = 240;

    struct Settings {
        uint32_t seed = 1;
        long frames = 60 * 60;
        int screenWidth = 1920;  // device pixels, where random taps and drags land
        int screenHeight = 1080;
        // Allowed growth of the heap floor after warm-up.
        size_t heapGrowthBound = 32u * 1024u * 1024u;
    };
    struct Hooks {
        std::function<bool()> quitRequested;  // the game asked to close
        std::function<void()> draw;           // draws the screen now (exercises the renderer)
        // Bytes the picture cache holds now. Its own budget bounds it, so the heap check leaves
        // it out: a cache filling to its budget late in a run is not a leak.
        std::function<size_t()> cachedPictureBytes;
    };

    Monkey(ScriptHost& host, engine::World& world, Settings settings, Hooks hooks);

    // Plays; true when every check held. A summary line goes to `out`, a failure to `err`.
    bool Run(std::ostream& out, std::ostream& err);

    // Heap bytes in use by the program (the sanitizer's count under AddressSanitizer).
    static size_t HeapInUse();

private:
    void Act();
    void TapPoint(float x, float y);
    void TapRandomButton();
    void TapNamedTarget();
    void Drag();
    void Frame();
    bool Check(std::string& problem);
    void Note(std::string action);

    ScriptHost& m_host;
    engine::World& m_world;
    Settings m_settings;
    Hooks m_hooks;
    std::mt19937 m_random;
    long m_frame = 0;
    long m_actions = 0;
    long m_lastStateFrame = -1;
    long m_fadeBusyFrames = 0;
    long m_lastBackFrame = -1000;
    std::string m_lastRecord;
    bool m_recordRead = false;
    std::deque<std::string> m_recentActions;
    bool m_idleOnMenus = false;
    std::vector<std::pair<long, size_t>> m_heapSamples;  // frame, bytes
    std::string m_failure;
};

}  // namespace app
