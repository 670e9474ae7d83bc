#include "app/GameScriptHost.h"

#include <SDL.h>

#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/InputBindings.h"
#include "engine/render/ImageData.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

bool IsSelfOrAncestor(const engine::Node* candidate, const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->Parent()) {
        if (n == candidate) {
            return true;
        }
    }
    return false;
}

engine::GameAction ToAction(ScriptKey key) {
    switch (key) {
        case ScriptKey::Back:
            return engine::GameAction::Back;
        case ScriptKey::Enter:
            return engine::GameAction::Confirm;
        case ScriptKey::Left:
            return engine::GameAction::Left;
        case ScriptKey::Right:
            return engine::GameAction::Right;
        case ScriptKey::Up:
            return engine::GameAction::Up;
        case ScriptKey::Down:
            return engine::GameAction::Down;
        case ScriptKey::Tab:
            return engine::GameAction::FocusNext;
        case ScriptKey::Repeat:
            return engine::GameAction::RepeatLine;
        case ScriptKey::History:
            return engine::GameAction::History;
        case ScriptKey::Fullscreen:
            return engine::GameAction::Fullscreen;
    }
    return engine::GameAction::Confirm;
}

SDL_GameControllerButton ToButton(ScriptPad pad) {
    switch (pad) {
        case ScriptPad::A:
            return SDL_CONTROLLER_BUTTON_A;
        case ScriptPad::B:
            return SDL_CONTROLLER_BUTTON_B;
        case ScriptPad::Start:
            return SDL_CONTROLLER_BUTTON_START;
        case ScriptPad::Up:
            return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case ScriptPad::Down:
            return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case ScriptPad::Left:
            return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case ScriptPad::Right:
            return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    }
    return SDL_CONTROLLER_BUTTON_A;
}

// The finger of the one-finger verbs.
constexpr SDL_FingerID kScriptFinger = 1;

}  // namespace

GameScriptHost::GameScriptHost(engine::World& world, engine::UiSystem& ui,
                               engine::Ref<engine::Renderer> renderer,
                               std::shared_ptr<engine::CaptureLogSink> log,
                               std::shared_ptr<GameProbe> probe, StepFunction step, float frameStep)
    : m_world(world),
      m_ui(ui),
      m_renderer(renderer),
      m_log(std::move(log)),
      m_probe(std::move(probe)),
      m_step(std::move(step)),
      m_frameStep(frameStep),
      m_actions(world, ui.Events()),
      m_touch(m_actions) {
    // What F11 does; headless there is no window to change.
    m_actions.SetFullscreenToggle([this] {
        if (m_window.toggleFullscreen) {
            m_window.toggleFullscreen();
        }
    });
}

void GameScriptHost::RunFrames(long frames) {
    for (long i = 0; i < frames; ++i) {
        m_step(m_frameStep);
    }
}

void GameScriptHost::RunSeconds(double seconds) {
    RunFrames(std::lround(seconds / m_frameStep));
}

engine::Node* GameScriptHost::FindByPath(const std::string& path) const {
    engine::Node* scene = m_world.ActiveScene();
    if (!scene || path.empty()) {
        return nullptr;
    }
    if (path == scene->GetName()) {
        return scene;
    }
    const std::string prefix = scene->GetName() + "/";
    if (path.rfind(prefix, 0) == 0) {
        return scene->Find(path.substr(prefix.size()));
    }
    return scene->Find(path);
}

