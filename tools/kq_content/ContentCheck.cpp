#include "ContentCheck.h"

#include "SceneSource.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <utility>

#include "MenuTextFit.h"
#include "ReadabilityRules.h"
#include "RegistryBuilder.h"
#include "SceneRules.h"
#include "SceneSource.h"
#include "TextCheck.h"
#include "engine/audio/AudioAssetLoaders.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentJson.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/platform/FakeAnalytics.h"
#include "engine/platform/FakeDevice.h"
#include "engine/platform/Files.h"
#include "engine/platform/MemoryPrefs.h"
#include "engine/platform/Platform.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FixedStepDriver.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultFonts.h"
#include "engine/ui/LayoutAxis.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextComfort.h"
#include "engine/ui/UiAssetLoaders.h"
#include "engine/ui/UiSystem.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/data/CategoryOwner.h"
#include "game/data/LevelOwner.h"
#include "game/plugins/sheet_downloader/Downloader.h"
#include "game/plugins/sheet_downloader/PrivateGoogleDriveDownloader.h"
#include "game/pro_tips/ProTip.h"
#include "game/pro_tips/TranslatedProTip.h"
#include "game/scenes/AnswerButton.h"
#include "game/scenes/LevelController.h"
#include "game/scenes/PlayScreenUI.h"
#include "game/scenes/ScenePhase.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/ViewElement.h"
#include "game/translations/Translated.h"
#include "game/translations/TranslatedText.h"
#include "game/ui/DebriefView.h"
#include "game/ui/SceneButton.h"
#include "game/ui/UIManager.h"

namespace kq_content {
namespace {

using engine::ContentJson;
namespace fs = std::filesystem;

// Table columns, in order.
const std::vector<std::string> kLanguages = {"en", "pl", "es", "de", "fr", "uk"};
constexpr float kFrame = 1.0f / 60.0f;
// A bundle opens on a worker thread: frames are stepped, a millisecond apart, for up to 30 s of
// real time, however slow the machine (a sanitizer build under a parallel test run).
constexpr int kMaxLoadFrames = 30000;
constexpr float kFitTolerance = 0.5f;  // canvas units: rounding of line positions to pixels

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string OrDefault(const std::string& value, const std::string& fallback) {
    return value.empty() ? fallback : value;
}

// The packaged table as the game reads it, and its raw rows to say which cell is empty.
class Translations {
public:
    Translations(std::string file, std::vector<std::string>& faults) : m_file(std::move(file)) {
        const std::optional<std::string> text = engine::Files::ReadText(m_file);
        if (!text) {
            faults.push_back(m_file + ": the translation table cannot be read");
            return;
        }
        Vendra::Plugins::SheetDownloader::Downloader downloader;
        downloader.SetSupportedLanguages(static_cast<int>(kLanguages.size()));
        std::string error;
        m_table = downloader.DeserializeData(*text, &error);
        if (!error.empty()) {
            faults.push_back(m_file + ": " + error);
        }
        const ContentJson document = ContentJson::parse(*text, nullptr, false);
        if (document.is_object() && document.contains("values") && document["values"].is_array()) {
            for (const ContentJson& row : document["values"]) {
                if (row.is_array() && !row.empty() && row[0].is_string()) {
                    std::vector<std::string> cells;
                    for (const ContentJson& cell : row) {
                        cells.push_back(cell.is_string() ? cell.get<std::string>() : std::string());
                    }
                    m_width = std::max(m_width, cells.size());
                    m_raw.emplace(cells[0], std::move(cells));
                }
            }
        }
    }

    const std::string& File() const { return m_file; }

    // Every text of the table, in every language, against the fonts the widgets draw with when
    // content names none (regular and bold): a character without a glyph would show as a box.
    void CheckGlyphs(std::vector<std::string>& faults) const {
        std::vector<std::shared_ptr<engine::Font>> fonts;
        for (bool bold : {false, true}) {
            if (std::shared_ptr<engine::Font> font = engine::DefaultFonts::Get(bold)) {
                fonts.push_back(std::move(font));
            }
        }
        for (const auto& [key, texts] : m_table) {
            for (size_t i = 0; i < texts.size() && i < kLanguages.size(); ++i) {
                std::set<std::string> seen;
                for (const auto& font : fonts) {
                    for (const std::string& fault : TextCheck::MissingGlyphs(texts[i], *font)) {
                        if (seen.insert(fault).second) {
                            faults.push_back(m_file + ": the " + kLanguages[i] + " text of \"" +
                                             key + "\" " + fault);
                        }
                    }
                }
            }
        }
    }

    // The texts of `key`, one per language; null when the game has no row for it.
    const std::vector<std::string>* Texts(const std::string& key) const {
        const auto found = m_table.find(key);
        return found == m_table.end() ? nullptr : &found->second;
    }

