// Rasters asked for ahead of the first draw: pictures of a tree that is not attached yet, the
// switched-off rule, and the main scene built on the splash's second frame and used by its load.
#include "app/ArtPrewarmer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/scenes/ViewElement.h"

namespace app {
namespace {

using engine::Node;

std::unique_ptr<engine::Sprite> Svg(const std::string& name) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)"
                            R"(<rect width="20" height="20" fill="#00ff00"/></svg>)";
    return std::make_unique<engine::Sprite>(name, std::vector<uint8_t>(svg.begin(), svg.end()));
}

engine::Image& ImageOn(Node& parent, const std::string& name, engine::Sprite& sprite) {
    Node& node = parent.CreateChild(name);
    node.SetSizeDelta({200, 100});
    auto& image = node.AddComponent<engine::Image>();
    image.SetSprite(engine::Ref<engine::Sprite>(&sprite));
    return image;
}

class ArtPrewarmerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(renderer, nullptr);
        renderer->SetWaitsForRasters(false);
    }
    void TearDown() override { renderer->FlushRasters(); }

    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateHeadless(640, 360);
};

TEST_F(ArtPrewarmerTest, ADetachedTreeAsksForItsSwitchedOnPicturesOnly) {
    auto shown = Svg("shown.svg");
    auto hidden = Svg("hidden.svg");
    auto below = Svg("below.svg");
    // Not attached to any world: no component has woken, as with a scene prepared ahead.
    auto root = std::make_unique<Node>("Canvas");
    root->AddComponent<engine::Canvas>().ApplyScreen({640, 360});
    ImageOn(*root, "Shown", *shown);
    engine::Image& off = ImageOn(*root, "Hidden", *hidden);
    ImageOn(off.GetNode(), "Below", *below);
    off.GetNode().SetActive(false);

    EXPECT_EQ(ArtPrewarmer::PrewarmImages(*renderer, *root, false), 1);
    EXPECT_TRUE(shown->IsPending());
    EXPECT_FALSE(hidden->IsPending());
    EXPECT_FALSE(below->IsPending());

    EXPECT_EQ(ArtPrewarmer::PrewarmImages(*renderer, *root, true), 3);
    EXPECT_TRUE(hidden->IsPending());
    EXPECT_TRUE(below->IsPending());
}

TEST_F(ArtPrewarmerTest, ALevelsViewsAreLeftOutWhenAskedSoOnlyTheirOwnTurnRasterisesThem) {
    auto chrome = Svg("chrome.svg");
    auto inView = Svg("in-view.svg");
    auto deeper = Svg("deeper.svg");
    auto root = std::make_unique<Node>("Canvas");
    root->AddComponent<engine::Canvas>().ApplyScreen({640, 360});
    ImageOn(*root, "Frame", *chrome);
    Node& view = root->CreateChild("View2");
    view.AddComponent<Vendra::UI::Scenes::ViewElement>();
    engine::Image& character = ImageOn(view, "Character", *inView);
    ImageOn(character.GetNode(), "Prop", *deeper);

    EXPECT_EQ(ArtPrewarmer::PrewarmImages(*renderer, *root, false, true), 1);
    EXPECT_TRUE(chrome->IsPending());
    EXPECT_FALSE(inView->IsPending());
    EXPECT_FALSE(deeper->IsPending());
    // The view itself, when its turn comes, asks for everything below it.
    EXPECT_EQ(ArtPrewarmer::PrewarmImages(*renderer, view, true), 2);
    EXPECT_TRUE(deeper->IsPending());
}

TEST_F(ArtPrewarmerTest, TheMainSceneIsBuiltOnTheSplashsSecondFrameAndItsLoadUsesIt) {
    engine::World world;
    int mainBuilds = 0;
    world.RegisterScene(0, "splash", [] { return std::make_unique<Node>("splash"); });
    world.RegisterScene(ArtPrewarmer::kMainScene, "main", [&mainBuilds] {
        ++mainBuilds;
        return std::make_unique<Node>("main");
    });
    ASSERT_TRUE(world.LoadScene(0));
    ArtPrewarmer prewarmer(world, *renderer);
    std::vector<int> buildsAfterFrame;
    for (int frame = 0; frame < 4; ++frame) {
        world.RunFrame(1.0f / 60.0f);
        prewarmer.Update();
        buildsAfterFrame.push_back(mainBuilds);
    }
    // The first splash frame is left alone: it is the one the player waits for.
    EXPECT_EQ(buildsAfterFrame, (std::vector<int>{0, 1, 1, 1}));

    world.LoadSceneAsync(ArtPrewarmer::kMainScene);
    world.RunFrame(1.0f / 60.0f);
    prewarmer.Update();
    world.RunFrame(1.0f / 60.0f);
    prewarmer.Update();
    ASSERT_EQ(world.ActiveSceneIndex(), ArtPrewarmer::kMainScene);
    EXPECT_EQ(mainBuilds, 1);
}

}  // namespace
}  // namespace app
