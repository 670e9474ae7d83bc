// The success badge of a scene button: which image shows for a completed or favourite scene, the
// bounce on every success event, and the favourite toggle.
#include "game/ui/SuccessButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "MenusWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/SceneButton.h"

namespace Vendra::UI {
namespace {

using testing::MenusWorld;

class SuccessButtonTest : public ::testing::Test {
protected:
    SuccessButtonTest() {
        m_world.AddRegistry({2});
        auto sceneNode = std::make_unique<engine::Node>("1Scene");
        SceneButton& scene = sceneNode->AddComponent<SceneButton>();
        scene.Owner = &m_world.Level(0, 0);
        engine::Node& badgeNode = sceneNode->CreateChild("Badge");
        badgeNode.SetActive(false);  // found although inactive
        m_badge = &badgeNode.AddComponent<SuccessButton>();
        m_success = &badgeNode.CreateChild("Success").AddComponent<engine::Image>();
        m_favorite = &badgeNode.CreateChild("Favorite").AddComponent<engine::Image>();
        m_badge->SuccessImage = m_success;
        m_badge->FavoriteImage = m_favorite;
        m_world.Root().AddChild(std::move(sceneNode));
        badgeNode.SetActive(true);
        m_world.Frames(1);  // the saved progress is applied: a first success event
    }

    // Which image shows: "none", "success" or "favorite"; and what the tap tints.
    std::string Shown() const {
        EXPECT_FALSE(m_success->IsEnabled() && m_favorite->IsEnabled());
        const engine::Graphic* target = m_badge->ChangeFavoriteStatusButton()->TargetGraphic();
        if (m_favorite->IsEnabled()) {
            EXPECT_EQ(target, m_favorite);
            return "favorite";
        }
        EXPECT_EQ(target, m_success);
        return m_success->IsEnabled() ? "success" : "none";
    }
    float Scale() const { return m_badge->GetNode().LocalScale().x; }

    MenusWorld m_world;
    SuccessButton* m_badge = nullptr;
    engine::Image* m_success = nullptr;
    engine::Image* m_favorite = nullptr;
};

TEST_F(SuccessButtonTest, TheBadgeShowsTheImageForTheScenesStateAndTheTapTogglesTheFavourite) {
    Data::LevelOwner& level = m_world.Level(0, 0);
    EXPECT_EQ(Shown(), "none");
    m_badge->ChangeFavoriteStatus();  // not completed: nothing changes
    EXPECT_FALSE(level.IsFavorite());
    EXPECT_EQ(Shown(), "none");

    level.SetLevelStatus(true, false);
    EXPECT_EQ(Shown(), "success");
    m_badge->ChangeFavoriteStatusButton()->Press();
    EXPECT_TRUE(level.IsFavorite());
    EXPECT_EQ(Shown(), "favorite");
    m_badge->ChangeFavoriteStatusButton()->Press();
    EXPECT_EQ(Shown(), "success");
    EXPECT_TRUE(m_world.Prefs().HasKey("KQData")) << "each toggle is saved";
}

TEST_F(SuccessButtonTest, EverySuccessEventBouncesTheBadgeFromNothingThroughOneAndAHalfToOne) {
    m_world.Seconds(1.0);
    ASSERT_EQ(Scale(), 1.0f);
    m_world.Level(0, 0).SetLevelStatus(true, false);
    EXPECT_EQ(Scale(), 0.0f);
    struct Sample {
        double after;  // seconds since the event
        float scale;
    };
    const std::vector<Sample> samples = {{0.5, 1.5f}, {0.75, 1.0f}};
    double elapsed = 0.0;
    for (const Sample& s : samples) {
        m_world.Seconds(s.after - elapsed);
        elapsed = s.after;
        EXPECT_FLOAT_EQ(Scale(), s.scale) << "at " << s.after << " s";
    }
}

}  // namespace
}  // namespace Vendra::UI
