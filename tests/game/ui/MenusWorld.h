#pragma once
// MenusWorld: the part of the main scene the menu tests need - a world stepped 1/64 s per frame on
// fake platform services (a 1920 x 1080 device, an in-memory preferences store, recorded launcher
// shortcuts), the log captured,
// and, when asked, a progress registry with a given number of scenes per category.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AppShortcuts.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/data/CategoryOwner.h"
#include "game/data/ECategoryMenu.h"
#include "game/data/LevelOwner.h"
#include "game/data/ScenesDataBase.h"
#include "game/ui/PointerInput.h"

namespace Vendra::UI::testing {

// Records every list of launcher shortcuts the game publishes.
class RecordingShortcuts : public engine::AppShortcuts {
public:
    void Publish(const std::vector<engine::AppShortcut>& shortcuts) override {
        published.push_back(shortcuts);
    }
    std::vector<std::vector<engine::AppShortcut>> published;
};

class MenusWorld {
public:
    static constexpr float kStep = 1.0f / 64.0f;  // exact in binary, so times add up exactly

    MenusWorld() : m_world(engine::Services{MakePlatform()}) {
        PointerInput::Clear();
        engine::Canvas::SetScreenSize({1920.0f, 1080.0f});
    }
    ~MenusWorld() { PointerInput::Clear(); }
    MenusWorld(const MenusWorld&) = delete;
    MenusWorld& operator=(const MenusWorld&) = delete;

    engine::World& World() { return m_world; }
    engine::Node& Root() { return m_root; }
    engine::FakeDevice& Device() { return *m_device; }
    engine::MemoryPrefs& Prefs() { return *m_prefs; }
    engine::ScopedLogCapture& Log() { return m_log; }
    RecordingShortcuts& Shortcuts() { return *m_shortcuts; }

    void Frames(uint64_t frames) { m_driver.RunFrames(frames); }
    void Seconds(double seconds) { m_driver.RunSeconds(seconds); }

    // A registry below the root with levelsPerCategory[i] scenes in category i, attached at once;
    // the saved progress is applied at the end of the next frame (DataLoaded fires then).
    Data::ScenesDataBase& AddRegistry(const std::vector<int>& levelsPerCategory) {
        auto node = std::make_unique<engine::Node>("Registry");
        Data::ScenesDataBase& registry = node->AddComponent<Data::ScenesDataBase>();
        for (size_t i = 0; i < levelsPerCategory.size(); ++i) {
            const auto type = static_cast<Data::ECategoryMenu>(i);
            engine::Node& categoryNode = node->CreateChild(Data::CategoryName(type) + "Data");
            Data::CategoryOwner& category = categoryNode.AddComponent<Data::CategoryOwner>();
            category.Type = type;
            for (int j = 0; j < levelsPerCategory[i]; ++j) {
                Data::LevelOwner& level = categoryNode.CreateChild("Level" + std::to_string(j))
                                              .AddComponent<Data::LevelOwner>();
                level.TranslationKey = "Scene_" + std::to_string(i) + "_" + std::to_string(j);
                category.Levels.emplace_back(&level);
            }
            registry.CategoriesData.emplace_back(&category);
        }
        m_registry = &registry;
        m_root.AddChild(std::move(node));
        return registry;
    }
    Data::LevelOwner& Level(int category, int level) {
        return *m_registry->CategoriesData[static_cast<size_t>(category)]
                    ->Levels[static_cast<size_t>(level)];
    }

private:
    engine::Platform MakePlatform() {
        engine::Platform platform;
        platform.prefs = m_prefs;
        platform.device = m_device;
        platform.shortcuts = m_shortcuts;
        return platform;
    }

    engine::ScopedLogCapture m_log;
    std::shared_ptr<engine::MemoryPrefs> m_prefs = std::make_shared<engine::MemoryPrefs>();
    std::shared_ptr<engine::FakeDevice> m_device = std::make_shared<engine::FakeDevice>();
    std::shared_ptr<RecordingShortcuts> m_shortcuts = std::make_shared<RecordingShortcuts>();
    engine::World m_world;
    engine::FixedStepDriver m_driver{m_world, kStep};
    engine::Node& m_root = m_world.AddRoot(std::make_unique<engine::Node>("Scene"));
    Data::ScenesDataBase* m_registry = nullptr;
};

}  // namespace Vendra::UI::testing
