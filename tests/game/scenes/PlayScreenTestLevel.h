#pragma once
// PlayScreenTestLevel: plays one of the fixture levels of tests/fixtures/levels/elements as the
// game does - instantiated under a loader node of screen size, started with Init, stepped
// 1/64 s per frame - with a fake device (its screen size set per test), a fake analytics SDK and
// the log captured. For the tests of the play-screen controls, the answers and the end panels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/platform/FakeAnalytics.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiAssetLoaders.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/scenes/LevelController.h"
#include "game/scenes/PlayScreenUI.h"
#include "game/scenes/ScenePhase.h"
#include "game/scenes/ViewElement.h"

namespace kq_test {

inline const std::string kElementLevels =
    std::string(KQ_SOURCE_DIR) + "/tests/fixtures/levels/elements";

struct PlayScreenTestLevel {
    static constexpr float kStep = 1.0f / 64.0f;

    explicit PlayScreenTestLevel(const std::string& file, int screenWidth = 1920,
                                 int screenHeight = 1080)
        : world(engine::Services{MakePlatform(screenWidth, screenHeight)}) {
        Vendra::AnalyticsStuff::AnalyticsManager::ResetForTests();
        Vendra::AnalyticsStuff::AnalyticsManager::Initialize(world.GetServices().platform);
        engine::Canvas::SetScreenSize(
            {static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
        engine::UiAssetLoaders::Register(assets);
        loader.SetSizeDelta({static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
        std::optional<engine::Template> level =
            engine::SceneFile::Load(kElementLevels + "/" + file, &assets);
        EXPECT_TRUE(level.has_value()) << file;
        if (!level) {
            return;
        }
        engine::Node* node = level->Instantiate(world, loader);
        controller = node ? node->GetComponent<Vendra::UI::Scenes::LevelController>() : nullptr;
        EXPECT_NE(controller, nullptr);
        if (controller) {
            controller->Init();
            driver.RunFrames(2);  // the intro starts at the end of the first frame
        }
    }
    ~PlayScreenTestLevel() {
        Vendra::AnalyticsStuff::AnalyticsManager::ResetForTests();
        engine::Canvas::SetScreenSize({1920.0f, 1080.0f});
    }

    engine::Platform MakePlatform(int width, int height) {
        device->SetScreenSize(width, height);
        engine::Platform p;
        p.device = device;
        p.sdkAnalytics = sdk;
        return p;
    }

    void Seconds(double seconds) { driver.RunSeconds(seconds); }
    void Frames(uint64_t frames) { driver.RunFrames(frames); }

    Vendra::UI::Scenes::ScenePhase* Phase() const { return controller->CurrentPhase.Get(); }
    Vendra::UI::Scenes::ViewElement* View() const { return Phase()->GetCurrentViewElement(); }
    Vendra::UI::Scenes::PlayScreenUI* Screen() const { return controller->PlayScreen(); }
    engine::Node& Level() const { return controller->GetNode(); }
    engine::Node* Find(const std::string& path) const { return Level().Find(path); }
    template <class T>
    T* Get(const std::string& path) const {
        engine::Node* node = Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node ? node->GetComponent<T>() : nullptr;
    }
    // Completes the current view and steps to the next one, waiting for the change to end.
    void Step() {
        View()->InstantComplete();
        Phase()->NextScreen();
        Seconds(0.8);
    }

    engine::ScopedLogCapture log;
    std::shared_ptr<engine::FakeDevice> device = std::make_shared<engine::FakeDevice>();
    std::shared_ptr<engine::FakeAnalytics> sdk = std::make_shared<engine::FakeAnalytics>();
    engine::AssetDatabase assets{kElementLevels};
    engine::World world;
    engine::FixedStepDriver driver{world, kStep};
    engine::Node& loader = world.AddRoot(std::make_unique<engine::Node>("Scenes"));
    Vendra::UI::Scenes::LevelController* controller = nullptr;
};

}  // namespace kq_test