engine::Node* GameScriptHost::FindBoundButton(const std::string& binding,
                                              std::string& problem) const {
    // Type.Method or Type.Method(argument)
    std::string call = binding;
    std::string argument;
    bool hasArgument = false;
    if (const size_t open = call.find('('); open != std::string::npos) {
        if (call.back() != ')') {
            problem = "bad binding '" + binding + "' (expected Type.Method or Type.Method(arg))";
            return nullptr;
        }
        argument = call.substr(open + 1, call.size() - open - 2);
        call = call.substr(0, open);
        hasArgument = true;
    }
    const size_t dot = call.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == call.size()) {
        problem = "bad binding '" + binding + "' (expected Type.Method or Type.Method(arg))";
        return nullptr;
    }
    const std::string type = call.substr(0, dot);
    const std::string method = call.substr(dot + 1);
    engine::Node* found = nullptr;
    for (engine::Button* button : m_world.FindObjectsOfType<engine::Button>()) {
        if (!button->IsActiveAndEnabled() ||
            !button->OnClick().Calls(type, method, hasArgument ? &argument : nullptr)) {
            continue;
        }
        // Several menus may hold a button bound the same way: the one the player can reach wins.
        if (!found) {
            found = &button->GetNode();
        }
        if (Locate(&button->GetNode()).devicePoint) {
            return &button->GetNode();
        }
    }
    if (!found) {
        problem = "no active button calls " + binding;
    }
    return found;
}

TargetLookup GameScriptHost::Locate(engine::Node* node) const {
    if (!node) {
        return {std::nullopt, "no such target"};
    }
    if (!node->ActiveInHierarchy()) {
        return {std::nullopt, "not visible (inactive)"};
    }
    const engine::Rect bounds = engine::CanvasSpace::DeviceBounds(*node);
    if (bounds.width <= 0.0f || bounds.height <= 0.0f) {
        return {std::nullopt, "not visible (no area on screen)"};
    }
    const engine::Vector2 centre = bounds.Center();
    const engine::Vector2 screen = m_ui.ScreenSize();
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x >= screen.x || centre.y >= screen.y) {
        return {std::nullopt, "not visible (off screen)"};
    }
    const engine::RaycastHit hit = engine::UiRaycaster::Raycast(m_world, centre);
    if (!hit.node || !IsSelfOrAncestor(node, hit.node.Get())) {
        return {std::nullopt, hit.node ? "not visible (covered by " + hit.node->Path() + ")"
                                       : "not visible (nothing catches the pointer there)"};
    }
    return {centre, {}};
}

TargetLookup GameScriptHost::FindTarget(const std::string& target) {
    std::string problem;
    if (target.rfind("bound:", 0) == 0) {
        engine::Node* node = FindBoundButton(target.substr(6), problem);
        if (!node) {
            return {std::nullopt, problem};
        }
        return Locate(node);
    }
    if (m_probe) {
        engine::Ref<engine::Node> node;
        if (m_probe->FindTarget(target, node, problem)) {
            if (!node) {
                return {std::nullopt, problem.empty() ? "no such target" : problem};
            }
            return Locate(node.Get());
        }
    }
    return Locate(FindByPath(target));
}

void GameScriptHost::PointerDown(engine::Vector2 devicePoint) {
    m_actions.PressPointer(devicePoint);
}

void GameScriptHost::PointerMove(engine::Vector2 devicePoint) {
    m_actions.MovePointer(devicePoint);
}

void GameScriptHost::PointerUp(engine::Vector2 devicePoint) {
    m_actions.ReleasePointer(devicePoint);
}

// The script's keys are the game's actions, whatever keys the player bound to them.
void GameScriptHost::PressKey(ScriptKey key) {
    m_actions.Perform(ToAction(key));
    // A key press takes one frame, as a gesture does.
    RunFrames(1);
}

void GameScriptHost::PressNamedKey(const std::string& name) {
    if (const std::optional<engine::KeyChord> chord = engine::InputBindings::ChordFromName(name)) {
        m_actions.PressKey(*chord);
    }
    RunFrames(1);
}

void GameScriptHost::PressPad(ScriptPad button) {
    m_actions.PressButton(ToButton(button));
    RunFrames(1);
}

void GameScriptHost::FingerDown(engine::Vector2 devicePoint) {
    m_touch.FingerDown(kScriptFinger, devicePoint);
}

void GameScriptHost::FingerMove(engine::Vector2 devicePoint) {
    m_touch.FingerMove(kScriptFinger, devicePoint);
}

void GameScriptHost::FingerUp(engine::Vector2 devicePoint) {
    m_touch.FingerUp(kScriptFinger, devicePoint);
}

