#include "app/ArtPrewarmer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/Game.h"
#include "game/scenes/LevelController.h"
#include "game/scenes/ScenePhase.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/ViewElement.h"
#include "game/ui/IntroController.h"
#include "game/ui/MainMenu.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

// Calls `fn` on `node` and below; `fn` returns whether to go on into the node's children.
template <class Fn>
void WalkSwitchedOn(const engine::Node& node, bool includeInactive, Fn&& fn) {
    if (!includeInactive && !node.ActiveSelf()) {
        return;
    }
    if (!fn(node)) {
        return;
    }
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
        return true;
    });
}

const Vendra::UI::Scenes::ViewElement* ViewOf(const Vendra::UI::Scenes::ScenePhase& phase,
                                              int index) {
    return index >= 0 && index < static_cast<int>(phase.ViewElements.size())
               ? phase.ViewElements[static_cast<size_t>(index)].Get()
               : nullptr;
}

}  // namespace

ArtPrewarmer::ArtPrewarmer(engine::World& world, engine::Renderer& renderer)
    : m_world(world), m_renderer(renderer) {}

int ArtPrewarmer::PrewarmImages(engine::Renderer& renderer, const engine::Node& root,
                                bool includeInactive, bool leaveViews) {
    int asked = 0;
    WalkSwitchedOn(root, includeInactive, [&](const engine::Node& node) {
        if (leaveViews && node.GetComponent<Vendra::UI::Scenes::ViewElement>()) {
            return false;
        }
        for (engine::Image* image : node.GetComponents<engine::Image>()) {
            asked += image->Prewarm(renderer) ? 1 : 0;
        }
        return true;
    });
    return asked;
}

void ArtPrewarmer::PrewarmView(const Vendra::UI::Scenes::ViewElement* view) {
    if (view) {
        PrewarmImages(m_renderer, view->GetNode(), true);
    }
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
    if (!level) {
        m_lastLevel = level;
        return;
    }
    if (level != m_lastLevel.Get()) {
        m_lastLevel = level;
        m_lastPhase = nullptr;
        m_lastView = -1;
        PrewarmImages(m_renderer, level->GetNode(), false, true);
        if (const Vendra::UI::Scenes::ScenePhase* intro = level->IntroPhase.Get()) {
            PrewarmView(ViewOf(*intro, 0));
        }
    }
    // The view after the one on screen, once per change of view: its pictures are ready when
    // its transition starts, and no view further on holds any.
    Vendra::UI::Scenes::ScenePhase* phase = level->CurrentPhase.Get();
    const int view = phase ? phase->CurrentViewId() : -1;
    if (phase && (phase != m_lastPhase.Get() || view != m_lastView)) {
        PrewarmView(ViewOf(*phase, view + 1));
    }
    m_lastPhase = phase;
    m_lastView = view;
}

}  // namespace app
