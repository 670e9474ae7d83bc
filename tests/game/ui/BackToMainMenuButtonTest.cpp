// The back-to-main-menu control: one tap queues one switch through the fade; taps before the switch
// has run are ignored, and the control works again once it has.
#include "game/ui/BackToMainMenuButton.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/BaseMenu.h"
#include "game/ui/Fade.h"
#include "game/ui/MainMenu.h"
#include "game/ui/UIManager.h"

namespace Vendra::UI {
namespace {

class CountingMainMenu : public MainMenu {
public:
    void Show() override {
        ++shows;
        MainMenu::Show();
    }
    int shows = 0;
};

class BackToMainMenuButtonTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 64.0f;

    BackToMainMenuButtonTest() {
        auto layer = std::make_unique<engine::Node>("Menus");
        UIManager& ui = layer->AddComponent<UIManager>();
        m_main = &layer->CreateChild("MainMenu").AddComponent<CountingMainMenu>();
        BaseMenu& category = layer->CreateChild("Category").AddComponent<BaseMenu>();
        engine::Node& control = category.GetNode().CreateChild("Back");
        m_button = &control.AddComponent<engine::Button>();
        m_control = &control.AddComponent<BackToMainMenuButton>();
        ui.MainMenu = m_main;
        ui.CategoryMenus = {&category};
        m_world.AddRoot(std::move(layer));

        auto fade = std::make_unique<engine::Node>("Fade");
        fade->AddComponent<Fade>();
        fade->AddComponent<engine::Image>().SetColor(engine::Color::Clear());
        m_world.AddRoot(std::move(fade));
        m_driver.RunFrames(1);  // the menus hide themselves before their first frame
        ui.OpenCategoryInstant(Data::ECategoryMenu::HandlingEmotions);
        m_driver.RunFrames(1);  // the control's first frame binds its click
        m_main->shows = 0;
    }

    void Tap() { m_button->OnClick().Invoke(); }

    engine::ScopedLogCapture m_log;
    engine::World m_world;
    engine::FixedStepDriver m_driver{m_world, kStep};
    CountingMainMenu* m_main = nullptr;
    engine::Button* m_button = nullptr;
    BackToMainMenuButton* m_control = nullptr;
};

TEST_F(BackToMainMenuButtonTest, TapsBeforeTheSwitchAreIgnoredAndTheControlWorksAgainAfterIt) {
    Tap();
    EXPECT_TRUE(m_control->IsBusy());
    m_driver.RunFrames(5);
    Tap();
    Tap();
    EXPECT_EQ(Fade::Instance()->QueuedActionCount(), 0u) << "one switch only";

    m_driver.RunSeconds(0.2);  // the switch has run under the covered screen
    EXPECT_EQ(m_main->shows, 1);
    EXPECT_FALSE(m_control->IsBusy());
    EXPECT_EQ(UIManager::Instance()->CurrentMenu(), m_main);

    Tap();
    EXPECT_TRUE(m_control->IsBusy());
    m_driver.RunSeconds(1.0);
    EXPECT_EQ(m_main->shows, 2) << "a later tap switches again";
    EXPECT_FALSE(m_control->IsBusy());
}

}  // namespace
}  // namespace Vendra::UI
