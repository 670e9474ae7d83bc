#pragma once
// CommandLine: the options of the kinquest executable, parsed from argv. A usage error yields a
// one-line message; main prints it and exits with status 2.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/SceneTarget.h"

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    int screenWidth = 1920;  // the device screen: the render resolution
    int screenHeight = 1080;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool windowGiven = false;  // --window: this size, not the one the last run left
    bool fullscreen = false;
    std::string renderer;  // --renderer software|accelerated; empty: chosen from the GL driver
    bool headless = false;
    bool soundDevice = false;  // --sound-device: headless runs play sound, frames at real time
    std::string dataDir;       // empty: $XDG_DATA_HOME/kinquest
    std::string assetsDir;     // empty: engine::AssetsFolderLookup decides
    std::string language;      // empty: the desktop's locale
    std::string scriptPath;    // "-" reads standard input
    double seconds = 10.0;     // headless run length without a script
    std::string shortcut;      // --shortcut TYPE: the launcher action that started the game
    bool installDesktopEntry = false;
    std::string logFile;  // empty: <data>/kinquest.log
    bool bench = false;
    bool windowBench = false;            // --window-bench: the frame costs of a real window
    std::optional<uint32_t> monkeySeed;  // --monkey SEED: the seeded random player, headless
    std::optional<uint32_t> randomSeed;  // --seed N: the game's random picks replay exactly
    std::optional<SceneTarget> scene;    // --scene Category/Name[@Phase:View]: start there
    std::string watchDir;                // --watch DIR: the content folder, rebuilt live
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // one line, set when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
std::string VersionText();

}  // namespace app
