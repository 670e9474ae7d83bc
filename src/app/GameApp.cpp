#include "app/GameApp.h"

#include "engine/content/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopAppShortcuts.h"
#include "engine/platform/DesktopDevice.h"
#include "engine/platform/Files.h"
#include "engine/scene/World.h"

namespace app {
namespace {

constexpr float kFixedStep = 1.0f / 60.0f;

}  // namespace

GameApp::GameApp(Options options) : m_options(std::move(options)) {}

GameApp::~GameApp() {
    // The world's components reach the platform while they are destroyed: the world goes first.
    m_world.reset();
    m_services.reset();
}

void GameApp::RegisterScenes() {
    const struct {
        int index;
        const char* name;
        const char* file;
    } scenes[] = {{0, "splash", "scenes/splash.json"}, {1, "main", "scenes/main.json"}};
    for (const auto& scene : scenes) {
        const std::string path = engine::Files::JoinPath(m_services->AssetsFolder(), scene.file);
        if (!engine::Files::Exists(path)) {
            engine::Log::Error(std::string("Scene file missing: ") + path);
            continue;
        }
        engine::SceneFile::RegisterScene(*m_world, scene.index, scene.name, path);
    }
}

void GameApp::Step(float deltaTime) {
    m_services->Update();
    m_world->RunFrame(deltaTime);
}

int GameApp::RunHeadless() {
    const auto frames = static_cast<long>(m_options.seconds / kFixedStep + 0.5);
    for (long i = 0; i < frames && !m_services->Device().QuitRequested(); ++i) {
        Step(kFixedStep);
    }
    m_world->NotifyApplicationQuit();
    return 0;
}

int GameApp::Run() {
    m_services = std::make_unique<AppServices>(m_options);
    if (m_options.installDesktopEntry) {
        return m_services->Shortcuts().InstallDesktopEntry("kinquest") ? 0 : 1;
    }
    m_world = std::make_unique<engine::World>();
    RegisterScenes();
    m_world->LoadScene(0);
    return RunHeadless();
}

}  // namespace app
