// Live authoring end to end: the game watches a copy of content/ while it shows a view; a line of
// that view's scene is edited and, once the game reports the reload, shows at the same view; a
// broken edit shows the error overlay (file, line, what is wrong) while the old text keeps
// playing; the fix clears the overlay. Waits are bounded by wall time, generously: the reload
// itself takes well under a second.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "scenario/GameProcess.h"
#include "scenario/ScenarioPaths.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr auto kPatience = std::chrono::seconds(60);

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// As an editor saves: a new file renamed over the old one.
void Save(const fs::path& file, const std::string& text) {
    const fs::path temporary = file.string() + ".saving";
    std::ofstream(temporary) << text;
    fs::rename(temporary, file);
}

// The number of the line of `text` that starts `fragment`, from 1.
int LineOf(const std::string& text, const std::string& fragment) {
    const size_t at = text.find(fragment);
    return at == std::string::npos
               ? 0
               : static_cast<int>(std::count(text.begin(), text.begin() + at, '\n')) + 1;
}

class WatchedGame {
public:
    WatchedGame(const fs::path& data, const fs::path& content, const std::string& scene)
        : m_game(kGameExecutable.string(), {"--headless", "--data-dir", data.string(), "--scene",
                                            scene, "--watch", content.string(), "--script", "-"}) {}

    Json Ask(const std::string& command) {
        if (!m_game.Send(command)) {
            return {};
        }
        const std::optional<std::string> line = m_game.ReadLine();
        return line ? Json::parse(*line, nullptr, false) : Json();
    }

    // Returns at the game's first answer: it comes once the game has staged the folder's first
    // build (every scene compiled, many seconds under a sanitizer on a loaded machine) and
    // started. The waits below are for what follows: a reload compiles only what changed.
    void AwaitStart() { Ask("state"); }

    // Plays on, a few frames at a time, until `done` holds for the state; the last state.
    Json PlayUntil(const std::function<bool(const Json&)>& done, const std::string& what) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        Json state;
        while (std::chrono::steady_clock::now() < deadline) {
            m_game.Send("frames 6");
            state = Ask("state");
            if (!state.is_object()) {
                ADD_FAILURE() << "the game ended while waiting for " << what;
                return state;
            }
            if (done(state)) {
                return state;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ADD_FAILURE() << "no " << what << " within " << kPatience.count() << " s: " << state;
        return state;
    }

    std::vector<std::string> Texts() { return Ask("texts")["texts"]; }
    int Quit() {
        m_game.Send("quit");
        return m_game.Wait();
    }

private:
    GameProcess m_game;
};

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(ContentWatchTest, AnEditShowsAtTheSameViewABrokenOneShowsTheOverlayAndTheFixClearsIt) {
    const fs::path folder = FreshFolder("ContentWatch");
    const fs::path content = folder / "content";
    fs::copy(fs::path(KQ_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    const fs::path scene = content / "scenes/HandlingEmotions/checkout.scene";
    WatchedGame game(folder / "data", content, "HandlingEmotions/Checkout@Middle:2");
    game.AwaitStart();

    const auto atTheView = [](const Json& state) {
        return state["level"] == "HandlingEmotions/Checkout" && state["phase"] == "answer:1" &&
               state["view"] == 1 && state["viewCompleted"] == true;
    };
    Json state = game.PlayUntil(atTheView, "view 2 of Middle");
    ASSERT_TRUE(atTheView(state));
    EXPECT_TRUE(state["contentError"].is_null()) << state;

    // A text of the view, as its scene file writes it.
    const std::string source = ReadFile(scene);
    std::string oldText;
    for (const std::string& text : game.Texts()) {
        if (source.find("en: " + text + "\n") != std::string::npos) {
            oldText = text;
        }
    }
    ASSERT_FALSE(oldText.empty()) << "no text of the view is in " << scene;
    const std::string newText = "A line edited while the game runs.";
    std::string edited = source;
    edited.replace(edited.find("en: " + oldText), 4 + oldText.size(), "en: " + newText);
    const int reloads = state["contentReloads"];
    Save(scene, edited);
    game.PlayUntil([&](const Json& s) { return s["contentReloads"] > reloads; }, "reload");
    state = game.PlayUntil(atTheView, "the same view after the reload");
    EXPECT_TRUE(Holds(game.Texts(), newText)) << "the edited line is not on screen";
    EXPECT_FALSE(Holds(game.Texts(), oldText));

    // A picture that does not exist: the overlay names the file and the line; the edited version
    // keeps playing.
    const size_t background = edited.find("bg bg/");
    const std::string broken = edited.substr(0, background) + "bg bg/nosuchplace" +
                               edited.substr(edited.find('\n', background));
    const int brokenLine = LineOf(broken, "bg bg/nosuchplace");
    Save(scene, broken);
    state = game.PlayUntil([](const Json& s) { return s["contentError"].is_string(); },
                           "the error overlay");
    const std::string overlay = state["contentError"].is_string() ? state["contentError"] : "";
    EXPECT_NE(overlay.find("checkout.scene:" + std::to_string(brokenLine) + ": "),
              std::string::npos)
        << overlay;
    EXPECT_NE(overlay.find("bg/nosuchplace"), std::string::npos) << overlay;
    EXPECT_TRUE(atTheView(state)) << state;
    const std::vector<std::string> texts = game.Texts();
    EXPECT_TRUE(Holds(texts, newText));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return text.find("bg/nosuchplace") != std::string::npos;
    })) << "the overlay is not on screen";

    Save(scene, edited);
    state = game.PlayUntil([](const Json& s) { return s["contentError"].is_null(); },
                           "the overlay to clear");
    EXPECT_TRUE(Holds(game.Texts(), newText));
    EXPECT_EQ(game.Quit(), 0);
}

// A folder that is broken when the game starts: the game plays what it would without --watch, the
// overlay names the problem, and the fix (with an edit) shows.
TEST(ContentWatchTest, AFolderBrokenAtTheStartPlaysOnAndItsFixShows) {
    const fs::path folder = FreshFolder("ContentWatchBroken");
    const fs::path content = folder / "content";
    fs::copy(fs::path(KQ_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    const fs::path scene = content / "scenes/HandlingEmotions/checkout.scene";
    const std::string source = ReadFile(scene);
    const size_t background = source.find("bg bg/");
    Save(scene, source.substr(0, background) + "bg bg/nosuchplace" +
                    source.substr(source.find('\n', background)));
    WatchedGame game(folder / "data", content, "HandlingEmotions/Checkout@Middle:2");
    game.AwaitStart();

    Json state = game.PlayUntil(
        [](const Json& s) { return s["view"] == 1 && s["viewCompleted"] == true; }, "the view");
    ASSERT_TRUE(state["contentError"].is_string()) << state;
    EXPECT_NE(state["contentError"].get<std::string>().find("bg/nosuchplace"), std::string::npos);

    std::string oldText;
    for (const std::string& text : game.Texts()) {
        if (source.find("en: " + text + "\n") != std::string::npos) {
            oldText = text;
        }
    }
    ASSERT_FALSE(oldText.empty());
    std::string fixed = source;
    fixed.replace(fixed.find("en: " + oldText), 4 + oldText.size(), "en: Fixed and edited.");
    Save(scene, fixed);
    game.PlayUntil(
        [](const Json& s) {
            return s["contentError"].is_null() && s["contentReloads"] > 0 && s["view"] == 1 &&
                   s["viewCompleted"] == true;
        },
        "the fix on screen");
    EXPECT_TRUE(Holds(game.Texts(), "Fixed and edited."));
    EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace scenario