bool GameScriptHost::WriteScreenshot(const std::string& path, std::string& problem) {
    if (!m_renderer) {
        problem = "no renderer to draw with";
        return false;
    }
    // A shot is a record of the game: every picture in it, even where frames show art late.
    m_ui.DrawComplete();
    const engine::ImageData image =
        m_renderer->ReadPixels({0.0f, 0.0f, static_cast<float>(m_renderer->DeviceWidth()),
                                static_cast<float>(m_renderer->DeviceHeight())});
    if (!engine::PngWriter::Save(image, path, false)) {
        problem = "cannot write " + path;
        return false;
    }
    return true;
}

nlohmann::ordered_json GameScriptHost::EmptyState() {
    nlohmann::ordered_json state;
    for (const char* key :
         {"frame",        "time",     "scene",         "menu",           "menusVisible",
          "fadeBusy",     "cardOpen", "settingsOpen",  "level",          "levelLoading",
          "phase",        "view",     "viewCompleted", "phaseCompleted", "feedbackView",
          "language",     "focus",    "cutTexts",      "speaking",       "word",
          "viewChanging", "window"}) {
        state[key] = nullptr;
    }
    return state;
}

nlohmann::ordered_json GameScriptHost::State() {
    nlohmann::ordered_json state = EmptyState();
    const engine::Time& time = m_world.GetTime();
    state["frame"] = time.frameCount;
    // Rounded to the millisecond so that a replay prints the same line.
    state["time"] = std::round(static_cast<double>(time.time) * 1000.0) / 1000.0;
    if (!m_world.ActiveSceneName().empty()) {
        state["scene"] = m_world.ActiveSceneName();
    }
    // The control the keyboard acts on, so that a keyboard-only play can see where it is.
    if (const engine::Selectable* focused = m_ui.Events().Navigator().Focused()) {
        state["focus"] = focused->GetNode().Path();
    }
    // Visible texts that do not fit their box: lines dropped, or glyphs past its edges.
    state["cutTexts"] = CutTexts();
    state["window"] = m_window.state ? m_window.state() : nlohmann::ordered_json();
    if (m_probe) {
        m_probe->FillState(state);
    }
    return state;
}

void GameScriptHost::ForEachVisibleText(
    const std::function<void(engine::Text&, const std::string&)>& visit) {
    const engine::Vector2 screen = m_ui.ScreenSize();
    engine::CanvasWalker::Walk(m_world, [&](const engine::CanvasWalker::Visit& node) {
        engine::Text* text = node.node.GetComponent<engine::Text>();
        if (!text || !text->IsActiveAndEnabled() || node.alpha <= 0.0f) {
            return;
        }
        const engine::Color tint = text->GetColor() * text->Tint();
        if (tint.a <= 0.0f) {
            return;
        }
        engine::Rect bounds = engine::CanvasSpace::DeviceBounds(node.node);
        bounds = engine::CanvasSpace::Intersect(bounds, {0.0f, 0.0f, screen.x, screen.y});
        if (node.clipped) {
            bounds = engine::CanvasSpace::Intersect(bounds, node.clip);
        }
        if (bounds.width <= 0.0f || bounds.height <= 0.0f) {
            return;
        }
        const std::string utf8 = text->ShownText();
        if (utf8.find_first_not_of(" \t\n") != std::string::npos) {
            visit(*text, utf8);
        }
    });
}

std::vector<std::string> GameScriptHost::VisibleTexts() {
    std::vector<std::string> texts;
    ForEachVisibleText([&](engine::Text&, const std::string& shown) { texts.push_back(shown); });
    return texts;
}

std::vector<std::string> GameScriptHost::CutTexts() {
    std::vector<std::string> cut;
    ForEachVisibleText([&](engine::Text& text, const std::string& shown) {
        text.GetMesh();  // brings the layout up to date
        if (text.LayoutIsCut()) {
            cut.push_back(shown);
        }
    });
    return cut;
}

bool GameScriptHost::LogContains(const std::string& text) {
    return m_log && m_log->Contains(text);
}

void GameScriptHost::Quit() {
    m_world.NotifyApplicationQuit();
}

}  // namespace app
