// The scripted-play host over a real world, UI system and headless renderer: how targets are found
// and refused, what `texts` reports, and that a shot writes the device screen.
#include "app/GameScriptHost.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

using engine::Node;
using engine::Vector2;

Node& Box(Node& parent, const std::string& name, float x, float y, float w, float h) {
    Node& node = parent.CreateChild(name);
    node.SetAnchorMin({0, 1});
    node.SetAnchorMax({0, 1});
    node.SetPivot({0, 1});
    node.SetSizeDelta({w, h});
    node.SetAnchoredPosition({x, -y});
    return node;
}

engine::Button& BoundButton(Node& parent, const std::string& name, float x, float y,
                            const std::string& method, engine::ListenerArgument argument,
                            int& clicks) {
    Node& node = Box(parent, name, x, y, 200, 100);
    node.AddComponent<engine::Graphic>();
    engine::Button& button = node.AddComponent<engine::Button>();
    engine::PersistentListener listener;
    listener.target = engine::Ref<engine::Object>(&button);
    listener.typeName = "Menu";
    listener.methodName = method;
    listener.staticArguments = {std::move(argument)};
    listener.invoke = [&clicks](engine::Object&, const std::vector<engine::ListenerArgument>&) {
        ++clicks;
    };
    button.OnClick().AddPersistentListener(std::move(listener));
    return button;
}

class GameScriptHostTest : public ::testing::Test {
protected:
    GameScriptHostTest() {
        m_world.RegisterScene(0, "main", [this] { return BuildScene(); });
        m_renderer = engine::Renderer::CreateHeadless(640, 360);
        m_ui = std::make_unique<engine::UiSystem>(m_world, m_renderer.get());
        m_ui->SetAutoDraw(false);
        engine::Log::AddSink(m_log);
        m_host = std::make_unique<GameScriptHost>(
            m_world, *m_ui, engine::Ref<engine::Renderer>(m_renderer.get()), m_log, nullptr,
            [this](float delta) { m_world.RunFrame(delta); });
        m_world.LoadScene(0);
        m_host->RunFrames(2);
    }
    ~GameScriptHostTest() override { engine::Log::RemoveSink(m_log); }

    // Main
    //   Canvas
    //     Yes (Menu.Answer(true))   No (Menu.Answer(false))   Hidden (inactive, Menu.Answer(true))
    //     Under (Menu.Open), covered by Cover
    //     Caption: "Hi <color=#00000000>there</color>"   Faded: alpha 0
    std::unique_ptr<Node> BuildScene() {
        auto root = std::make_unique<Node>("Main");
        Node& canvasNode = root->CreateChild("Canvas");
        canvasNode.AddComponent<engine::Canvas>();
        Node& hidden = Box(canvasNode, "HiddenGroup", 0, 0, 640, 360);
        BoundButton(hidden, "Hidden", 0, 0, "Answer", true, m_hiddenClicks);
        hidden.SetActive(false);
        BoundButton(canvasNode, "Yes", 20, 20, "Answer", true, m_yesClicks);
        BoundButton(canvasNode, "No", 300, 20, "Answer", false, m_noClicks);
        BoundButton(canvasNode, "Under", 20, 200, "Open", std::monostate{}, m_underClicks);
        Box(canvasNode, "Cover", 0, 180, 320, 160).AddComponent<engine::Graphic>();
        engine::Text& caption =
            Box(canvasNode, "Caption", 340, 200, 280, 60).AddComponent<engine::Text>();
        caption.SetText("Hi <color=#00000000>there</color>");
        engine::Text& faded =
            Box(canvasNode, "Faded", 340, 280, 280, 60).AddComponent<engine::Text>();
        faded.SetText("gone");
        faded.SetColor({1, 1, 1, 0});
        return root;
    }

    engine::World m_world;
    std::unique_ptr<engine::Renderer> m_renderer;
    std::unique_ptr<engine::UiSystem> m_ui;
    std::shared_ptr<engine::CaptureLogSink> m_log = std::make_shared<engine::CaptureLogSink>();
    std::unique_ptr<GameScriptHost> m_host;
    int m_yesClicks = 0;
    int m_noClicks = 0;
    int m_hiddenClicks = 0;
    int m_underClicks = 0;
};