    // Reports `key` once when it is missing or empty in a language; `where` says who uses it.
    void CheckKey(const std::string& key, const std::string& where,
                  std::vector<std::string>& faults) {
        if (!m_checked.insert(key).second) {
            return;
        }
        const std::vector<std::string>* texts = Texts(key);
        std::vector<std::string> empty;
        if (texts) {
            for (size_t i = 0; i < kLanguages.size(); ++i) {
                if (i >= texts->size() || (*texts)[i].empty()) {
                    empty.push_back(kLanguages[i]);
                }
            }
        } else if (const auto raw = m_raw.find(key); raw != m_raw.end()) {
            for (size_t i = 0; i < kLanguages.size(); ++i) {
                if (i + 1 >= raw->second.size() || raw->second[i + 1].empty()) {
                    empty.push_back(kLanguages[i]);
                }
            }
        }
        if (!texts && empty.empty()) {
            faults.push_back(m_file + ": key \"" + key + "\" is missing (used by " + where + ")");
            return;
        }
        for (const std::string& language : empty) {
            faults.push_back(m_file + ": key \"" + key + "\" has no " + language +
                             " text (used by " + where + ")");
        }
    }

    // The live download asks the sheet for whole columns, keys to the last language: a table
    // wider than that would lose its last columns there without a word.
    void CheckFitsTheDownload(std::vector<std::string>& faults) const {
        using Vendra::Plugins::SheetDownloader::PrivateGoogleDriveDownloader;
        const int languages = static_cast<int>(kLanguages.size());
        if (!PrivateGoogleDriveDownloader::RangeHolds(languages, m_width)) {
            faults.push_back(m_file + ": the table is " + std::to_string(m_width) +
                             " cells wide; the live download asks for " +
                             PrivateGoogleDriveDownloader::RequestRange(languages) +
                             " and would leave the cells after those out");
        }
    }

private:
    std::string m_file;
    Vendra::Plugins::SheetDownloader::Downloader::Table m_table;
    std::map<std::string, std::vector<std::string>> m_raw;
    size_t m_width = 0;  // cells of the widest row
    std::set<std::string> m_checked;
};

// The main scene the levels are played in: the translation store reading the packaged table, the
// compiled registry and pro tips, the input stack,
// the menu manager with an empty main menu, the level loader on a canvas of the reference size,
// and the fade.
ContentJson CheckMainScene(const ContentJson& fragment) {
    ContentJson tips = fragment.value("proTips", ContentJson::array());
    ContentJson proTips = {{"name", "ProTips"}, {"components", {{{"type", "ProTipManager"}}}}};
    if (!tips.empty()) {
        proTips["children"] = std::move(tips);
    }
    return {
        {"name", "Main"},
        {"children",
         {{{"name", "Game"},
           {"components",
            {{{"type", "Game"},
              {"fields", {{"m_scenes", {{"ref", "Play/Scenes"}, {"component", "Scenes"}}}}}},
             {{"type", "I18n"}, {"fields", {{"m_translationsSource", "Offline"}}}},
             {{"type", "Downloader"},
              {"fields", {{"m_SupportedLanguages", static_cast<int>(kLanguages.size())}}}}}},
           {"children", {proTips}}},
          {{"name", "Input"}, {"components", {{{"type", "MyInput"}}}}},
          fragment.value("registry", ContentJson::object()),
          {{"name", "Menus"},
           {"components",
            {{{"type", "Canvas"}},
             {{"type", "UIManager"},
              {"fields",
               {{"MainCanvas", {{"ref", "Menus"}, {"component", "Canvas"}}},
                {"MainMenu", {{"ref", "Menus/MainMenu"}, {"component", "MainMenu"}}}}}}}},
           {"children", {{{"name", "MainMenu"}, {"components", {{{"type", "MainMenu"}}}}}}}},
          {{"name", "Play"},
           {"rect", {{"sizeDelta", {1920, 1080}}}},
           {"components", {{{"type", "Canvas"}}}},
           {"children",
            {{{"name", "Scenes"},
              {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
              {"components", {{{"type", "Scenes"}}}}}}}},
          {{"name", "Fade"},
           {"components",
            {{{"type", "Fade"}}, {{"type", "Image"}, {"fields", {{"m_color", "#00000000"}}}}}}}}}};
}

class Checker {
public:
    Checker(const CheckOptions& options, std::vector<std::string>& faults,
            std::vector<std::string>& measurements)
        : m_options(options),
          m_faults(faults),
          m_measurements(measurements),
          m_translations(
              OrDefault(options.translationsFile, options.assetsFolder + "/offlineData.json"),
              faults) {}

    void Run() {
        const std::string registryFile =
            OrDefault(m_options.registryFile, m_options.assetsFolder + "/generated/registry.json");
        const std::optional<std::string> text = engine::Files::ReadText(registryFile);
        const ContentJson fragment =
            text ? ContentJson::parse(*text, nullptr, false) : ContentJson(nullptr);
        if (!fragment.is_object() || !fragment.contains("registry")) {
            m_faults.push_back(registryFile + ": no registry fragment (run the scene compiler)");
            return;
        }
        m_registryFile = registryFile;
        m_sources =
            SceneSource::ReadTextSources(m_options.assetsFolder + "/generated/text-sources.json");
        m_translations.CheckGlyphs(m_faults);
        m_translations.CheckFitsTheDownload(m_faults);
        std::string facesError;
        m_faces = ReadFaceBoxes(m_options.assetsFolder + "/art/char/faces.json", facesError);
        if (!m_faces) {
            m_faults.push_back(facesError);
        }
        PlayEveryLevel(fragment);
        CheckSceneButtons();
        ReportOverflows();
        for (const std::string& fault : m_readability.Faults()) {
            m_faults.push_back(fault);
        }
        m_measurements = m_readability.Summary();
    }

private:
    // A text too long for its box. A table's text is shown by many levels (the end panels' texts
    // by every one): it is reported once, with the line that defines it.
    struct Overflow {
        std::string firstPlace;  // "bundle|node path (needs, box)"
        std::vector<std::string> languages;
        int places = 0;
    };

    void NoteOverflow(const std::string& key, const std::string& language, bool placeCounted,
                      const std::string& place) {
        auto [entry, added] = m_overflows.try_emplace(key);
        if (added) {
            m_overflowOrder.push_back(key);
            entry->second.firstPlace = place;
        }
        Overflow& overflow = entry->second;
        if (std::find(overflow.languages.begin(), overflow.languages.end(), language) ==
            overflow.languages.end()) {
            overflow.languages.push_back(language);
        }
        overflow.places += placeCounted ? 0 : 1;
    }

    void ReportOverflows() {
        for (const std::string& key : m_overflowOrder) {
            const Overflow& overflow = m_overflows.at(key);
            std::string languages;
            for (const std::string& language : overflow.languages) {
                languages += (languages.empty() ? "" : "/") + language;
            }
            const size_t bar = overflow.firstPlace.find('|');
            const auto source = m_sources.find(key);
            m_faults.push_back(
                (source == m_sources.end() ? "" : source->second + ": ") +
                overflow.firstPlace.substr(0, bar) + ": the " + languages + " text of \"" + key +
                "\" overflows its box at " + overflow.firstPlace.substr(bar + 1) +
                (overflow.places > 1
                     ? "; " + std::to_string(overflow.places - 1) + " more places show it"
                     : ""));
        }
    }

    void PlayEveryLevel(const ContentJson& fragment) {
        engine::ScopedLogCapture log;
        const std::string data =
            (fs::temp_directory_path() / ("kq_content_check_" + std::to_string(::getpid())))
                .string();
        engine::Files::EnsureFolder(data);
        engine::Platform platform;
        platform.prefs = std::make_shared<engine::MemoryPrefs>();
        platform.device = std::make_shared<engine::FakeDevice>();
        platform.files = std::make_shared<engine::Files>(m_options.assetsFolder, data);
        platform.customAnalytics = std::make_shared<engine::FakeAnalytics>();
        platform.sdkAnalytics = std::make_shared<engine::FakeAnalytics>();
        {
            engine::World world(engine::Services{std::move(platform)});
            Vendra::AnalyticsStuff::AnalyticsManager::ResetForTests();
            Vendra::AnalyticsStuff::AnalyticsManager::Initialize(world.GetServices().platform);
            engine::FixedStepDriver driver(world, kFrame);
            const std::optional<engine::Template> main = engine::SceneFile::Parse(
                CheckMainScene(fragment).dump(), m_registryFile, engine::AssetResolver());
            if (!main) {
                m_faults.push_back(m_registryFile +
                                   ": the registry does not load: " + LastError(log, 0));
            } else {
                engine::Node& root = world.AddRoot(main->Instantiate());
                // Drawn on demand: the contrast of every view, and its picture when wanted.
                if (!Skips("contrast") || !m_options.shotsFolder.empty()) {
                    m_renderer = engine::Renderer::CreateHeadless(1920, 1080);
                    m_ui = std::make_unique<engine::UiSystem>(world, m_renderer.get());
                    m_ui->SetAutoDraw(false);
                }
                if (!m_options.shotsFolder.empty()) {
                    engine::Files::EnsureFolder(m_options.shotsFolder);
                }
                driver.RunSeconds(0.5);  // the packaged table is read and shown
                if (auto* ui = root.GetComponentInChildren<Vendra::UI::UIManager>(true)) {
                    ui->SetStartCurrentMenu();
                }
                CheckRegistry(root);
                auto* scenes = root.GetComponentInChildren<Vendra::Scene::Scenes>(true);
                for (Vendra::Data::LevelOwner* level : m_levels) {
                    PlayLevel(world, driver, *scenes, *level, log);
                }
            }
            m_ui.reset();
            m_renderer.reset();
            Vendra::AnalyticsStuff::AnalyticsManager::ResetForTests();
        }
        std::error_code ignored;
        fs::remove_all(data, ignored);
    }

    bool Skips(const char* rule) const { return m_options.skippedRules.count(rule) > 0; }

    static std::string LastError(const engine::ScopedLogCapture& log, size_t from) {
        const auto entries = const_cast<engine::ScopedLogCapture&>(log).Sink().Entries();
        for (size_t i = entries.size(); i > from; --i) {
            if (entries[i - 1].level == engine::LogLevel::Error) {
                return entries[i - 1].line;
            }
        }
        return "no error line";
    }

    // Levels in category order, their names and pro tips.
    void CheckRegistry(engine::Node& root) {
        std::map<const Vendra::Data::LevelOwner*, int> tips;
        for (auto* tip : root.GetComponentsInChildren<Vendra::Translations::ProTip>(true)) {
            m_translations.CheckKey(tip->TranslationKey, "pro tip " + tip->GetNode().Path(),
                                    m_faults);
            if (tip->Owner) {
                ++tips[tip->Owner.Get()];
            } else {
                m_faults.push_back(m_registryFile + ": pro tip " + tip->GetNode().Path() +
                                   " belongs to no level");
            }
        }
        for (auto* category : root.GetComponentsInChildren<Vendra::Data::CategoryOwner>(true)) {
            for (const auto& ref : category->Levels) {
                Vendra::Data::LevelOwner* level = ref.Get();
                if (!level) {
                    m_faults.push_back(m_registryFile + ": " + category->GetNode().Path() +
                                       " lists a level that does not exist");
                    continue;
                }
                m_translations.CheckKey(level->TranslationKey, "the name of " + level->LevelPath(),
                                        m_faults);
                if (tips[level] == 0) {
                    m_faults.push_back(m_registryFile + ": level " + level->LevelPath() +
                                       " has no pro tips");
                }
                m_levels.push_back(level);
            }
        }
    }

    void PlayLevel(engine::World& world, engine::FixedStepDriver& driver,
                   Vendra::Scene::Scenes& scenes, Vendra::Data::LevelOwner& owner,
                   engine::ScopedLogCapture& log) {
        const std::string path = owner.LevelPath();
        const std::string bundle = m_options.assetsFolder + "/" + Lower(path);
        if (!engine::Files::Exists(bundle)) {
            m_faults.push_back(m_registryFile + ": level " + path + " has no bundle (" + bundle +
                               ")");
            return;
        }
        const size_t firstLine = log.Sink().Entries().size();
        scenes.EnterNewLevel(engine::Ref<Vendra::Data::LevelOwner>(&owner));
        for (int frame = 0; frame < kMaxLoadFrames && scenes.IsBusy() && !scenes.CurrentScene();
             ++frame) {
            driver.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Vendra::UI::Scenes::LevelController* level = scenes.CurrentScene();
        if (!level) {
            m_faults.push_back(bundle + ": level " + path +
                               " does not load: " + LastError(log, firstLine));
            for (int frame = 0; frame < kMaxLoadFrames && scenes.IsBusy(); ++frame) {
                driver.RunFrames(1);
            }
            return;
        }
        driver.RunSeconds(1.0);
        if (scenes.CurrentScene() == level) {
            CheckLevel(world, bundle, *level);
            PlayThrough(driver, bundle, *level, owner);
            level->FinishLevel(false, false);
        }
        for (int frame = 0; frame < kMaxLoadFrames && scenes.IsBusy(); ++frame) {
            driver.RunFrames(1);
        }
        driver.RunFrames(2);
        const auto entries = log.Sink().Entries();
        for (size_t i = firstLine; i < entries.size(); ++i) {
            if (entries[i].level == engine::LogLevel::Error) {
                m_faults.push_back(bundle + ": error while " + path +
                                   " played: " + entries[i].line);
            }
        }
    }

    // Steps through every view of the intro and then of each answer phase in turn (StartPhase
    // from the phase before, as an answer tap does): each view is completed as a tap on next
    // completes it, then left through its transition. With pictures wanted, each view is instead
    // left to play all its elements at their own pace (a closing view's end panel comes only
    // after its texts' reading time) and pictured as the player sees it.
    void PlayThrough(engine::FixedStepDriver& driver, const std::string& bundle,
                     Vendra::UI::Scenes::LevelController& level,
                     const Vendra::Data::LevelOwner& owner) {
        constexpr int kMostViews = 16;
        std::string name = owner.LevelPath();
        name = name.substr(name.rfind('/') + 1);
        const auto playPhase = [&](const std::string& phase) {
            for (int view = 1; view <= kMostViews && level.CurrentPhase; ++view) {
                if (!m_options.shotsFolder.empty()) {
                    PlayUntilComplete(driver, level);
                    m_ui->DrawNow();
                    const engine::ImageData image =
                        m_renderer->ReadPixels({0.0f, 0.0f, 1920.0f, 1080.0f});
                    engine::PngWriter::Save(image,
                                            m_options.shotsFolder + "/" + name + "_" + phase + "_" +
                                                std::to_string(view) + ".png",
                                            false);
                } else {
                    driver.RunSeconds(0.25);
                    if (auto* view = level.CurrentPhase->GetCurrentViewElement()) {
                        view->InstantComplete();  // what a tap on next does to a playing view
                    }
                    driver.RunFrames(2);
                    // An end panel still leaves the texts their reading time, then pops in.
                    const auto* reading = level.CurrentPhase->GetCurrentViewElement();
                    if (reading && reading->ReadingBeforeEndPanel()) {
                        driver.RunSeconds(Vendra::UI::Scenes::ViewElement::kEndPanelReadingTime +
                                          1.0);
                    }
                }
                auto* shown = level.CurrentPhase->GetCurrentViewElement();
                if (!shown || !shown->IsCompleted()) {
                    m_faults.push_back(bundle + ": view " + std::to_string(view) + " of phase " +
                                       phase +
                                       (!m_options.shotsFolder.empty()
                                            ? " does not complete when the player watches it "
                                              "to its end"
                                            : " does not complete when the player skips it"));
                    return;
                }
                CheckViewRules(bundle, shown->GetNode(), OverlaysOf(level));
                if (!Skips("contrast")) {
                    MeasureContrast(bundle, level.GetNode());
                }
                if (level.CurrentPhase->IsCompleted()) {
                    return;
                }
                level.CurrentPhase->NextScreen();
                driver.RunSeconds(1.0);  // the transition
            }
        };
        playPhase("Intro");
        const char* const phases[] = {"Left", "Middle", "Right"};
        for (size_t answer = 0; answer < level.AnswerPhases.size() && answer < 3; ++answer) {
            if (!level.AnswerPhases[answer]) {
                continue;
            }
            level.StartPhase(static_cast<int>(answer));
            playPhase(phases[answer]);
        }
    }

    // Lets the current view play untouched until every element has shown, then a moment more for
    // the last one's animation to settle; a view that never completes is left after a bound.
    static void PlayUntilComplete(engine::FixedStepDriver& driver,
                                  Vendra::UI::Scenes::LevelController& level) {
        constexpr double kStep = 0.25;
        constexpr double kLongestView = 60.0;
        for (double played = 0.0; played < kLongestView; played += kStep) {
            const auto* view = level.CurrentPhase->GetCurrentViewElement();
            if (!view || view->IsCompleted()) {
                break;
            }
            driver.RunSeconds(kStep);
        }
        driver.RunSeconds(1.0);
    }

    // "file:line: " of the first translated text at or below `node` (the scene source that
    // defines it), or nothing when the check has no sources.
    // A scene's own text comes first: a table's (the question, the end panel) is shared by all.
    std::string SourceOf(engine::Node& node) {
        std::string fallback;
        for (const auto* translated :
             node.GetComponentsInChildren<Vendra::Translations::TranslatedText>(true)) {
            const auto source = m_sources.find(translated->TranslationKey);
            if (source == m_sources.end()) {
                continue;
            }
            if (source->second.find(".scene:") != std::string::npos) {
                return source->second + ": ";
            }
            if (fallback.empty()) {
                fallback = source->second + ": ";
            }
        }
        return fallback;
    }

    // What stands over the current view once it has played: the next control, which shows until
    // the phase is over (a closing view's end panel has its own).
    static std::vector<engine::Node*> OverlaysOf(Vendra::UI::Scenes::LevelController& level) {
        const auto* screen = level.PlayScreen();
        const bool nextShows = level.CurrentPhase && !level.CurrentPhase->IsCompleted();
        if (!screen || !screen->NextButton || !nextShows) {
            return {};
        }
        return {&screen->NextButton->GetNode()};
    }

    // A view as the player sees it once everything in it has played.
    void CheckViewRules(const std::string& bundle, engine::Node& view,
                        const std::vector<engine::Node*>& overlays) {
        std::vector<std::string> faults = SceneRules::CloudFaults(view);
        if (m_faces && !Skips("faces")) {
            for (std::string& fault : SceneRules::CoveredFaces(view, *m_faces, overlays)) {
                faults.push_back(std::move(fault));
            }
        }
        for (const std::string& fault : faults) {
            m_faults.push_back(SourceOf(view) + bundle + ": " + fault);
        }
    }

    void CheckAnswerLengths(const std::string& bundle, Vendra::UI::Scenes::LevelController& level) {
        std::vector<std::vector<std::string>> answers(3);
        engine::Node* correct = nullptr;
        for (auto* answer :
             level.GetNode().GetComponentsInChildren<Vendra::UI::Scenes::AnswerButton>(true)) {
            const auto* translated =
                answer->GetNode().GetComponentInChildren<Vendra::Translations::TranslatedText>(
                    true);
            const std::vector<std::string>* texts =
                translated ? m_translations.Texts(translated->TranslationKey) : nullptr;
            if (texts && answer->AnswerId >= 0 && answer->AnswerId < 3) {
                answers[static_cast<size_t>(answer->AnswerId)] = *texts;
                if (answer->AnswerId == static_cast<int>(level.CorrectAnswer)) {
                    correct = &answer->GetNode();
                }
            }
        }
        if (!correct) {
            return;
        }
        for (const std::string& fault : SceneRules::RightAnswerStandsOut(
                 answers, static_cast<int>(level.CorrectAnswer), kLanguages)) {
            m_faults.push_back(SourceOf(*correct) + bundle + ": " + fault);
        }
    }

    void CheckLevel(engine::World& world, const std::string& bundle,
                    Vendra::UI::Scenes::LevelController& level) {
        using Vendra::UI::Scenes::ScenePhase;
        engine::Node& node = level.GetNode();
        if (!Skips("answer-lengths")) {
            CheckAnswerLengths(bundle, level);
        }
        for (auto* answer : node.GetComponentsInChildren<Vendra::UI::Scenes::AnswerButton>(true)) {
            const int id = answer->AnswerId;
            const bool indexes = id >= 0 && id < static_cast<int>(level.AnswerPhases.size()) &&
                                 level.AnswerPhases[static_cast<size_t>(id)];
            if (!indexes) {
                m_faults.push_back(bundle + ": AnswerId " + std::to_string(id) + " of " +
                                   answer->GetNode().Path() +
                                   " indexes no answer phase (there are " +
                                   std::to_string(level.AnswerPhases.size()) + ")");
            }
        }
        std::vector<const ScenePhase*> phases = {level.IntroPhase.Get()};
        if (!level.IntroPhase) {
            m_faults.push_back(bundle + ": the level has no intro phase");
        }
        for (const auto& phase : level.AnswerPhases) {
            phases.push_back(phase.Get());
        }
        for (const ScenePhase* phase : phases) {
            if (phase && phase->Transitions.size() + 1 != phase->ViewElements.size()) {
                m_faults.push_back(bundle + ": phase " + phase->GetNode().Path() + " has " +
                                   std::to_string(phase->ViewElements.size()) + " views and " +
                                   std::to_string(phase->Transitions.size()) +
                                   " transitions; it needs one transition fewer than views");
            }
        }
        std::vector<LevelText> levelTexts;
        for (auto* translated :
             node.GetComponentsInChildren<Vendra::Translations::TranslatedText>(true)) {
            const std::string& key = translated->TranslationKey;
            m_translations.CheckKey(key, translated->GetNode().Path(), m_faults);
            auto* text = translated->GetNode().GetComponent<engine::Text>();
            const std::vector<std::string>* texts = m_translations.Texts(key);
            if (!text || !texts) {
                continue;
            }
            levelTexts.push_back({key, text, texts});
            const std::string shown = text->GetText();
            bool counted = false;
            for (size_t i = 0; i < texts->size() && i < kLanguages.size(); ++i) {
                text->SetText(AsShown((*texts)[i]));
                const float needed = text->LayoutPreferredSize(engine::LayoutAxis::Vertical);
                const float box = text->GetNode().RectSize().y;
                if (needed > box + kFitTolerance) {
                    NoteOverflow(key, kLanguages[i], counted,
                                 bundle + "|" + translated->GetNode().Path() + " (needs " +
                                     std::to_string(static_cast<int>(needed)) + ", the box is " +
                                     std::to_string(static_cast<int>(box)) + ")");
                    counted = true;
                }
                text->GetMesh();  // lays the text out in its box
                // At 100 % a text's size is its own in every language: told once.
                if (!Skips("text-size")) {
                    m_readability.MeasureSize(*text, 100, key,
                                              TextPlace(bundle, key, kLanguages[i], *text));
                }
                for (const std::string& fault : TextCheck::LineEnds(text->Layout())) {
                    // Once per text and language: a text shared by many levels breaks alike.
                    if (m_lineEndsReported.insert(key + "|" + kLanguages[i]).second) {
                        const auto source = m_sources.find(key);
                        m_faults.push_back(
                            (source == m_sources.end() ? "" : source->second + ": ") + bundle +
                            ": the " + kLanguages[i] + " text of \"" + key + "\" at " +
                            translated->GetNode().Path() + ": " + fault);
                    }
                }
            }
            text->SetText(shown);
        }
        if (!Skips("text-size")) {
            CheckAtDoubleSize(world, bundle, levelTexts);
        }
    }

    // A translated text of a level, with its texts in every language.
    struct LevelText {
        std::string key;
        engine::Text* widget = nullptr;
        const std::vector<std::string>* texts = nullptr;
    };

    // A cell of the table as a text widget shows it.
    static std::string AsShown(std::string value) {
        std::replace(value.begin(), value.end(), '_', ' ');
        return value;
    }

    // "scene.scene:12: bundle: the pl text of "Key" at Level/View/Text".
    std::string TextPlace(const std::string& bundle, const std::string& key,
                          const std::string& language, const engine::Text& text) const {
        const auto source = m_sources.find(key);
        return (source == m_sources.end() ? "" : source->second + ": ") + bundle + ": the " +
               language + " text of \"" + key + "\" at " + text.GetNode().Path();
    }

    // Every text of a level in every language at text size 200 %, laid out as the game lays it
    // out then (as large as its box allows, never under the readable floor, the box grown where
    // the floor needs more room), each language from the box content gave; then back to 100 %.
    void CheckAtDoubleSize(engine::World& world, const std::string& bundle,
                           const std::vector<LevelText>& levelTexts) {
        engine::TextComfort::Set({2.0f, 1.0f, false}, &world);
        for (const LevelText& entry : levelTexts) {
            engine::Text& text = *entry.widget;
            const std::string shown = text.GetText();
            for (size_t i = 0; i < entry.texts->size() && i < kLanguages.size(); ++i) {
                text.ComfortChanged();
                text.SetText(AsShown((*entry.texts)[i]));
                text.ApplyLayout();
                text.GetMesh();
                const std::string once = entry.key + "|" + kLanguages[i];
                const std::string what = TextPlace(bundle, entry.key, kLanguages[i], text);
                m_readability.CheckFit(text, once, what);
                m_readability.MeasureSize(text, 200, once, what);
            }
            text.ComfortChanged();
            text.SetText(shown);
        }
        engine::TextComfort::Set({}, &world);
    }

    // The screen as it is now, drawn without its texts; then each shown text of the level
    // measured against the pixels behind its letters.
    void MeasureContrast(const std::string& bundle, engine::Node& level) {
        std::vector<engine::Text*> shown;
        for (engine::Text* text : level.GetComponentsInChildren<engine::Text>(false)) {
            if (text->IsEnabled() && !text->ShownText().empty()) {
                shown.push_back(text);
            }
        }
        if (shown.empty()) {
            return;
        }
        for (engine::Text* text : shown) {
            text->SetEnabled(false);
        }
        m_ui->DrawNow();
        const engine::ImageData behind = m_renderer->ReadPixels({0.0f, 0.0f, 1920.0f, 1080.0f});
        for (engine::Text* text : shown) {
            text->SetEnabled(true);
        }
        for (engine::Text* text : shown) {
            text->GetMesh();
            const auto* translated =
                text->GetNode().GetComponent<Vendra::Translations::TranslatedText>();
            m_readability.MeasureContrast(
                *text, behind, bundle + "|" + text->GetNode().Path(),
                translated ? TextPlace(bundle, translated->TranslationKey, "en", *text)
                           : bundle + ": the text at " + text->GetNode().Path());
        }
    }

    void CheckSceneButtons() {
        std::string file = m_options.mainSceneFile;
        if (file.empty()) {
            file = m_options.assetsFolder + "/scenes/main.json";
            if (!engine::Files::Exists(file)) {
                return;
            }
        }
        engine::ScopedLogCapture log;
        engine::AssetDatabase assets(m_options.assetsFolder);
        engine::UiAssetLoaders::Register(assets);
        engine::AudioAssetLoaders::Register(assets);
        const std::optional<engine::Template> main = engine::SceneFile::Load(file, &assets);
        if (!main) {
            m_faults.push_back(file + ": the main scene does not load: " + LastError(log, 0));
            return;
        }
        const std::unique_ptr<engine::Node> tree = main->Instantiate();
        if (!Skips("text-size")) {
            MeasureMainScene(file, *tree);
        }
        const auto categories = tree->GetComponentsInChildren<Vendra::Data::CategoryOwner>(true);
        // The main scene's own registry is the one the game plays from.
        Vendra::UI::DebriefView* debrief =
            tree->GetComponentInChildren<Vendra::UI::DebriefView>(true);
        for (auto* translated :
             tree->GetComponentsInChildren<Vendra::Translations::Translated>(true)) {
            if (dynamic_cast<Vendra::Translations::TranslatedProTip*>(translated)) {
                continue;  // its key is its ProTip's, checked below
            }
            if (debrief && translated->TranslationKey.empty() &&
                translated->GetComponentInParent<Vendra::UI::DebriefView>(true) == debrief) {
                continue;  // the page's texts are each scene's, checked by CheckDebriefs
            }
            m_translations.CheckKey(translated->TranslationKey,
                                    file + " " + translated->GetNode().Path(), m_faults);
        }
        std::map<const Vendra::Data::LevelOwner*, int> tips;
        for (auto* tip : tree->GetComponentsInChildren<Vendra::Translations::ProTip>(true)) {
            m_translations.CheckKey(tip->TranslationKey, file + " " + tip->GetNode().Path(),
                                    m_faults);
            ++tips[tip->Owner.Get()];
        }
        for (const auto* category : categories) {
            for (const auto& ref : category->Levels) {
                const Vendra::Data::LevelOwner* level = ref.Get();
                if (!level) {
                    continue;
                }
                const std::string bundle = m_options.assetsFolder + "/" + Lower(level->LevelPath());
                if (!engine::Files::Exists(bundle)) {
                    m_faults.push_back(file + ": level " + level->LevelPath() + " has no bundle (" +
                                       bundle + ")");
                }
                if (tips[level] == 0) {
                    m_faults.push_back(file + ": level " + level->LevelPath() + " has no pro tips");
                }
            }
        }
        CheckDebriefs(file, categories, debrief);
        const MenuTextFit menuTexts(
            [this](const std::string& key) { return m_translations.Texts(key); }, kLanguages);
        for (const std::string& fault : menuTexts.Check(*tree)) {
            m_faults.push_back(file + " " + fault);
        }
        for (auto* button : tree->GetComponentsInChildren<Vendra::UI::SceneButton>(true)) {
            const std::string& name = button->GetNode().GetName();
            const Vendra::Data::LevelOwner* owner = button->Owner.Get();
            int position = -1;
            for (const auto* category : categories) {
                for (size_t i = 0; i < category->Levels.size(); ++i) {
                    if (category->Levels[i].Get() == owner) {
                        position = static_cast<int>(i) + 1;
                    }
                }
            }
            if (!owner || position < 1) {
                m_faults.push_back(file + ": scene button " + button->GetNode().Path() +
                                   " stands for no level of the registry");
            } else if (position > 9 || name.empty() ||
                       name[0] != static_cast<char>('0' + position)) {
                m_faults.push_back(file + ": scene button " + button->GetNode().Path() +
                                   " must have a name starting with " + std::to_string(position) +
                                   ", the position of " + owner->LevelPath() + " in its category");
            }
        }
    }

    // The main scene's texts (menus, buttons, pages) in the boxes the file gives them, at 1080p.
    // At 100 % a text's size does not depend on its language; at 200 % it is fitted to the box
    // the file gives it (the menus' own layout and their fit in every language are the main
    // scene's tests).
    void MeasureMainScene(const std::string& file, engine::Node& tree) {
        const auto texts = tree.GetComponentsInChildren<engine::Text>(true);
        for (const int percent : {100, 200}) {
            engine::TextComfort::Set({percent / 100.0f, 1.0f, false}, nullptr);
            for (engine::Text* text : texts) {
                text->ComfortChanged();
                text->GetMesh();
                const std::string path = text->GetNode().Path();
                m_readability.MeasureSize(*text, percent, file + "|" + path,
                                          file + ": the text at " + path);
            }
        }
        engine::TextComfort::Set({}, nullptr);
    }

    // Every level's debrief: each of its texts in every language, fitting the page's box for it.
    // A level without a debrief (its end panel would show no "Why?") and a level that names a
    // debrief the main scene cannot show are faults too.
    void CheckDebriefs(const std::string& file,
                       const std::vector<Vendra::Data::CategoryOwner*>& categories,
                       Vendra::UI::DebriefView* page) {
        for (const auto* category : categories) {
            for (const auto& ref : category->Levels) {
                const Vendra::Data::LevelOwner* level = ref.Get();
                if (!level) {
                    continue;
                }
                if (level->DebriefKey.empty()) {
                    m_faults.push_back(file + ": level " + level->LevelPath() +
                                       " has no debrief: its end panels show no \"Why?\"");
                    continue;
                }
                if (!page) {
                    m_faults.push_back(file + ": level " + level->LevelPath() +
                                       " has a debrief but the main scene has no debrief page");
                    return;
                }
                for (const auto& [key, widget] : page->Widgets(level->DebriefKey)) {
                    m_translations.CheckKey(key, "the debrief of " + level->LevelPath(), m_faults);
                    const std::vector<std::string>* texts = m_translations.Texts(key);
                    if (widget && texts) {
                        CheckFit(key, *texts, *widget, file + "|" + widget->GetNode().Path());
                    }
                }
            }
        }
    }

    // Notes every language of `texts` that needs more height than `widget`'s box.
    void CheckFit(const std::string& key, const std::vector<std::string>& texts,
                  engine::Text& widget, const std::string& place) {
        const std::string shown = widget.GetText();
        bool counted = false;
        for (size_t i = 0; i < texts.size() && i < kLanguages.size(); ++i) {
            widget.SetText(texts[i]);
            const float needed = widget.LayoutPreferredSize(engine::LayoutAxis::Vertical);
            const float box = widget.GetNode().RectSize().y;
            if (needed > box + kFitTolerance) {
                NoteOverflow(key, kLanguages[i], counted,
                             place + " (needs " + std::to_string(static_cast<int>(needed)) +
                                 ", the box is " + std::to_string(static_cast<int>(box)) + ")");
                counted = true;
            }
        }
        widget.SetText(shown);
    }

    const CheckOptions& m_options;
    std::vector<std::string>& m_faults;
    std::vector<std::string>& m_measurements;
    Translations m_translations;
    ReadabilityRules m_readability;
    std::string m_registryFile;
    std::map<std::string, std::string> m_sources;  // key -> "file:line" of its definition
    std::map<std::string, Overflow> m_overflows;
    std::vector<std::string> m_overflowOrder;
    std::set<std::string> m_lineEndsReported;  // key|language of the line-end faults told
    std::vector<Vendra::Data::LevelOwner*> m_levels;
    std::optional<FaceBoxes> m_faces;
    std::unique_ptr<engine::Renderer> m_renderer;
    std::unique_ptr<engine::UiSystem> m_ui;
};

}  // namespace

ContentCheck::ContentCheck(CheckOptions options) : m_options(std::move(options)) {}

std::vector<std::string> ContentCheck::Run() {
    std::vector<std::string> faults;
    Checker(m_options, faults, m_measurements).Run();
    return faults;
}

}  // namespace kq_content
