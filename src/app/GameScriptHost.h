#pragma once
// GameScriptHost: the scripted-play host over the running game - the world, the UI system and
// its event system, the renderer and the log. GameApp builds it for `--script`, the scenario tests
// build it around a headless game.
//
// Targets: a node path from the scene root ("Canvas/MainMenu/Play", the root's own name may lead),
// `bound:Type.Method` or `bound:Type.Method(argument)` (the first active button in hierarchy order
// whose click listeners call that method, with that first static argument when given), or one of
// the game's names, which the GameProbe resolves. A target is usable when its node is active and
// the pointer at its centre would land on it (or on one of its children): a node that is hidden,
// covered by another graphic, clipped away or off screen is "not visible".
//
// The engine's keys of the state line: frame, time, scene, focus (the path of the control the
// keyboard is on), cutTexts (the visible texts that do not fit their box: lines dropped, or
// glyphs past its edges) and window (the game window's x, y, width, height and fullscreen; null
// headless); the probe adds the game's.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ActionPerformer.h"
#include "app/GameProbe.h"
#include "app/ScriptHost.h"
#include "app/TouchInput.h"
#include "engine/core/Ref.h"

namespace engine {
class CaptureLogSink;
class Node;
class Renderer;
class Text;
class UiSystem;
class World;
}  // namespace engine

namespace app {

class GameScriptHost : public ScriptHost {
public:
    using StepFunction = std::function<void(float deltaTime)>;

    // `step` runs one whole frame of the game (services, world); `renderer` may be null (no
    // screenshots); `probe` may be null (engine targets and keys only).
    GameScriptHost(engine::World& world, engine::UiSystem& ui,
                   engine::Ref<engine::Renderer> renderer,
                   std::shared_ptr<engine::CaptureLogSink> log, std::shared_ptr<GameProbe> probe,
                   StepFunction step, float frameStep = 1.0f / 60.0f);

    // The game's window, for `key fullscreen` and the state's `window`; none when headless.
    struct WindowControls {
        std::function<void()> toggleFullscreen;
        std::function<nlohmann::ordered_json()> state;
    };
    void SetWindowControls(WindowControls controls) { m_window = std::move(controls); }

    void RunFrames(long frames) override;
    void RunSeconds(double seconds) override;
    TargetLookup FindTarget(const std::string& target) override;
    void PointerDown(engine::Vector2 devicePoint) override;
    void PointerMove(engine::Vector2 devicePoint) override;
    void PointerUp(engine::Vector2 devicePoint) override;
    void PressKey(ScriptKey key) override;
    void PressNamedKey(const std::string& name) override;
    void PressPad(ScriptPad button) override;
    void FingerDown(engine::Vector2 devicePoint) override;
    void FingerMove(engine::Vector2 devicePoint) override;
    void FingerUp(engine::Vector2 devicePoint) override;
    bool WriteScreenshot(const std::string& path, std::string& problem) override;
    nlohmann::ordered_json State() override;
    std::vector<std::string> VisibleTexts() override;
    bool LogContains(const std::string& text) override;
    void Quit() override;
    double FrameStep() const override { return m_frameStep; }

    // The state line with every key present: engine keys filled, game keys null until the probe
    // fills them.
    static nlohmann::ordered_json EmptyState();

private:
    void ForEachVisibleText(const std::function<void(engine::Text&, const std::string&)>& visit);
    std::vector<std::string> CutTexts();
    engine::Node* FindBoundButton(const std::string& binding, std::string& problem) const;
    engine::Node* FindByPath(const std::string& path) const;
    TargetLookup Locate(engine::Node* node) const;

    engine::World& m_world;
    engine::UiSystem& m_ui;
    engine::Ref<engine::Renderer> m_renderer;
    std::shared_ptr<engine::CaptureLogSink> m_log;
    std::shared_ptr<GameProbe> m_probe;
    WindowControls m_window;
    StepFunction m_step;
    float m_frameStep;
    ActionPerformer m_actions;
    TouchInput m_touch;
};

}  // namespace app
