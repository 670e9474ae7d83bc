// The level card window: opening out of the card button and closing back into it, paging with
// wrap-around, the pro-tip entries and their breaks, the remembered position across categories,
// zoom with its icon and scroll view, the buttons area, and the screenshot with its mask.
#include "game/ui/UICard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ImageLoader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteAsset.h"
#include "engine/ui/Text.h"
#include "game/core/BackKey.h"
#include "game/core/MyInput.h"
#include "game/quick_actions/MenusWorld.h"
#include "game/ui/CardProTip.h"
#include "game/ui/UIZoomCard.h"

namespace Vendra::UI {
namespace {

using Vendra::testing::MenusOptions;
using Vendra::testing::MenusWorld;

MenusOptions WithTips() {
    MenusOptions options;
    options.scenes = {4, 2, 1, 0};
    options.tips["0/0"] = {"First tip", "Second\nline", "Third"};
    options.tips["0/1"] = {"Only one"};
    options.tips["1/0"] = {"Cooperate"};
    return options;
}

class UICardTest : public ::testing::Test {
protected:
    UICardTest() : m_world(WithTips()) { m_world.StartUp(); }

    UICard& Card() { return m_world.Card(); }
    engine::Node& Window() { return Card().GetNode(); }
    std::string LevelName() { return m_world.Get<engine::Text>("UI/Card/LevelName").GetText(); }
    engine::Node& Staff() { return *m_world.Find("UI/Card/Staff"); }
    engine::Vector3 CardButtonPosition() { return m_world.Find("UI/CardButton")->WorldPosition(); }
    void Open(Data::ECategoryMenu category) { Card().Open(category, CardButtonPosition(), false); }
    // The container's children once the frame's destroys have run: "Entry:<text>" or "Break".
    std::vector<std::string> ListAfterFrame() {
        m_world.RunFrames(1);
        std::vector<std::string> list;
        for (const auto& child : m_world.Find("UI/Card/Staff/Tips")->Children()) {
            if (auto* tip = child->GetComponent<CardProTip>()) {
                list.push_back("Entry:" + tip->ProTipValue->GetText());
            } else {
                list.push_back(child->GetName());
            }
        }
        return list;
    }

