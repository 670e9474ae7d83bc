// The category tile and its card button: the score text, the hidden and shown looks, the
// notification pulse with its scale-back, the complete picture, and the coming-soon tile.
#include "game/ui/CardButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenusWorld.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAsset.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/ui/BaseMenu.h"
#include "game/ui/CategoryButton.h"
#include "game/ui/MainMenu.h"
#include "game/ui/UIManager.h"

namespace Vendra::UI {
namespace {

using testing::MenusWorld;

std::unique_ptr<engine::SpriteAsset> MakeSprite(const std::string& name) {
    return std::make_unique<engine::SpriteAsset>(
        name, std::make_unique<engine::Sprite>(name, std::vector<uint8_t>{}));
}

// One category tile with its card button, as the main menu's content lays it out.
struct Tile {
    CategoryButton* tile = nullptr;
    engine::Image* picture = nullptr;
    CardButton* card = nullptr;
    engine::Button* button = nullptr;
    engine::Animator* animator = nullptr;
    engine::Image* cardImage = nullptr;
    engine::Text* score = nullptr;
    engine::Node* normal = nullptr;
    engine::Node* complete = nullptr;
};

class CardButtonTest : public ::testing::Test {
protected:
    Tile AddTile(Data::ECategoryMenu category) {
        auto node = std::make_unique<engine::Node>("Tile" + Data::CategoryName(category));
        Tile t;
        t.picture = &node->AddComponent<engine::Image>();
        t.picture->SetSprite(engine::Ref<engine::SpriteAsset>(m_ownPicture.get()));
        t.tile = &node->AddComponent<CategoryButton>();
        t.tile->ContentImage = t.picture;
        t.tile->SoonSprite = m_soon.get();
        t.tile->TargetCategory = category;
        engine::Node& cardNode = node->CreateChild("Card");
        t.cardImage = &cardNode.AddComponent<engine::Image>();
        t.button = &cardNode.AddComponent<engine::Button>();
        t.animator = &cardNode.AddComponent<engine::Animator>();
        t.card = &cardNode.AddComponent<CardButton>();
        t.score = &cardNode.CreateChild("Score").AddComponent<engine::Text>();
        t.normal = &cardNode.CreateChild("CardPicture");
        t.complete = &cardNode.CreateChild("CompletePicture");
        t.card->ScoreText = t.score;
        t.card->CardRef = t.normal;
        t.card->CardCompleteRef = t.complete;
        m_world.Root().AddChild(std::move(node));
        return t;
    }

    MenusWorld m_world;
    std::unique_ptr<engine::SpriteAsset> m_ownPicture = MakeSprite("tile.svg");
    std::unique_ptr<engine::SpriteAsset> m_soon = MakeSprite("soon.svg");
};

// What a card shows, read from its widgets.
struct CardLook {
    std::string text;
    bool shown;         // opaque and interactable
    bool notification;  // the pulse animator runs
    bool complete;      // the complete picture instead of the normal one

