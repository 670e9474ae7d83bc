// The kinquest executable end to end: exit codes of the headless run and of scripts, and a window
// under a real X server drawing the same picture as a headless run of the same script.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "fixtures/XvfbServer.h"

namespace app {
namespace {

namespace fs = std::filesystem;

const fs::path kExecutable = fs::path(KQ_BINARY_DIR) / "src/app/kinquest";
// The staged assets folder of the build: the checkout's assets plus the compiled level bundles.
const fs::path kAssets = fs::path(KQ_BINARY_DIR) / "assets";

class ExecutableTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::path(KQ_BINARY_DIR) / "test-output" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "data");
    }

    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(m_folder / name) << text;
        return m_folder / name;
    }

    // Runs kinquest with `arguments` (all ours, quoted), the output into files; the exit status.
    int Run(const std::string& arguments, const std::string& prefix = "") {
        const std::string command =
            prefix + "'" + kExecutable.string() + "' --data-dir '" + (m_folder / "data").string() +
            "' --assets '" + kAssets.string() + "' " + arguments + " > '" +
            (m_folder / "out.txt").string() + "' 2> '" + (m_folder / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Read(const std::string& name) {
        std::ifstream in(m_folder / name);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path m_folder;
};

TEST_F(ExecutableTest, HeadlessRunExitsCleanlyWithoutADisplay) {
    EXPECT_EQ(Run("--headless --seconds 3", "env -u DISPLAY -u WAYLAND_DISPLAY "), 0)
        << Read("err.txt");
}

TEST_F(ExecutableTest, ScriptExitCodesNameTheFailingLine) {
    struct Case {
        const char* script;
        int status;
        const char* error;
    };
    const Case cases[] = {
        {"frames 2\nexpect scene \"splash\"\n", 0, ""},
        {"# comment\nframes 2\nexpect scene \"main\"\n", 1, "script line 3"},
        {"frames 2\ntap Canvas/NoSuchButton\n", 1, "script line 2"},
        {"frames 2\nexpect-log \"never written\"\n", 1, "script line 2"},
        {"frames 2\nwobble\n", 2, "script line 2"},
    };
    for (const Case& c : cases) {
        const fs::path script = Write("script.txt", c.script);
        EXPECT_EQ(Run("--headless --script '" + script.string() + "'"), c.status) << c.script;
        EXPECT_NE(Read("err.txt").find(c.error), std::string::npos) << Read("err.txt");
    }
}

TEST_F(ExecutableTest, ScriptFromStandardInputAnswersEachCommand) {
    const fs::path script = Write("script.txt", "frames 3\nstate\nquit\nframes 100\nstate\n");
    EXPECT_EQ(Run("--headless --script - < '" + script.string() + "'"), 0) << Read("err.txt");
    const std::string out = Read("out.txt");
    EXPECT_NE(out.find("\"frame\":3"), std::string::npos) << out;
    EXPECT_EQ(out.find("\"frame\":103"), std::string::npos) << "nothing runs after quit";
}

// What is not a script ends the run at once with one line (under a time limit: without the
// bounds, /dev/zero grows the game's memory until the kernel stops it).
TEST_F(ExecutableTest, ScriptInputIsBoundedAndItsErrorsAreOneEscapedLine) {
    Write("long-line.txt", "frames 1\n" + std::string(70 << 10, 'x') + "\n");
    Write("marked.txt",
          "\xef\xbb\xbf"
          "frames 2\nexpect scene \"splash\"\n");
    Write("escapes.txt", "frames 1\n\x1b[31mwobble\n");
    fs::create_directories(m_folder / "folder");
    struct Case {
        const char* name;
        std::string arguments;
        int status;
        const char* error;
        const char* feed = "";
    };
    const std::string dir = m_folder.string();
    const Case cases[] = {
        {"a device", "--script /dev/zero", 2, "is not a regular file or a pipe"},
        {"a device on standard input", "--script - < /dev/zero", 2,
         "standard input is not a regular file or a pipe"},
        {"a folder", "--script '" + dir + "/folder'", 2, "is not a regular file or a pipe"},
        {"a line over 64 KiB in a file", "--script '" + dir + "/long-line.txt'", 2,
         "script line 2: longer than 64 KiB"},
        {"an endless line from a pipe", "--script -", 2, "script line 1: longer than 64 KiB",
         "head -c 1000000 /dev/zero | "},
        {"a byte-order mark", "--script '" + dir + "/marked.txt'", 0, ""},
        {"control bytes quoted back", "--script '" + dir + "/escapes.txt'", 2,
         "script line 2: unknown command '\\x1b[31mwobble'"},
        {"a language that is none", "--lang english --seconds 1", 2,
         "kinquest: --lang 'english' names no language"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run("--headless " + c.arguments, std::string(c.feed) + "timeout 20 "), c.status);
        const std::string err = Read("err.txt");
        if (c.status == 2) {
            // The refusal is the run's last line, whole.
            const size_t lastLine = err.size() < 2 ? 0 : err.rfind('\n', err.size() - 2) + 1;
            EXPECT_NE(err.find(c.error, lastLine), std::string::npos) << err;
        }
    }
}

// --scene starts in the level at its phase and view: the first state line that names the level
// already says where, and the category menu waits behind it. A scene the registry does not list
// leaves the game in the menus with an error line naming the ones it does list.
TEST_F(ExecutableTest, SceneOptionStartsInTheLevelAtItsPhaseAndView) {
    struct Case {
        const char* scene;
        const char* level;
        const char* phase;
        int view;
        const char* menu;
    };
    const Case cases[] = {
        {"HandlingEmotions/Checkout@Middle:2", "HandlingEmotions/Checkout", "answer:1", 1,
         "CategoryMenu:HandlingEmotions"},
        {"ResolvingConflicts/Swing@Intro:3", "ResolvingConflicts/Swing", "intro", 2,
         "CategoryMenu:ResolvingConflicts"},
        {"PraiseAndAppreciation/Drawing", "PraiseAndAppreciation/Drawing", "intro", 0,
         "CategoryMenu:PraiseAndAppreciation"},
    };
    std::string script;
    for (int frame = 0; frame < 240; ++frame) {
        script += "frames 1\nstate\n";
    }
    const fs::path file = Write("script.txt", script);
    for (const Case& c : cases) {
        ASSERT_EQ(
            Run("--headless --scene " + std::string(c.scene) + " --script '" + file.string() + "'"),
            0)
            << Read("err.txt");
        std::istringstream lines(Read("out.txt"));
        std::string line;
        nlohmann::json first;
        while (std::getline(lines, line)) {
            const nlohmann::json state = nlohmann::json::parse(line);
            if (state["level"].is_string()) {
                first = state;
                break;
            }
        }
        ASSERT_TRUE(first.is_object()) << c.scene << ": no level within 240 frames";
        EXPECT_EQ(first["level"], c.level) << c.scene;
        EXPECT_EQ(first["phase"], c.phase) << c.scene;
        EXPECT_EQ(first["view"], c.view) << c.scene;
        EXPECT_EQ(first["menu"], c.menu) << c.scene;
    }
    const fs::path wrong = Write("wrong.txt", "frames 120\nexpect level null\n");
    EXPECT_EQ(Run("--headless --scene HandlingEmotions/Nowhere --script '" + wrong.string() + "'"),
              0);
    EXPECT_NE(Read("err.txt").find("no scene HandlingEmotions/Nowhere (the scenes: "),
              std::string::npos)
        << Read("err.txt");
}

// Two screenshots of the same frame, sampled on a grid. The accelerated and the software
// rasteriser filter textures differently, so single samples on an edge may differ; the pictures
// as a whole must not.
void ExpectAlike(const fs::path& first, const fs::path& second, const std::string& what) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> a(IMG_Load(first.c_str()),
                                                               SDL_FreeSurface);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> b(IMG_Load(second.c_str()),
                                                               SDL_FreeSurface);
    ASSERT_TRUE(a && b) << what;
    ASSERT_EQ(a->w, 1920) << what;
    ASSERT_EQ(b->w, 1920) << what;
    ASSERT_EQ(a->h, b->h) << what;
    a.reset(SDL_ConvertSurfaceFormat(a.get(), SDL_PIXELFORMAT_RGBA32, 0));
    b.reset(SDL_ConvertSurfaceFormat(b.get(), SDL_PIXELFORMAT_RGBA32, 0));
    int samples = 0;
    int differing = 0;
    long total = 0;
    for (int y = 20; y < a->h; y += 37) {
        for (int x = 20; x < a->w; x += 41) {
            const auto* pa = static_cast<const uint8_t*>(a->pixels) + y * a->pitch + x * 4;
            const auto* pb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch + x * 4;
            int worst = 0;
            for (int channel = 0; channel < 3; ++channel) {
                worst = std::max(worst, std::abs(pa[channel] - pb[channel]));
            }
            ++samples;
            total += worst;
            differing += worst > 12 ? 1 : 0;
        }
    }
    EXPECT_LE(static_cast<double>(total) / samples, 3.0) << what << "mean channel difference";
    EXPECT_LE(differing, samples / 50)
        << what << differing << " of " << samples << " samples differ by more than 12";
}

TEST_F(ExecutableTest, AWindowDrawsWhatAHeadlessRunDraws) {
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    const kq_test::XvfbServer server("1280x1024x24");
    ASSERT_TRUE(server.Started()) << "Xvfb did not start";
    auto scriptFor = [&](const std::string& name) {
        return Write(name + ".txt",
                     "frames 30\nshot " + (m_folder / (name + ".png")).string() + "\n");
    };
    const fs::path headless = scriptFor("headless");
    ASSERT_EQ(Run("--headless --script '" + headless.string() + "'"), 0) << Read("err.txt");
    // The window runs leave leak checking out: the X11 and D-Bus libraries SDL loads and unloads
    // keep allocations for the whole process, which LeakSanitizer cannot attribute; the headless
    // runs of the same code are leak-checked. One window takes the renderer SDL chooses, the
    // other SDL's software one, which the game draws into a picture of its own and shows through
    // the window's surface.
    for (const std::string driver : {"", "SDL_RENDER_DRIVER=software "}) {
        const fs::path window = scriptFor("window");
        ASSERT_EQ(Run("--window 640x360 --script '" + window.string() + "'",
                      "env " + driver + "DISPLAY=" + server.Display() +
                          " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "
                          "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" "),
                  0)
            << driver << Read("err.txt");
        ExpectAlike(m_folder / "headless.png", m_folder / "window.png", driver);
    }
}

}  // namespace
}  // namespace app
