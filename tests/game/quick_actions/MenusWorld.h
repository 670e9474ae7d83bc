#pragma once
// MenusWorld: the part of the main scene the menu, feedback, shortcut and screenshot tests need,
// loaded from one scene text through the content loader (so every field below is set the way a
// scene file sets it): Game with its translation store and sound owner, the progress registry with
// four categories, the menu canvas with the menu manager, placeholder menus, the level card
// window, the settings panel and the feedback panel, and the fade beside the canvas. Platform
// services are the fakes; the translation table and the pictures are written to a scratch assets
// folder.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/AssetResolver.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/FakeReview.h"
#include "engine/platform/FakeShare.h"
#include "engine/platform/Files.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Component.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiAssetLoaders.h"
#include "fixtures/ScratchFolder.h"
#include "game/core/Audio.h"
#include "game/core/Game.h"
#include "game/core/MyInput.h"
#include "game/data/CategoryOwner.h"
#include "game/data/LevelOwner.h"
#include "game/data/ScenesDataBase.h"
#include "game/quick_actions/FakeAppShortcuts.h"
#include "game/translations/I18n.h"
#include "game/ui/UICard.h"
#include "game/ui/UIManager.h"

namespace Vendra::testing {

using Json = nlohmann::ordered_json;

inline constexpr const char* kCategoryNames[] = {"HandlingEmotions", "EngagingCooperation",
                                                 "ResolvingConflicts", "PraiseAndAppreciation"};

// Counts how often its node is switched on: the click source replays by being switched off and on.
class EnableCounter : public engine::Component {
public:
    int Count() const { return m_count; }
    void OnEnable() override { ++m_count; }

private:
    int m_count = 0;
};

struct MenusOptions {
    // Scenes per category, in category order.
    std::vector<int> scenes{4, 2, 1, 0};
    // Pro-tip texts per scene: key "category/scene".
    std::map<std::string, std::vector<std::string>> tips;
    int feedbackThreshold = 3;
    bool directRateUs = false;
    // The launch shortcut the platform reports, as --shortcut gives it.
    std::optional<std::string> launchShortcut;
    // Extra settings of the preferences store before the scene loads.
    std::map<std::string, int> intPrefs;
};

inline Json Ref(const std::string& path, const std::string& component = "") {
    Json ref = {{"ref", path}};
    if (!component.empty()) {
        ref["component"] = component;
    }
    return ref;
}

inline Json Component(const std::string& type, Json fields = Json::object()) {
    return {{"type", type}, {"fields", std::move(fields)}};
}

// Lists are std::vectors: a one-element braced list would be read by the JSON type as the
// element itself, not as an array.
using List = std::vector<Json>;

inline Json NodeJson(const std::string& name, const List& components = {},
                     const List& children = {}) {
    Json node = {{"name", name}};
    node["components"] = Json::array();
    for (const Json& component : components) {
        node["components"].push_back(component);
    }
    node["children"] = Json::array();
    for (const Json& child : children) {
        node["children"].push_back(child);
    }
    return node;
}

inline std::string TranslationTable() {
    Json values = Json::array();
    values.push_back({"Key", "English", "Polish", "Spanish", "German", "French", "Ukrainian"});
    for (const char* name : kCategoryNames) {
        const std::string n = name;
        values.push_back({"Category_" + n, n + " EN", n + " PL", n + " ES"});
    }
    values.push_back({"QuickActions_Continue", "Continue", "Kontynuuj", "Continuar"});
    values.push_back({"QuickActions_Continue_Subtitle", "Keep going", "Graj dalej", "Sigue"});
    values.push_back({"QuickActions_ProTip_Title", "Pro tips", "Porady", "Consejos"});
    values.push_back({"Settings_Title", "Settings", "Ustawienia", "Ajustes", "Einstellungen",
                      "Paramètres", "Налаштування"});
    values.push_back(
        {"Language_Name", "English", "Polski", "Espanol", "Deutsch", "Français", "Українська"});
    for (int c = 0; c < 4; ++c) {
        for (int s = 0; s < 6; ++s) {
            const std::string id = std::to_string(c) + "_" + std::to_string(s);
            values.push_back({"Scene_" + id, "Scene " + id, "Scena " + id, "Escena " + id});
        }
    }
    // The rows that name no other languages carry their English text in those columns.
    for (Json& row : values) {
        while (row.size() < 7) {
            row.push_back(row[1]);
        }
    }
    return Json{{"range", "Translations!A1:G100"}, {"majorDimension", "ROWS"}, {"values", values}}
        .dump();
}

inline std::string Svg(const char* colour) {
    return std::string(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect "
               "width=\"8\" height=\"8\" fill=\"") +
           colour + "\"/></svg>";
}

inline Json RegistryJson(const MenusOptions& options, List& tipNodes) {
    Json categoryRefs = Json::array();
    List categoryNodes;
    for (int c = 0; c < 4; ++c) {
        const std::string name = kCategoryNames[c];
        const std::string path = "Registry/" + name + "Data";
        categoryRefs.push_back(Ref(path, "CategoryOwner"));
        Json levelRefs = Json::array();
        List levelNodes;
        const int count = c < static_cast<int>(options.scenes.size()) ? options.scenes[c] : 0;
        for (int s = 0; s < count; ++s) {
            const std::string id = std::to_string(c) + "_" + std::to_string(s);
            const std::string levelName = "Level" + std::to_string(s);
            levelRefs.push_back(Ref(path + "/" + levelName, "LevelOwner"));
            levelNodes.push_back(
                NodeJson(levelName, {Component("LevelOwner", {{"TranslationKey", "Scene_" + id},
                                                              {"AnalyticsId", c * 10 + s},
                                                              {"m_levelPath", "Levels/L" + id}})}));
            const auto tips = options.tips.find(std::to_string(c) + "/" + std::to_string(s));
            if (tips == options.tips.end()) {
                continue;
            }
            for (size_t t = 0; t < tips->second.size(); ++t) {
                tipNodes.push_back(NodeJson(
                    "Tip" + id + "_" + std::to_string(t),
                    {Component("ProTip", {{"TranslationKey", "ProTip_" + id},
                                          {"Category", name},
                                          {"Owner", Ref(path + "/" + levelName, "LevelOwner")},
                                          {"TextValue", tips->second[t]}})}));
            }
        }
        categoryNodes.push_back(NodeJson(
            name + "Data", {Component("CategoryOwner", {{"Type", name}, {"Levels", levelRefs}})},
            levelNodes));
    }
    return NodeJson("Registry", {Component("ScenesDataBase", {{"CategoriesData", categoryRefs}})},
                    categoryNodes);
}

inline Json TextNode(const std::string& name, const std::string& key = "") {
    List components = {Component("Text")};
    if (!key.empty()) {
        components.push_back(Component("TranslatedText", {{"TranslationKey", key}}));
    }
    return NodeJson(name, components);
}

inline Json WithPosition(Json node, float x, float y) {
    node["position"] = {x, y};
    return node;
}

inline Json Inactive(Json node) {
    node["active"] = false;
    return node;
}

inline Json CardJson() {
    const std::string card = "UI/Card";
    Json fields = {
        {"m_titleRef", Ref(card + "/Title", "Text")},
        {"m_LevelName", Ref(card + "/LevelName", "Text")},
        {"m_proTipsContainer", Ref(card + "/Staff/Tips")},
        {"m_proTipTemplate",
         NodeJson("Entry", {Component("CardProTip", {{"ProTipValue", Ref("Value", "Text")}})},
                  {TextNode("Value")})},
        {"m_BreakTemplate", NodeJson("Break")},
        {"m_staffRect", Ref(card + "/Staff")},
        {"m_screenshotMask", Ref(card + "/Mask", "Image")},
        {"m_buttonsAnchorX", Ref(card + "/Staff/ButtonsAnchor")},
        {"m_buttonsArea", Ref(card + "/ButtonsArea")},
        {"x", 1.2f},
    };
    Json staff =
        NodeJson("Staff", {}, {NodeJson("Tips"), WithPosition(NodeJson("ButtonsAnchor"), 400, 0)});
    Json mask = Inactive(NodeJson("Mask", {Component("Image", {{"m_color", "#FF0000FF"}})}));
    mask["rect"] = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    Json zoom = NodeJson(
        "Zoom", {Component("Image"),
                 Component("UIZoomCard", {{"m_zoomSprite", {{"asset", "zoom.svg"}}},
                                          {"m_unzoomSprite", {{"asset", "unzoom.svg"}}}})});
    Json node = NodeJson(
        "Card",
        {Component("UICard", fields),
         Component("ScrollRect", {{"m_content", Ref(card + "/Staff")}})},
        {TextNode("Title"), TextNode("LevelName"), staff, mask, NodeJson("ButtonsArea"), zoom});
    node["rect"] = {{"sizeDelta", {1000, 1000}}};
    return node;
}

inline Json SettingsJson() {
    const std::string panel = "UI/Settings";
    Json toggle = Component("UISettingsButton", {{"Enabled", {{"asset", "on.svg"}}},
                                                 {"Disabled", {{"asset", "off.svg"}}}});
    Json label = NodeJson(
        "Language",
        {Component("UILanguageLabel",
                   {{"m_PrevLanguage", Ref(panel + "/Language/Prev", "Button")},
                    {"m_NextLanguage", Ref(panel + "/Language/Next", "Button")},
                    {"m_CurrentLanguageText", Ref(panel + "/Language/Name", "TranslatedText")}})},
        {NodeJson("Prev", {Component("Image"), Component("Button")}),
         NodeJson("Next", {Component("Image"), Component("Button")}),
         TextNode("Name", "Language_Name")});
    return NodeJson(
        "Settings",
        {Component("UISettings", {{"m_LanguageLabel", Ref(panel + "/Language", "UILanguageLabel")},
                                  {"m_settingsButton", Ref("UI/SettingsButton")},
                                  {"m_soundsButton", Ref(panel + "/Sound", "UISettingsButton")},
                                  {"m_musicButton", Ref(panel + "/Music", "UISettingsButton")},
                                  {"m_restartSceneButton", Ref(panel + "/Restart")},
                                  {"m_resetProgressButton", Ref(panel + "/Reset")}})},
        {TextNode("Title", "Settings_Title"), label,
         NodeJson("Sound", {Component("Image"), toggle}),
         NodeJson("Music", {Component("Image"), toggle}), NodeJson("Restart"), NodeJson("Reset")});
}

inline Json FeedbackJson(const MenusOptions& options) {
    const std::string panel = "UI/Feedback";
    return NodeJson("Feedback",
                    {Component("FeedbackPanel", {{"m_CompletedScenesNeededToAskForFeedback",
                                                  options.feedbackThreshold},
                                                 {"m_DoYouLikeView", Ref(panel + "/DoYouLike")},
                                                 {"m_RateUsView", Ref(panel + "/RateUs")},
                                                 {"m_GiveUsFeedback", Ref(panel + "/GiveFeedback")},
                                                 {"UseDirectRateUsDialog", options.directRateUs}})},
                    {NodeJson("DoYouLike"), NodeJson("RateUs"), NodeJson("GiveFeedback")});
}

inline std::string MainSceneJson(const MenusOptions& options) {
    List tipNodes;
    Json registry = RegistryJson(options, tipNodes);
    Json audio = NodeJson(
        "Audio",
        {Component("Audio", {{"m_clickSource", Ref("Game/Audio/Click", "AudioSource")},
                             {"m_soundtrackSource", Ref("Game/Audio/Soundtrack", "AudioSource")}})},
        {Inactive(NodeJson("Click", {Component("AudioSource")})),
         Inactive(NodeJson("Soundtrack", {Component("AudioSource", {{"m_loop", true}})}))});
    Json game =
        NodeJson("Game",
                 {Component("Game"), Component("I18n", {{"m_translationsSource", "Offline"}}),
                  Component("Downloader", {{"m_SupportedLanguages", 6}})},
                 {audio, NodeJson("ProTips", {Component("ProTipManager")}, tipNodes)});
    Json categoryMenus = Json::array();
    Json ui = NodeJson("UI", {Component("Canvas")});
    ui["children"].push_back(NodeJson("MainMenu", {Component("MainMenu")}));
    for (int c = 0; c < 4; ++c) {
        const std::string name = "Category" + std::to_string(c);
        ui["children"].push_back(NodeJson(name, {Component("BaseMenu")}));
        categoryMenus.push_back(Ref("UI/" + name, "BaseMenu"));
    }
    ui["children"].push_back(NodeJson("Logo", {Component("Image")}));
    ui["children"].push_back(TextNode("Credits"));
    ui["children"].push_back(NodeJson("Blur", {Component("Image"), Component("Blur")}));
    ui["children"].push_back(WithPosition(NodeJson("CardButton"), 300, -200));
    ui["children"].push_back(CardJson());
    ui["children"].push_back(WithPosition(NodeJson("SettingsButton"), -800, 450));
    ui["children"].push_back(SettingsJson());
    ui["children"].push_back(FeedbackJson(options));
    ui["components"].push_back(
        Component("UIManager", {{"MainCanvas", Ref("UI", "Canvas")},
                                {"MainMenu", Ref("UI/MainMenu", "MainMenu")},
                                {"Card", Ref("UI/Card", "UICard")},
                                {"Settings", Ref("UI/Settings", "UISettings")},
                                {"CategoryMenus", categoryMenus},
                                {"BufferLogo", Ref("UI/Logo", "Image")},
                                {"CreditsText", Ref("UI/Credits", "Text")}}));
    Json fade =
        NodeJson("Fade", {Component("Image", {{"m_color", "#00000000"}}), Component("Fade")});
    Json outside = TextNode("Elsewhere", "Settings_Title");
    Json main = NodeJson(
        "Main", {}, {NodeJson("Input", {Component("MyInput")}), game, registry, ui, fade, outside});
    return main.dump();
}

class MenusWorld {
public:
    explicit MenusWorld(MenusOptions options = {}) : m_options(std::move(options)) {
        engine::Canvas::SetScreenSize({1920.0f, 1080.0f});
        for (const auto& [key, value] : m_options.intPrefs) {
            m_prefs->SetInt(key, value);
        }
        if (m_options.launchShortcut) {
            m_shortcuts->SetLaunchShortcut(*m_options.launchShortcut);
        }
        EXPECT_TRUE(engine::Files::EnsureFolder(m_folder / "assets"));
        EXPECT_TRUE(engine::Files::WriteTextAtomic(m_folder / "assets/offlineData.json",
                                                   TranslationTable()));
        const std::pair<const char*, const char*> pictures[] = {{"zoom.svg", "#00FF00"},
                                                                {"unzoom.svg", "#0000FF"},
                                                                {"on.svg", "#FFFFFF"},
                                                                {"off.svg", "#000000"}};
        for (const auto& [file, colour] : pictures) {
            EXPECT_TRUE(engine::Files::WriteTextAtomic(m_folder / std::string("assets/") + file,
                                                       Svg(colour)));
        }
        m_assets = std::make_unique<engine::AssetDatabase>(m_folder / "assets");
        engine::UiAssetLoaders::Register(*m_assets);
        m_prefs->ClearWrites();
        engine::Services services;
        services.platform = MakePlatform();
        services.audio = &m_audio;
        m_world = std::make_unique<engine::World>(std::move(services));
        m_driver = std::make_unique<engine::FixedStepDriver>(*m_world);
        std::optional<engine::Template> scene = engine::SceneFile::Parse(
            MainSceneJson(m_options), "menus-test", engine::AssetResolver(m_assets.get()));
        if (!scene) {
            std::string lines;
            for (const std::string& line : Log().Lines()) {
                lines += line + "\n";
            }
            ADD_FAILURE() << "the test scene does not load:\n" << lines;
            return;
        }
        std::unique_ptr<engine::Node> tree = scene->Instantiate();
        m_clicks = &tree->Find("Game/Audio/Click")->AddComponent<EnableCounter>();
        m_main = &m_world->AddRoot(std::move(tree));
    }
    ~MenusWorld() {
        m_driver.reset();
        m_world.reset();
    }
    MenusWorld(const MenusWorld&) = delete;
    MenusWorld& operator=(const MenusWorld&) = delete;

