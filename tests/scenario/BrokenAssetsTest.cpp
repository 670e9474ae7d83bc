// A copy of the packaged assets with one file of the main scene damaged or missing: the start
// never hangs on the splash. Art, sound and animation stand in (a placeholder, silence, the
// animation's end) and the menus come; a main scene that cannot load ends a headless run at once
// with status 1 and an error line naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "scenario/GameProcess.h"
#include "scenario/ScenarioPaths.h"
#include "scenario/ScenePlayer.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;

const fs::path kStagedAssets = fs::path(KQ_BINARY_DIR) / "assets";

void Overwrite(const fs::path& file, const std::string& bytes) {
    fs::remove(file);  // a copy, never the file a link points to
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string Head(const fs::path& file, size_t bytes) {
    std::ifstream in(file, std::ios::binary);
    std::string text(bytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(bytes));
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

TEST(BrokenAssetsTest, ADamagedFileOfTheMainSceneNeverKeepsTheGameOnItsSplash) {
    struct Case {
        const char* name;
        const char* file;
        std::function<void(const fs::path&)> damage;
        bool starts;
    };
    const auto remove = [](const fs::path& file) { fs::remove(file); };
    const auto noise = [](const fs::path& file) { Overwrite(file, "not what it should be\n"); };
    const Case cases[] = {
        {"a picture that is not SVG", "art/ui/button.svg", noise, true},
        {"a picture missing", "art/ui/button.svg", remove, true},
        {"an animation that is not JSON", "anim/intro.anim", noise, true},
        {"an animation cut short", "anim/intro.anim",
         [](const fs::path& file) { Overwrite(file, Head(file, 100)); }, true},
        {"a sound that is noise", "audio/click.wav", noise, true},
        {"a sound missing", "audio/soundtrack.wav", remove, true},
        {"the main scene cut short", "scenes/main.json",
         [](const fs::path& file) { Overwrite(file, Head(file, 3000)); }, false},
        {"the main scene missing", "scenes/main.json", remove, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = FreshFolder("BrokenAssets");
        const fs::path assets = folder / "assets";
        // The staged folder links to the checkout: copied with the links followed.
        fs::copy(kStagedAssets, assets, fs::copy_options::recursive);
        ASSERT_FALSE(fs::is_symlink(assets / c.file));
        c.damage(assets / c.file);

        GameProcess game(kGameExecutable.string(),
                         {"--headless", "--assets", assets.string(), "--data-dir",
                          (folder / "data").string(), "--script", "-"});
        ScenePlayer player(game);
        const bool menus = player.WaitUntil(
            [](const nlohmann::json& s) {
                return s["menu"] == "MainMenu" && s["menusVisible"] == true;
            },
            60 * 40);
        if (c.starts) {
            EXPECT_TRUE(menus) << "the game stayed on " << player.State().value_or("{}")["scene"];
            EXPECT_TRUE(game.LogContains("; a stand-in is used"));
            game.Send("quit");
            EXPECT_EQ(game.Wait(), 0);
        } else {
            EXPECT_FALSE(menus);
            EXPECT_EQ(game.Wait(), 1);
            EXPECT_TRUE(game.LogContains("[Start] Kin Quest cannot start: the file " +
                                         (assets / c.file).string()));
        }
    }
}

}  // namespace
}  // namespace scenario
