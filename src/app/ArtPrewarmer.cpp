#include "app/ArtPrewarmer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/Game.h"
#include "game/scenes/LevelController.h"
#include "game/scenes/Scenes.h"
#include "game/ui/IntroController.h"
#include "game/ui/MainMenu.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

template <class Fn>
void WalkSwitchedOn(const engine::Node& node, bool includeInactive, Fn&& fn) {
    if (!includeInactive && !node.ActiveSelf()) {
        return;
    }
    fn(node);
    for (const auto& child : node.Children()) {
        WalkSwitchedOn(*child, includeInactive, fn);
    }
}

// Sizes every root canvas of a detached tree for the screen, as the layout pass would once the
// tree is attached; the pictures' drawn sizes follow from it.
void SizeCanvases(const engine::Node& root, engine::Vector2 screen) {
    WalkSwitchedOn(root, true, [screen](const engine::Node& node) {
        if (engine::Canvas* canvas = node.GetComponent<engine::Canvas>();
            canvas && canvas->IsRootCanvas()) {
            canvas->ApplyScreen(screen);
        }
    });
}

}  // namespace

ArtPrewarmer::ArtPrewarmer(engine::World& world, engine::Renderer& renderer)
    : m_world(world), m_renderer(renderer) {}

int ArtPrewarmer::PrewarmImages(engine::Renderer& renderer, const engine::Node& root,
                                bool includeInactive) {
    int asked = 0;
    WalkSwitchedOn(root, includeInactive, [&](const engine::Node& node) {
        for (engine::Image* image : node.GetComponents<engine::Image>()) {
            asked += image->Prewarm(renderer) ? 1 : 0;
        }
    });
    return asked;
}

int ArtPrewarmer::PrewarmStartup(const engine::Node& scene) {
    const auto* ui = scene.GetComponentInChildren<Vendra::UI::UIManager>(true);
    if (!ui) {
        return 0;
    }
    int asked = 0;
    if (const auto* intro = ui->Intro.Get()) {
        asked += PrewarmImages(m_renderer, intro->GetNode(), true);
    }
    if (const engine::Image* logo = ui->BufferLogo.Get()) {
        asked += PrewarmImages(m_renderer, logo->GetNode(), true);
    }
    if (const auto* menu = ui->MainMenu.Get()) {
        asked += PrewarmImages(m_renderer, menu->GetNode(), true);
    }
    return asked;
}

void ArtPrewarmer::Update() {
    const int scene = m_world.ActiveSceneIndex();
    if (scene != kMainScene && m_world.GetTime().frameCount >= 2) {
        // Two splash frames, one step each, so that neither outlasts its slot.
        if (!m_prepared) {
            m_prepared = true;
            m_preparedTree = m_world.PrepareScene(kMainScene);
        } else if (m_preparedTree) {
            SizeCanvases(*m_preparedTree, m_renderer.DeviceSize());
            PrewarmStartup(*m_preparedTree);
            m_preparedTree = nullptr;
        }
    }
    if (scene != kMainScene) {
        return;
    }
    // Loaded (or replaced): the detached tree is the scene now, or gone.
    m_preparedTree = nullptr;
    if (!m_mainSeen) {
        m_mainSeen = true;
        if (const engine::Node* main = m_world.ActiveScene()) {
            PrewarmStartup(*main);
        }
    }
    Vendra::Game* game = Vendra::Game::Instance();
    Vendra::Scene::Scenes* scenes = game ? game->Scenes() : nullptr;
    Vendra::UI::Scenes::LevelController* level = scenes ? scenes->CurrentScene() : nullptr;
    if (level && level != m_lastLevel.Get()) {
        PrewarmImages(m_renderer, level->GetNode(), false);
    }
    m_lastLevel = level;
}

}  // namespace app