TEST_F(GameScriptHostTest, TargetsByPathAndByBindingAnswerWithTheirCentreOrWhyNot) {
    struct Case {
        const char* target;
        bool found;
        Vector2 centre;
        const char* problem;
    };
    const Case cases[] = {
        {"Canvas/Yes", true, {120, 70}, ""},
        {"Main/Canvas/No", true, {400, 70}, ""},
        {"bound:Menu.Answer(true)",
         true,
         {120, 70},
         ""},  // the hidden one comes first, unreachable
        {"bound:Menu.Answer(false)", true, {400, 70}, ""},
        {"bound:Menu.Answer", true, {120, 70}, ""},
        {"Canvas/Nope", false, {}, "no such target"},
        {"Canvas/HiddenGroup/Hidden", false, {}, "inactive"},
        {"Canvas/Under", false, {}, "covered by Main/Canvas/Cover"},
        {"bound:Menu.Open", false, {}, "covered"},
        {"bound:Menu.Close", false, {}, "no active button calls Menu.Close"},
        {"bound:Menu", false, {}, "bad binding"},
        {"bound:Menu.Answer(true", false, {}, "bad binding"},
    };
    for (const Case& c : cases) {
        const TargetLookup lookup = m_host->FindTarget(c.target);
        ASSERT_EQ(lookup.devicePoint.has_value(), c.found) << c.target << ": " << lookup.problem;
        if (c.found) {
            EXPECT_NEAR(lookup.devicePoint->x, c.centre.x, 0.5f) << c.target;
            EXPECT_NEAR(lookup.devicePoint->y, c.centre.y, 0.5f) << c.target;
        } else {
            EXPECT_NE(lookup.problem.find(c.problem), std::string::npos)
                << c.target << ": " << lookup.problem;
        }
    }
}

TEST_F(GameScriptHostTest, APointerTapOnAFoundTargetClicksExactlyThatButton) {
    const TargetLookup lookup = m_host->FindTarget("bound:Menu.Answer(false)");
    ASSERT_TRUE(lookup.devicePoint);
    m_host->PointerDown(*lookup.devicePoint);
    m_host->RunFrames(1);
    m_host->PointerUp(*lookup.devicePoint);
    m_host->RunFrames(1);
    EXPECT_EQ(m_noClicks, 1);
    EXPECT_EQ(m_yesClicks + m_hiddenClicks + m_underClicks, 0);
}

TEST_F(GameScriptHostTest, TextsLeaveOutMarkupTransparentSpansAndInvisibleWidgets) {
    EXPECT_EQ(m_host->VisibleTexts(), std::vector<std::string>{"Hi "});
}

TEST_F(GameScriptHostTest, StateHasEveryKeyFromTheStartAndTheEngineKeysFilled) {
    const nlohmann::ordered_json state = m_host->State();
    std::vector<std::string> keys;
    for (const auto& item : state.items()) {
        keys.push_back(item.key());
    }
    const std::vector<std::string> expected = {
        "frame",       "time",     "scene",         "menu",           "menusVisible",
        "fadeBusy",    "cardOpen", "settingsOpen",  "level",          "levelLoading",
        "phase",       "view",     "viewCompleted", "phaseCompleted", "feedbackView",
        "language",    "focus",    "cutTexts",      "speaking",       "word",
        "viewChanging", "window"};
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(state["window"].is_null()) << "headless, there is no window";
    EXPECT_EQ(state["scene"], "main");
    EXPECT_EQ(state["frame"], 2);
    EXPECT_TRUE(state["level"].is_null());
}

TEST_F(GameScriptHostTest, CutTextsNameTheVisibleTextsThatDoNotFitTheirBox) {
    EXPECT_EQ(m_host->State()["cutTexts"].size(), 0u) << "the caption fits";
    Node& canvas = m_world.FindObjectOfType<engine::Canvas>()->GetNode();
    struct Case {
        const char* name;
        engine::VerticalOverflow vertical;
        engine::HorizontalOverflow horizontal;
    };
    // One line fits the height of each box; the text needs several at this width, or one line
    // wider than the box.
    const Case cases[] = {
        {"Truncated", engine::VerticalOverflow::Truncate, engine::HorizontalOverflow::Wrap},
        {"PastTheBottom", engine::VerticalOverflow::Overflow, engine::HorizontalOverflow::Wrap},
        {"PastTheSide", engine::VerticalOverflow::Overflow, engine::HorizontalOverflow::Overflow},
    };
    float y = 0;
    for (const Case& c : cases) {
        engine::Text& text = Box(canvas, c.name, 400, y, 120, 30).AddComponent<engine::Text>();
        text.SetText(std::string(c.name) + " is a text far too long for this little box");
        text.SetVerticalOverflow(c.vertical);
        text.SetHorizontalOverflow(c.horizontal);
        y += 40;
    }
    const nlohmann::ordered_json cut = m_host->State()["cutTexts"];
    ASSERT_EQ(cut.size(), 3u) << cut.dump();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(cut[i].get<std::string>().rfind(cases[i].name, 0), 0u) << cut.dump();
    }
}

TEST_F(GameScriptHostTest, AShotWritesTheDeviceScreenAsPng) {
    const std::filesystem::path path =
        std::filesystem::path(KQ_BINARY_DIR) / "test-output" / "script-host-shot.png";
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::remove(path);
    std::string problem;
    ASSERT_TRUE(m_host->WriteScreenshot(path.string(), problem)) << problem;
    SDL_Surface* picture = IMG_Load(path.string().c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 640);
    EXPECT_EQ(picture->h, 360);
    SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace app