    MenusWorld m_world;
};

TEST_F(UICardTest, BeforeTheFirstOpenTheWindowIsHiddenAtScaleZeroAndUnzoomed) {
    EXPECT_FALSE(Window().ActiveSelf());
    EXPECT_EQ(Window().LocalScale(), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(Card().ZoomEnabled());
    EXPECT_FLOAT_EQ(Staff().LocalScale().x, 0.65f);
    EXPECT_FALSE(Card().Scroll()->IsEnabled());
}

TEST_F(UICardTest, OpensOutOfTheCardButtonAndClosesBackIntoItThroughTheBackKey) {
    const size_t actionsBefore = MyInput::EscapeActionCount();
    ASSERT_FALSE(m_world.Find("UI/Blur")->ActiveSelf());
    Open(Data::ECategoryMenu::HandlingEmotions);
    EXPECT_TRUE(Window().ActiveSelf());
    EXPECT_TRUE(m_world.Find("UI/Blur")->ActiveSelf());
    EXPECT_EQ(Window().WorldPosition(), CardButtonPosition());
    EXPECT_EQ(MyInput::EscapeActionCount(), actionsBefore + 1);
    EXPECT_EQ(m_world.Get<engine::Text>("UI/Card/Title").GetText(), "HandlingEmotions EN");

    m_world.RunSeconds(0.25);
    const float halfway = Window().LocalScale().x;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    m_world.RunSeconds(0.3);
    EXPECT_EQ(Window().LocalScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Window().LocalPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));

    const int clicks = m_world.Clicks();
    BackKey::Press();
    m_world.RunFrames(1);
    EXPECT_EQ(MyInput::EscapeActionCount(), actionsBefore);
    EXPECT_EQ(m_world.Clicks(), clicks + 1);
    EXPECT_TRUE(Window().ActiveSelf()) << "it shrinks first";
    m_world.RunSeconds(0.55);
    EXPECT_FALSE(Window().ActiveSelf());
    EXPECT_FALSE(m_world.Find("UI/Blur")->ActiveSelf());
    EXPECT_EQ(Window().LocalScale(), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Window().WorldPosition(), CardButtonPosition());
}

TEST_F(UICardTest, ReopeningWhileClosingGrowsFromWhereTheWindowIsAndStaysOpen) {
    Open(Data::ECategoryMenu::HandlingEmotions);
    m_world.RunSeconds(0.6);
    Card().Hide();
    m_world.RunSeconds(0.25);
    const float shrunk = Window().LocalScale().x;
    ASSERT_LT(shrunk, 1.0f);
    Open(Data::ECategoryMenu::EngagingCooperation);
    m_world.RunFrames(1);
    EXPECT_LT(Window().LocalScale().x, 1.0f);
    m_world.RunSeconds(0.6);
    EXPECT_TRUE(Window().ActiveSelf()) << "the killed close does not deactivate the window";
    EXPECT_TRUE(m_world.Find("UI/Blur")->ActiveSelf());
    EXPECT_EQ(Window().LocalScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(UICardTest, TheInstantFormShowsAtOnceWithoutABackAction) {
    const size_t actionsBefore = MyInput::EscapeActionCount();
    Card().Open(Data::ECategoryMenu::HandlingEmotions, CardButtonPosition(), true);
    EXPECT_EQ(Window().LocalScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(Window().LocalPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(MyInput::EscapeActionCount(), actionsBefore);
}

TEST_F(UICardTest, ClosingByTheControlTakesTheBackActionSoTheNextPressGoesBack) {
    bool wentBack = false;
    MyInput::SetActiveEscapeAction([&] { wentBack = true; });  // the main menu's action
    const size_t actionsBefore = MyInput::EscapeActionCount();
    Open(Data::ECategoryMenu::HandlingEmotions);
    m_world.RunSeconds(0.6);
    ASSERT_EQ(MyInput::EscapeActionCount(), actionsBefore + 1);
    Card().Hide();
    m_world.RunSeconds(0.6);
    ASSERT_FALSE(Window().ActiveSelf());
    EXPECT_EQ(MyInput::EscapeActionCount(), actionsBefore);

    const int clicks = m_world.Clicks();
    BackKey::Press();
    m_world.RunFrames(1);
    EXPECT_TRUE(wentBack);
    EXPECT_EQ(m_world.Clicks(), clicks) << "no click on the closed window";
}

TEST_F(UICardTest, PagingWrapsAroundInBothDirectionsThroughEveryScene) {
    m_world.Category(0).Levels[2]->SetSuccess(true);  // completed scenes are paged through too
    Open(Data::ECategoryMenu::HandlingEmotions);
    ASSERT_EQ(LevelName(), "Scene 0_0");

    struct Step {
        bool forward;
        int id;
        const char* name;
    };
    const Step steps[] = {
        {true, 1, "Scene 0_1"},  {true, 2, "Scene 0_2"},  {true, 3, "Scene 0_3"},
        {true, 0, "Scene 0_0"},  {false, 3, "Scene 0_3"}, {false, 2, "Scene 0_2"},
        {false, 1, "Scene 0_1"}, {false, 0, "Scene 0_0"}, {false, 3, "Scene 0_3"}};
    for (const Step& step : steps) {
        step.forward ? Card().NextLevel() : Card().PrevLevel();
        EXPECT_EQ(Card().CurrentLevelId(), step.id);
        EXPECT_EQ(LevelName(), step.name);
        EXPECT_EQ(Card().CurrentLevel(),
                  m_world.Category(0).Levels[static_cast<size_t>(step.id)].Get());
    }
}

TEST_F(UICardTest, EachSceneListsItsTipsWithBreaksOnlyBetweenTwoEntries) {
    Open(Data::ECategoryMenu::HandlingEmotions);
    EXPECT_EQ(ListAfterFrame(),
              (std::vector<std::string>{"Entry:First tip", "Break", "Entry:Second line", "Break",
                                        "Entry:Third"}))
        << "three tips; a line feed shows as a space";
    EXPECT_EQ(Card().ProTips().size(), 3u);

    Card().NextLevel();
    EXPECT_EQ(ListAfterFrame(), (std::vector<std::string>{"Entry:Only one"}));
    EXPECT_EQ(Card().ProTips().size(), 1u);

    Card().NextLevel();
    EXPECT_EQ(ListAfterFrame(), (std::vector<std::string>{}));
    EXPECT_TRUE(Card().ProTips().empty());
    EXPECT_EQ(LevelName(), "Scene 0_2");
}

TEST_F(UICardTest, TheRememberedPositionCarriesOverAndFallsBackToTheFirstSceneWhereItIsMissing) {
    struct Case {
        int pageTo;
        Data::ECategoryMenu next;
        int expectedId;
        const char* expectedName;
    };
    const Case cases[] = {
        {1, Data::ECategoryMenu::EngagingCooperation, 1, "Scene 1_1"},  // kept as it is
        {3, Data::ECategoryMenu::EngagingCooperation, 0, "Scene 1_0"},  // beyond its two scenes
        {3, Data::ECategoryMenu::PraiseAndAppreciation, 0, ""},         // a category with none
    };
    for (const Case& c : cases) {
        Open(Data::ECategoryMenu::HandlingEmotions);
        Card().ShowLevel(c.pageTo);
        Card().Hide();
        m_world.RunSeconds(0.6);
        Open(c.next);
        EXPECT_EQ(Card().CurrentLevelId(), c.expectedId);
        EXPECT_EQ(LevelName(), c.expectedName);
        EXPECT_EQ(Card().CurrentCategory(), &m_world.Category(static_cast<int>(c.next)));
        Card().Hide();
        m_world.RunSeconds(0.6);
    }
}

TEST_F(UICardTest, ACategoryWithoutScenesShowsNoTipsOfTheSceneShownBefore) {
    Open(Data::ECategoryMenu::HandlingEmotions);
    ASSERT_EQ(ListAfterFrame().size(), 5u);
    Card().Hide();
    m_world.RunSeconds(0.6);
    Open(Data::ECategoryMenu::PraiseAndAppreciation);
    EXPECT_TRUE(Window().ActiveSelf());
    EXPECT_EQ(ListAfterFrame(), (std::vector<std::string>{}));
    EXPECT_EQ(Card().CurrentLevel(), nullptr);
    Card().NextLevel();  // nothing to page through
    Card().PrevLevel();
    EXPECT_EQ(Card().CurrentLevelId(), 0);
}

TEST_F(UICardTest, ZoomTogglesTheScaleTheScrollViewAndTheIconAndEveryCloseUnzooms) {
    auto& icon = m_world.Get<UIZoomCard>("UI/Card/Zoom");
    auto& image = m_world.Get<engine::Image>("UI/Card/Zoom");
    const engine::SpriteAsset* zoomPicture = image.SpriteAssetRef().Get();
    Open(Data::ECategoryMenu::HandlingEmotions);
    m_world.RunSeconds(0.6);

    Card().Zoom();
    EXPECT_TRUE(Card().ZoomEnabled());
    EXPECT_TRUE(Card().Scroll()->IsEnabled());
    EXPECT_TRUE(icon.Zoom());
    const engine::SpriteAsset* unzoomPicture = image.SpriteAssetRef().Get();
    ASSERT_NE(unzoomPicture, nullptr);
    EXPECT_NE(unzoomPicture, zoomPicture);
    m_world.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(Staff().LocalScale().x, 1.2f);
    EXPECT_FLOAT_EQ(Staff().LocalScale().y, 1.2f);

    // Panning while zoomed moves the content; unzooming brings y back and leaves x.
    Staff().SetAnchoredPosition({120.0f, -80.0f});
    Card().Zoom();
    EXPECT_FALSE(Card().Scroll()->IsEnabled());
    EXPECT_EQ(image.SpriteAssetRef().Get(), zoomPicture);
    m_world.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(Staff().LocalScale().x, 0.65f);
    EXPECT_FLOAT_EQ(Staff().AnchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(Staff().AnchoredPosition().x, 120.0f);

    Card().Zoom();
    m_world.RunSeconds(0.6);
    Card().Hide();
    EXPECT_FALSE(Card().ZoomEnabled());
    EXPECT_FALSE(icon.Zoom());
    EXPECT_EQ(image.SpriteAssetRef().Get(), zoomPicture);
    m_world.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(Staff().LocalScale().x, 0.65f);
}

TEST_F(UICardTest, TheButtonsAreaFollowsTheAnchorHorizontallyAndStaysAtItsAnchorVertically) {
    engine::Node& area = *m_world.Find("UI/Card/ButtonsArea");
    engine::Node& anchor = *m_world.Find("UI/Card/Staff/ButtonsAnchor");
    Open(Data::ECategoryMenu::HandlingEmotions);
    for (int frame = 0; frame < 40; ++frame) {  // through the opening, then the zoom
        if (frame == 20) {
            Card().Zoom();
        }
        m_world.RunFrames(1);
        EXPECT_NEAR(area.WorldPosition().x, anchor.WorldPosition().x, 1e-3f) << frame;
        EXPECT_FLOAT_EQ(area.AnchoredPosition().y, 0.0f) << frame;
    }
}

TEST_F(UICardTest, AScreenshotUnzoomsAtOnceAndCapturesTheMaskWhichIsHiddenAfterwards) {
    Open(Data::ECategoryMenu::HandlingEmotions);
    m_world.RunSeconds(0.6);
    Card().Zoom();
    m_world.RunSeconds(0.6);

    Card().MakeScreenshot();
    EXPECT_FALSE(Card().ZoomEnabled());
    EXPECT_FLOAT_EQ(Staff().LocalScale().x, 0.65f);
    EXPECT_FALSE(m_world.Find("UI/Card/Mask")->ActiveSelf());
    ASSERT_EQ(m_world.Share().Shares().size(), 1u);
    EXPECT_EQ(m_world.Share().Shares()[0].text, "");

    // The red mask covers the card (1000 x 1000 at the centre, the zoom icon in its middle).
    const auto bytes = engine::Files::ReadBytes(m_world.Share().Shares()[0].imagePath);
    ASSERT_TRUE(bytes.has_value());
    const engine::ImageData picture = engine::ImageLoader::LoadBitmap(*bytes);
    ASSERT_EQ(picture.Width(), 764);
    const engine::Rgba8 middle = picture.Pixel(100, 300);
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.g, 50);
    EXPECT_LT(middle.b, 50);
}

}  // namespace
}  // namespace Vendra::UI
