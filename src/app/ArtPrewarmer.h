#pragma once
// ArtPrewarmer: gets the art the player is about to see rasterised before it is first drawn, on
// the renderer's raster worker, so that the frames that first show it neither wait for it nor
// show it late. GameApp calls Update once a frame, after the layout stage.
//
//   when                              what
//   the splash's second frame         the main scene is prepared ahead of its load (read, checked
//   (its first is on screen)          and built while the splash fades: World::PrepareScene, so
//                                     the switch only wakes it)
//   the splash's third frame          its root canvases are sized for the screen, and the
//                                     pictures the start-up shows are queued: the intro, the
//                                     splash logo left on screen and the main menu (UIManager's
//                                     Intro, BufferLogo and MainMenu)
//   the first frame of the main       the same pictures again at their laid-out size (a detached
//   scene                             tree has no layout controllers run, so a picture sized by a
//                                     layout group may have been asked at another size; asking
//                                     again at the size already queued costs nothing)
//   a new level has been created      the pictures of its active nodes outside its views (the
//                                     play screen, the level's own frame) and of the intro's
//                                     first view, while the fade still covers the screen
//   a level's view changes            the pictures of the next view of the phase: they are ready
//                                     when its transition starts, and the views further on hold
//                                     no pixels (a level's art for all its views would be ~20 MB)
//
// The category menus, the card window and the settings and feedback panels are left to be
// rasterised when first shown: queued now, their pixels would be given back as idle before
// anyone saw them.
#include "engine/core/Ref.h"

namespace engine {
class Node;
class Renderer;
class World;
}  // namespace engine

namespace Vendra::UI::Scenes {
class LevelController;
class ScenePhase;
class ViewElement;
}  // namespace Vendra::UI::Scenes

namespace app {

class ArtPrewarmer {
public:
    // The main scene's build index.
    static constexpr int kMainScene = 1;

    ArtPrewarmer(engine::World& world, engine::Renderer& renderer);

    void Update();

    // Queues the picture of every Image on `root` and below whose nodes are switched on
    // (ActiveSelf all the way down; the tree may be detached), or of every one with
    // `includeInactive`, leaving out the level views' subtrees with `leaveViews`; returns how
    // many asked for a raster.
    static int PrewarmImages(engine::Renderer& renderer, const engine::Node& root,
                             bool includeInactive, bool leaveViews = false);

private:
    // The start-up's pictures under a main scene tree (attached or not); how many asked.
    int PrewarmStartup(const engine::Node& scene);
    void PrewarmView(const Vendra::UI::Scenes::ViewElement* view);

    engine::World& m_world;
    engine::Renderer& m_renderer;
    bool m_prepared = false;
    // The main scene's tree while it waits, detached, for its load; kept only until its pictures
    // have been asked for, on the splash frame after the one that built it.
    const engine::Node* m_preparedTree = nullptr;
    bool m_mainSeen = false;
    engine::Ref<Vendra::UI::Scenes::LevelController> m_lastLevel;
    engine::Ref<Vendra::UI::Scenes::ScenePhase> m_lastPhase;
    int m_lastView = -1;
};

}  // namespace app
