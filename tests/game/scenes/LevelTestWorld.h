#pragma once
// LevelTestWorld: a main scene with the registry, the menu manager, the fade and the level loader
// (tests/fixtures/levels/loader/main.json), over fake platform services and a scratch assets folder
// holding level bundles written from the fixture templates:
//
//   bundle file                          | template inside                 | made from
//   -------------------------------------+---------------------------------+--------------------
//   levels/handlingemotions/scene1       | Levels/HandlingEmotions/Scene1  | scene1.json (+ the
//                                        |                                 | PlayScreen template)
//   levels/handlingemotions/broken       | Levels/HandlingEmotions/Broken  | broken.json
//   levels/handlingemotions/misnamed     | Levels/HandlingEmotions/Other   | scene1.json
//   levels/handlingemotions/bare         | Levels/HandlingEmotions/Bare    | scene1.json without
//                                        |                                 | its play screen
//   (none for Levels/HandlingEmotions/Missing)
//
// scene1: the intro has two views (the answer buttons on the second), each answer phase two views
// with an end-scene panel on the last; no view has animated elements, so a view is complete as
// soon as it is shown. Middle is the correct answer. Frames are 1/64 s. The bundle opens on a
// worker thread, so RunUntil steps frames (yielding a little between them) until a condition holds.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/content/BundleWriter.h"
#include "engine/content/ContentJson.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/platform/FakeAnalytics.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/Files.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "fixtures/ScratchFolder.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/data/LevelOwner.h"
#include "game/data/ScenesDataBase.h"
#include "game/scenes/LevelController.h"
#include "game/scenes/Scenes.h"
#include "game/ui/Fade.h"
#include "game/ui/IFeedbackFlow.h"
#include "game/ui/UIManager.h"

namespace kq_test {

// The feedback panel's seam: notes each start and keeps the completion for the test to run.
class RecordingFeedback : public engine::Component, public Vendra::UI::IFeedbackFlow {
public:
    void Init(std::function<void()> onCompleted) override {
        ++starts;
        auto* ui = Vendra::UI::UIManager::Instance();
        menusVisibleAtStart = ui && ui->MenusVisible();
        pending = std::move(onCompleted);
    }
    void Complete() {
        auto done = std::move(pending);
        pending = {};
        if (done) {
            done();
        }
    }
    int starts = 0;
    bool menusVisibleAtStart = false;
    std::function<void()> pending;
};

inline std::string LoaderFixture(const std::string& name) {
    return std::string(KQ_SOURCE_DIR) + "/tests/fixtures/levels/loader/" + name;
}

inline engine::ContentJson ReadFixtureJson(const std::string& name) {
    const auto text = engine::Files::ReadText(LoaderFixture(name));
    EXPECT_TRUE(text) << name;
    return engine::ContentJson::parse(text.value_or("{}"));
}

class LevelTestWorld {
public:
    static constexpr float kStep = 1.0f / 64.0f;
    static constexpr const char* kScene1 = "Scene1";

    LevelTestWorld() : world(engine::Services{MakePlatform()}) {
        Vendra::AnalyticsStuff::AnalyticsManager::ResetForTests();
        Vendra::AnalyticsStuff::AnalyticsManager::Initialize(world.GetServices().platform);
        WriteBundles();
        const std::optional<engine::Template> main =
            engine::SceneFile::Load(LoaderFixture("main.json"));
        if (!main) {
            ADD_FAILURE() << "main.json does not load";
            return;
        }
        std::unique_ptr<engine::Node> tree = main->Instantiate();
        feedback = &tree->Find("Menus")->CreateChild("Feedback").AddComponent<RecordingFeedback>();
        m_main = &world.AddRoot(std::move(tree));
        fade = m_main->Find("Fade")->GetComponent<Vendra::UI::Fade>();
        cover = m_main->Find("Fade")->GetComponent<engine::Image>();
        scenes = m_main->Find("Scenes")->GetComponent<Vendra::Scene::Scenes>();
        ui = m_main->Find("Menus")->GetComponent<Vendra::UI::UIManager>();
        driver.RunFrames(1);  // first frames steps; the registry applies the (empty) record
        ui->SetStartCurrentMenu();
        prefs->ClearWrites();
        custom->ClearEvents();
    }
    ~LevelTestWorld() { Vendra::AnalyticsStuff::AnalyticsManager::ResetForTests(); }

