#pragma once
// UiTestScene: a world with one root canvas covering a 1920 x 1080 screen at scale 1, and helpers
// to place rectangles by their device-pixel box, for the UI tests.
#include <memory>
#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Graphic.h"

namespace engine::testing {

class UiTestScene {
public:
    UiTestScene() {
        Canvas::SetScreenSize({1920, 1080});
        auto root = std::make_unique<Node>("Canvas");
        canvas = &root->AddComponent<Canvas>();
        canvasNode = &world.AddRoot(std::move(root));
        Layout();
    }

    void Layout() { CanvasLayout::UpdateAll(world, Canvas::ScreenSize()); }

    // A child of `parent` covering the device-pixel box (x, y, w, h) when `parent` is the canvas;
    // under another node the box is relative to that node's top-left corner.
    static Node& Box(Node& parent, const std::string& name, float x, float y, float w, float h) {
        Node& node = parent.CreateChild(name);
        node.SetAnchorMin({0, 1});
        node.SetAnchorMax({0, 1});
        node.SetPivot({0, 1});
        node.SetSizeDelta({w, h});
        node.SetAnchoredPosition({x, -y});
        return node;
    }
    // The same with a plain graphic, so it catches the pointer.
    static Node& Panel(Node& parent, const std::string& name, float x, float y, float w, float h) {
        Node& node = Box(parent, name, x, y, w, h);
        node.AddComponent<Graphic>();
        return node;
    }

    World world;
    Canvas* canvas = nullptr;
    Node* canvasNode = nullptr;
};

}  // namespace engine::testing