    bool operator==(const CardLook&) const = default;
};

std::ostream& operator<<(std::ostream& out, const CardLook& look) {
    return out << "{" << look.text << (look.shown ? " shown" : " hidden")
               << (look.notification ? " pulsing" : "") << (look.complete ? " complete" : "")
               << "}";
}

CardLook LookOf(const Tile& t) {
    const bool opaque = t.cardImage->GetColor() == engine::Color{1.0f, 1.0f, 1.0f, 1.0f} &&
                        t.score->GetColor() == engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
    const bool transparent = t.cardImage->GetColor().a == 0.0f && t.score->GetColor().a == 0.0f;
    EXPECT_TRUE(opaque || transparent) << "a card is either fully shown or fully hidden";
    EXPECT_NE(t.normal->ActiveSelf(), t.complete->ActiveSelf()) << "exactly one picture shows";
    return {t.score->GetText(), opaque && t.button->Interactable(), t.animator->IsEnabled(),
            t.complete->ActiveSelf()};
}

TEST_F(CardButtonTest,
       ScoreLookPulseAndPictureFollowTheProgressAndEachChangeRepublishesTheShortcuts) {
    m_world.Root().CreateChild("Game").AddComponent<Game>();
    Data::ScenesDataBase& registry = m_world.AddRegistry({3});
    const Tile t = AddTile(Data::ECategoryMenu::HandlingEmotions);
    m_world.Frames(1);  // the saved (empty) progress is applied: DataLoaded

    struct Step {
        const char* what;
        std::function<void()> action;
        CardLook expected;
        size_t publishes;  // launcher shortcut lists published by the card's score updates
    };
    const std::vector<Step> steps = {
        {"nothing completed yet", [] {}, {"0/3", false, false, false}, 0},
        {"first scene completed",
         [&] { m_world.Level(0, 0).SetLevelStatus(true, false); },
         {"1/3", true, true, false},
         1},
        {"second scene completed",
         [&] { m_world.Level(0, 1).SetLevelStatus(true, false); },
         {"2/3", true, true, false},
         1},
        {"last scene completed",
         [&] { m_world.Level(0, 2).SetLevelStatus(true, false); },
         {"3/3", true, true, true},
         1},
        {"favourite toggled on a completed scene",
         [&] { m_world.Level(0, 2).SetLevelStatus(true, true); },
         {"3/3", true, true, true},
         1},
        {"progress reset", [&] { registry.ResetData(); }, {"0/3", false, false, false}, 3},
    };
    for (const Step& step : steps) {
        const size_t before = m_world.Shortcuts().published.size();
        step.action();
        EXPECT_EQ(LookOf(t), step.expected) << step.what;
        EXPECT_EQ(m_world.Shortcuts().published.size() - before, step.publishes) << step.what;
    }
}

TEST_F(CardButtonTest, OpeningTheCardStopsThePulseAndScalesTheCardBackOverHalfASecond) {
    m_world.AddRegistry({2});
    const Tile t = AddTile(Data::ECategoryMenu::HandlingEmotions);
    m_world.Frames(1);
    m_world.Level(0, 0).SetLevelStatus(true, false);
    ASSERT_TRUE(t.animator->IsEnabled());
    engine::Node& cardNode = t.card->GetNode();
    cardNode.SetLocalScale({1.4f, 1.4f, 1.4f});  // where the pulse left it

    t.card->OpenCard();  // no card window in this scene: an error line, the pulse still stops
    EXPECT_FALSE(t.animator->IsEnabled());
    m_world.Seconds(0.25);
    EXPECT_GT(cardNode.LocalScale().x, 1.0f);
    EXPECT_LT(cardNode.LocalScale().x, 1.4f);
    m_world.Seconds(0.25);
    EXPECT_EQ(cardNode.LocalScale(), engine::Vector3::One());
}

TEST_F(CardButtonTest, ACategoryWithoutScenesShowsTheSoonPictureOpensNothingAndKeepsItsCardHidden) {
    m_world.AddRegistry({0, 2});
    engine::Node& menus = m_world.Root().CreateChild("Menus");
    UIManager& ui = menus.AddComponent<UIManager>();
    engine::Node& mainMenu = menus.CreateChild("Main");
    ui.MainMenu = &mainMenu.AddComponent<MainMenu>();
    for (int i = 0; i < 2; ++i) {
        ui.CategoryMenus.emplace_back(
            &menus.CreateChild("Category" + std::to_string(i)).AddComponent<BaseMenu>());
    }
    ui.Awake();  // maps the menus added after the manager was created
    const Tile empty = AddTile(Data::ECategoryMenu::HandlingEmotions);
    const Tile full = AddTile(Data::ECategoryMenu::EngagingCooperation);
    m_world.Frames(1);
    ui.SetStartCurrentMenu();

    EXPECT_EQ(empty.picture->SpriteAssetRef().Get(), m_soon.get());
    EXPECT_EQ(full.picture->SpriteAssetRef().Get(), m_ownPicture.get());
    EXPECT_FALSE(LookOf(empty).shown);

    empty.tile->OpenCategory();
    EXPECT_EQ(ui.CurrentMenu(), ui.MainMenu.Get());
    full.tile->OpenCategory();  // no fade in this scene: the switch runs at once
    EXPECT_EQ(ui.CurrentMenu(), ui.CategoryMenus[1].Get());

    // A second DataLoaded-style refresh keeps each tile's own picture.
    empty.tile->Init();
    full.tile->Init();
    EXPECT_EQ(empty.picture->SpriteAssetRef().Get(), m_soon.get());
    EXPECT_EQ(full.picture->SpriteAssetRef().Get(), m_ownPicture.get());
}

}  // namespace
}  // namespace Vendra::UI
