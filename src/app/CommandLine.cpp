#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

#include "engine/core/LogQuote.h"
#include "engine/platform/SystemLanguage.h"

namespace app {
namespace {

bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    int w = 0;
    int h = 0;
    const char* begin = text.data();
    auto [endW, errW] = std::from_chars(begin, begin + x, w);
    auto [endH, errH] = std::from_chars(begin + x + 1, begin + text.size(), h);
    if (errW != std::errc{} || errH != std::errc{} || endW != begin + x ||
        endH != begin + text.size() || w < 16 || h < 16 || w > 16384 || h > 16384) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

// An argument echoed in an error message: control bytes are escaped and a long one is cut (with
// its size given), so that the message stays one short line whatever the shell passed in.
std::string Printable(const std::string& text) {
    return engine::LogQuote(text, 256);
}

bool ParseSeconds(const std::string& text, double& seconds) {
    try {
        size_t used = 0;
        const double value = std::stod(text, &used);
        if (used != text.size() || !(value >= 0.0) || value > 1e7) {
            return false;
        }
        seconds = value;
        return true;
    } catch (...) {
        return false;
    }
}

bool ParseSeed(const std::string& text, std::optional<uint32_t>& seed) {
    if (text.empty() || text.size() > 10 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const unsigned long long value = std::stoull(text);
    if (value > 0xffffffffull) {
        return false;
    }
    seed = static_cast<uint32_t>(value);
    return true;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options options;
    using Setter = std::function<bool(Options&, const std::string&)>;
    const std::map<std::string, Setter> withValue = {
        {"--screen",
         [](Options& o, const std::string& v) {
             return ParseSize(v, o.screenWidth, o.screenHeight);
         }},
        {"--window",
         [](Options& o, const std::string& v) {
             o.windowGiven = true;
             return ParseSize(v, o.windowWidth, o.windowHeight);
         }},
        {"--data-dir",
         [](Options& o, const std::string& v) {
             o.dataDir = v;
             return !v.empty();
         }},
        {"--assets",
         [](Options& o, const std::string& v) {
             o.assetsDir = v;
             return !v.empty();
         }},
        {"--renderer",
         [](Options& o, const std::string& v) {
             o.renderer = v;
             return v == "software" || v == "accelerated";
         }},
        {"--lang",
         [](Options& o, const std::string& v) {
             o.language = v;
             return engine::SystemLanguage::FromOverride(v).has_value();
         }},
        {"--script",
         [](Options& o, const std::string& v) {
             o.scriptPath = v;
             return !v.empty();
         }},
        {"--seconds", [](Options& o, const std::string& v) { return ParseSeconds(v, o.seconds); }},
        {"--shortcut",
         [](Options& o, const std::string& v) {
             o.shortcut = v;
             return !v.empty();
         }},
        {"--monkey", [](Options& o, const std::string& v) { return ParseSeed(v, o.monkeySeed); }},
        {"--seed", [](Options& o, const std::string& v) { return ParseSeed(v, o.randomSeed); }},
        {"--scene",
         [](Options& o, const std::string& v) {
             o.scene = SceneTarget::Parse(v);
             return o.scene.has_value();
         }},
        {"--watch",
         [](Options& o, const std::string& v) {
             o.watchDir = v;
             return !v.empty();
         }},
        {"--log-file",
         [](Options& o, const std::string& v) {
             o.logFile = v;
             return !v.empty();
         }},
    };
    const std::map<std::string, bool Options::*> flags = {
        {"--help", &Options::help},
        {"-h", &Options::help},
        {"--version", &Options::version},
        {"--fullscreen", &Options::fullscreen},
        {"--headless", &Options::headless},
        {"--install-desktop-entry", &Options::installDesktopEntry},
        {"--bench", &Options::bench},
        {"--window-bench", &Options::windowBench},
        {"--sound-device", &Options::soundDevice},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasInlineValue = false;
        if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        if (auto flag = flags.find(arg); flag != flags.end() && !hasInlineValue) {
            options.*(flag->second) = true;
            continue;
        }
        auto setter = withValue.find(arg);
        if (setter == withValue.end()) {
            return {std::nullopt, "kinquest: unknown option '" + Printable(arg) + "' (try --help)"};
        }
        if (!hasInlineValue) {
            if (i + 1 >= args.size()) {
                return {std::nullopt,
                        "kinquest: option " + Printable(arg) + " needs a value (try --help)"};
            }
            value = args[++i];
        }
        const bool accepted = setter->second(options, value);
        if (!accepted && arg == "--lang") {
            return {std::nullopt, "kinquest: --lang '" + Printable(value) +
                                      "' names no language (a code such as en, pl or es, or a "
                                      "system-language number)"};
        }
        if (!accepted) {
            return {std::nullopt, "kinquest: bad value '" + Printable(value) + "' for " +
                                      Printable(arg) + " (try --help)"};
        }
    }
    return {options, {}};
}

std::string UsageText() {
    return "Usage: kinquest [options]\n"
           "  --help                  show this text\n"
           "  --version               show the version\n"
           "  --screen WxH            device screen (render resolution), default 1920x1080\n"
           "  --window WxH            window size, default the last run's, else 1280x720\n"
           "  --fullscreen            start in fullscreen over the whole display, the picture\n"
           "                          letterboxed (F11 toggles; the last run's state is kept)\n"
           "  --renderer software|accelerated  how the window draws, default: software unless\n"
           "                          the GL driver is a GPU's\n"
           "  --headless              no window: software renderer, fixed 1/60 s step\n"
           "  --sound-device          headless: play sound through SDL's audio driver\n"
           "                          (SDL_AUDIODRIVER=disk records it) at the clock's pace\n"
           "  --data-dir DIR          writable data folder, default $XDG_DATA_HOME/kinquest\n"
           "  --assets DIR            assets folder, default <executable>/../share/kinquest, else\n"
           "                          $KINQUEST_ASSETS, else the folder the build staged\n"
           "  --lang LANG             language override: en, pl, es, de, fr, uk (or a\n"
           "                          system-language number)\n"
           "  --script FILE|-         play scripted input (one command a line; - reads stdin)\n"
           "  --seconds S             headless run length without a script, default 10\n"
           "  --shortcut TYPE         start through a launcher shortcut\n"
           "  --install-desktop-entry write the desktop entry with the shortcut actions\n"
           "  --log-file FILE         log file, default <data>/kinquest.log\n"
           "  --bench                 headless frame benchmark: print per-frame figures\n"
           "  --window-bench          window benchmark: CPU per presented frame, idle redraws\n"
           "  --monkey SEED           headless random play for --seconds S, checked every frame\n"
           "  --seed N                the game's random picks (tips, jitter) the same every run\n"
           "  --scene C/NAME[@PHASE:VIEW]  start in that scene (and phase Intro, Left, Middle,\n"
           "                          Right at its view from 1), without the splash or the intro\n"
           "  --watch DIR             rebuild the content folder DIR (content/) live while "
           "playing\n";
}

std::string VersionText() {
    return "kinquest 0.1.0";
}

}  // namespace app