    // The start-up: the table is loaded and the saved progress applied.
    void StartUp() { RunFrames(6); }
    // One frame as the app runs it: platform completions, then the world's frame.
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            m_review->Update();
            m_driver->RunFrames(1);
        }
    }
    void RunSeconds(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.999);
        RunFrames(frames);
    }

    engine::Node* Find(const std::string& path) const { return m_main->Find(path); }
    template <class T>
    T& Get(const std::string& path) const {
        engine::Node* node = Find(path);
        EXPECT_NE(node, nullptr) << path;
        T* component = node ? node->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }

    UI::UIManager& Ui() const { return Get<UI::UIManager>("UI"); }
    UI::UICard& Card() const { return Get<UI::UICard>("UI/Card"); }
    Data::ScenesDataBase& Registry() const { return Get<Data::ScenesDataBase>("Registry"); }
    Data::CategoryOwner& Category(int c) const {
        return *Registry().CategoriesData[static_cast<size_t>(c)];
    }
    Translations::I18n& Store() const { return Get<Translations::I18n>("Game"); }
    Audios::Audio& Sound() const { return Get<Audios::Audio>("Game/Audio"); }
    int Clicks() const { return m_clicks->Count(); }
    // Finishes every scene of category `c` (in memory, as a completed play would).
    void CompleteCategory(int c) {
        for (const auto& level : Category(c).Levels) {
            level->SetSuccess(true);
        }
    }

    engine::World& World() { return *m_world; }
    engine::MemoryPrefs& Prefs() { return *m_prefs; }
    engine::FakeDevice& Device() { return *m_device; }
    engine::FakeReview& Review() { return *m_review; }
    engine::FakeShare& Share() { return *m_share; }
    const engine::Platform& Platform() const { return m_world->GetServices().platform; }
    FakeAppShortcuts& Shortcuts() { return *m_shortcuts; }
    engine::CaptureLogSink& Log() { return m_log.Sink(); }
    const engine::ScratchFolder& Folder() const { return m_folder; }