    Vendra::Data::LevelOwner& Level(const std::string& name) const {
        return *m_main->Find("Registry/HandlingEmotionsData/" + name)
                    ->GetComponent<Vendra::Data::LevelOwner>();
    }
    Vendra::UI::Scenes::LevelController* Current() const { return scenes->CurrentScene(); }

    // What the scene list's button does: cover the screen over 0.2 s, then enter the level.
    void TapScene(const std::string& name) {
        engine::Ref<Vendra::Data::LevelOwner> owner(&Level(name));
        engine::Ref<Vendra::Scene::Scenes> loader(scenes);
        fade->Show(
            [owner, loader] {
                if (loader) {
                    loader->EnterNewLevel(owner);
                }
            },
            0.2f);
    }

    // Steps frames until `done` holds (true), or gives up after `maxFrames` (false).
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) {
                return true;
            }
            driver.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    // Enters `name` as the player would and runs until its intro plays and the fade is clear.
    Vendra::UI::Scenes::LevelController* Play(const std::string& name = kScene1) {
        TapScene(name);
        const bool playing = RunUntil([this] {
            return Current() && Current()->CurrentPhaseName() == "intro" && !fade->IsBusy() &&
                   cover->GetColor().a == 0.0f;
        });
        EXPECT_TRUE(playing) << "the level did not start";
        return Current();
    }
    void Seconds(double seconds) { driver.RunSeconds(seconds); }
    float Cover() const { return cover->GetColor().a; }

    // Event names the custom analytics service received, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& event : custom->Events()) {
            names.push_back(event.name);
        }
        return names;
    }
    // How often the whole record was saved.
    int Saves() const {
        int saves = 0;
        for (const std::string& write : prefs->Writes()) {
            saves += write.rfind("SetString KQData ", 0) == 0 ? 1 : 0;
        }
        return saves;
    }

    engine::ScopedLogCapture log;
    engine::ScratchFolder assets;
    engine::ScratchFolder data;
    std::shared_ptr<engine::MemoryPrefs> prefs = std::make_shared<engine::MemoryPrefs>();
    std::shared_ptr<engine::FakeDevice> device = std::make_shared<engine::FakeDevice>();
    std::shared_ptr<engine::FakeAnalytics> custom = std::make_shared<engine::FakeAnalytics>();
    std::shared_ptr<engine::FakeAnalytics> sdk = std::make_shared<engine::FakeAnalytics>();

private:
    engine::Platform MakePlatform() {
        engine::Platform platform;
        platform.prefs = prefs;
        platform.device = device;
        platform.files = std::make_shared<engine::Files>(assets.Path(), data.Path());
        platform.customAnalytics = custom;
        platform.sdkAnalytics = sdk;
        return platform;
    }
    void WriteBundles() {
        const engine::ContentJson level = ReadFixtureJson("scene1.json");
        const engine::ContentJson playScreen = ReadFixtureJson("play_screen.json");
        ASSERT_TRUE(engine::Files::EnsureFolder(assets / "levels/handlingemotions"));
        engine::BundleWriter scene1;
        scene1.AddTemplateJson("Levels/HandlingEmotions/Scene1", level);
        scene1.AddTemplateJson("PlayScreen", playScreen);
        ASSERT_TRUE(scene1.Write(assets / "levels/handlingemotions/scene1"));
        engine::BundleWriter broken;
        broken.AddTemplateJson("Levels/HandlingEmotions/Broken", ReadFixtureJson("broken.json"));
        ASSERT_TRUE(broken.Write(assets / "levels/handlingemotions/broken"));
        engine::BundleWriter misnamed;
        misnamed.AddTemplateJson("Levels/HandlingEmotions/Other", level);
        misnamed.AddTemplateJson("PlayScreen", playScreen);
        ASSERT_TRUE(misnamed.Write(assets / "levels/handlingemotions/misnamed"));
        engine::ContentJson bareLevel = level;
        bareLevel["components"][0]["fields"].erase("PlayScreenUI");
        engine::BundleWriter bare;
        bare.AddTemplateJson("Levels/HandlingEmotions/Bare", bareLevel);
        ASSERT_TRUE(bare.Write(assets / "levels/handlingemotions/bare"));
    }

    engine::Node* m_main = nullptr;

public:
    engine::World world;
    engine::FixedStepDriver driver{world, kStep};
    RecordingFeedback* feedback = nullptr;
    Vendra::UI::Fade* fade = nullptr;
    engine::Image* cover = nullptr;
    Vendra::Scene::Scenes* scenes = nullptr;
    Vendra::UI::UIManager* ui = nullptr;
};

}  // namespace kq_test
