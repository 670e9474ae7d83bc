// The build step: the staged folder links the checkout's assets and holds one bundle per scene,
// named by the lower-cased level path with the template inside named as written; bundles of
// scenes that are gone disappear; a broken scene export stages nothing.
#include "ContentBuild.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/BundleReader.h"
#include "engine/platform/Files.h"
#include "fixtures/ScratchFolder.h"

namespace kq_content {
namespace {

namespace fs = std::filesystem;

BuildOptions Options(const std::string& out) {
    BuildOptions options;
    options.scenesExport = std::string(KQ_BINARY_DIR) + "/content/scenes.json";
    options.templates = std::string(KQ_SOURCE_DIR) + "/content/templates";
    options.sourceAssets = std::string(KQ_SOURCE_DIR) + "/assets";
    options.out = out;
    return options;
}

TEST(ContentBuildTest, StagesTheAssetsAndOneBundlePerScene) {
    engine::ScratchFolder out;
    // Left over from a scene that has since been removed.
    ASSERT_TRUE(engine::Files::EnsureFolder(out / "handlingemotions"));
    ASSERT_TRUE(engine::Files::WriteTextAtomic(out / "handlingemotions/gone", "{}"));

    std::vector<std::string> problems;
    ASSERT_TRUE(ContentBuild(Options(out.Path())).Run(problems)) << problems.front();

    EXPECT_TRUE(fs::is_symlink(out / "art"));
    EXPECT_TRUE(fs::exists(out / "art/bg/supermarket.svg"));
    EXPECT_TRUE(fs::exists(out / "offlineData.json"));
    EXPECT_FALSE(fs::exists(out / "handlingemotions/gone"));
    EXPECT_TRUE(fs::exists(out / "generated/registry.json"));

    const engine::BundleReadResult read =
        engine::BundleReader::Read(out / "resolvingconflicts/robotfight");
    ASSERT_TRUE(read.contents) << read.error;
    EXPECT_TRUE(read.contents->templates.contains("ResolvingConflicts/RobotFight"));
    EXPECT_TRUE(read.contents->templates.contains("PlayScreen"));
    ASSERT_TRUE(read.contents->assets.count("anim/next_pulse.anim"));
    EXPECT_EQ(read.contents->assets.at("anim/next_pulse.anim").type, "anim");
}

TEST(ContentBuildTest, ABrokenSceneExportStagesNothing) {
    engine::ScratchFolder out;
    ASSERT_TRUE(engine::Files::WriteTextAtomic(out / "scenes.json", R"({"scenes": [{"id": 4}]})"));
    BuildOptions options = Options(out / "assets");
    options.scenesExport = out / "scenes.json";
    std::vector<std::string> problems;
    EXPECT_FALSE(ContentBuild(options).Run(problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("scenes.json: /root/scenes/0/path: missing"), std::string::npos)
        << problems[0];
    EXPECT_FALSE(fs::exists(out / "assets"));
}

}  // namespace
}  // namespace kq_content