private:
    engine::Platform MakePlatform() {
        engine::Platform platform;
        platform.prefs = m_prefs;
        platform.device = m_device;
        platform.files = std::make_shared<engine::Files>(m_folder / "assets", m_folder / "data");
        platform.review = m_review;
        platform.share = m_share;
        platform.shortcuts = m_shortcuts;
        platform.settings = std::make_shared<engine::Settings>();
        return platform;
    }

    MenusOptions m_options;
    engine::ScopedLogCapture m_log;
    engine::ScratchFolder m_folder;
    engine::SilentAudioBackend m_audio;
    std::shared_ptr<engine::MemoryPrefs> m_prefs = std::make_shared<engine::MemoryPrefs>();
    std::shared_ptr<engine::FakeDevice> m_device = std::make_shared<engine::FakeDevice>();
    std::shared_ptr<engine::FakeReview> m_review = std::make_shared<engine::FakeReview>();
    std::shared_ptr<engine::FakeShare> m_share = std::make_shared<engine::FakeShare>();
    std::shared_ptr<FakeAppShortcuts> m_shortcuts = std::make_shared<FakeAppShortcuts>();
    std::unique_ptr<engine::AssetDatabase> m_assets;
    std::unique_ptr<engine::World> m_world;
    std::unique_ptr<engine::FixedStepDriver> m_driver;
    engine::Node* m_main = nullptr;
    EnableCounter* m_clicks = nullptr;
};

}  // namespace Vendra::testing
