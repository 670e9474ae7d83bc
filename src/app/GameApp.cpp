#include "app/GameApp.h"

#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/ArtPrewarmer.h"
#include "app/AuthoringProbe.h"
#include "app/FrameBench.h"
#include "app/GameScriptHost.h"
#include "app/KinQuestProbe.h"
#include "app/LiveReload.h"
#include "app/Monkey.h"
#include "app/SceneJump.h"
#include "app/ScriptParser.h"
#include "app/ScriptReader.h"
#include "app/ScriptRunner.h"
#include "app/StartErrorScreen.h"
#include "app/WindowBench.h"
#include "app/WindowInput.h"
#include "app/WindowPlacement.h"
#include "engine/audio/AudioAssetLoaders.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/core/LogQuote.h"
#include "engine/core/Random.h"
#include "engine/platform/DesktopAppShortcuts.h"
#include "engine/platform/DesktopDevice.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/UiAssetLoaders.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Game.h"
#include "game/core/Narrator.h"
#include "game/scenes/ResumePoint.h"
#include "game/scenes/Scenes.h"
#include "game/translations/I18n.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Taken while the executable's statics start, a moment after exec (dynamic linking comes first).
const SteadyClock::time_point kStaticsStart = SteadyClock::now();

// The moment the process was started, from the kernel's record (/proc/self/stat, in clock ticks
// since boot): dynamic linking of the libraries and the static initialisers come before any code
// of ours runs, and a player waits for them too. The record has tick steps (10 ms); the start of
// the tick is taken, so the figure errs long, never short. Falls back to the statics' start.
SteadyClock::time_point LaunchTime() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t commEnd = text.rfind(')');
    timespec boot{};
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (commEnd == std::string::npos || ticksPerSecond <= 0 ||
        clock_gettime(CLOCK_BOOTTIME, &boot) != 0) {
        return kStaticsStart;
    }
    // After the command name: field 3 (state) onwards; the start time is field 22.
    std::istringstream fields(text.substr(commEnd + 1));
    std::string field;
    for (int index = 3; index <= 22 && fields >> field; ++index) {
        if (index == 22) {
            char* end = nullptr;
            const unsigned long long ticks = std::strtoull(field.c_str(), &end, 10);
            if (end == field.c_str()) {
                return kStaticsStart;
            }
            const double sinceBoot =
                static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9;
            const double ago =
                sinceBoot - static_cast<double>(ticks) / static_cast<double>(ticksPerSecond);
            const SteadyClock::time_point now = SteadyClock::now();
            const auto launched = now - std::chrono::duration_cast<SteadyClock::duration>(
                                            std::chrono::duration<double>(std::max(0.0, ago)));
            return std::min(launched, kStaticsStart);
        }
    }
    return kStaticsStart;
}

constexpr float kFixedStep = 1.0f / 60.0f;
// A window frame never advances the game by more than this, so that a stall (a dragged window,
// a slow disk) does not make tweens and tasks jump.
constexpr float kLongestWindowStep = 0.1f;

}  // namespace

GameApp::GameApp(Options options) : m_options(std::move(options)) {
    // The frame benchmark measures the software renderer at a fixed step.
    if (m_options.bench || m_options.monkeySeed) {
        m_options.headless = true;
    }
    if (m_options.randomSeed) {
        engine::Random::Shared().Seed(*m_options.randomSeed);
    }
}

GameApp::~GameApp() {
    // Where the window is now is where the next start opens it.
    if (m_placement) {
        m_placement->Save();
        m_placement.reset();
    }
    // The UI system leaves the world's frame first; then the world, whose components reach the
    // audio, the renderer's textures and the platform while they are destroyed; then those.
    m_input.reset();
    m_ui.reset();
    m_sceneJump.reset();
    m_world.reset();
    m_prewarmer.reset();
    m_assets.reset();
    m_audio.reset();
    m_renderer.reset();
    if (m_logCapture) {
        engine::Log::RemoveSink(m_logCapture);
    }
    m_liveReload.reset();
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
        m_sceneFiles[scene.index] = path;
        if (!engine::Files::Exists(path)) {
            engine::Log::Error(std::string("Scene file missing: ") + path);
            continue;
        }
        engine::SceneFile::RegisterScene(*m_world, scene.index, scene.name, path, m_assets.get());
    }
}

bool GameApp::StartEngine() {
    const bool headless = m_options.headless;
    if (headless) {
        m_renderer =
            engine::Renderer::CreateHeadless(m_options.screenWidth, m_options.screenHeight);
    } else {
        const engine::RendererBackend backend =
            m_options.renderer == "software"      ? engine::RendererBackend::Software
            : m_options.renderer == "accelerated" ? engine::RendererBackend::Accelerated
                                                  : engine::RendererBackend::Automatic;
        // Opened windowed; the placement then gives it the last run's size and place, and
        // makes it fullscreen where asked.
        m_renderer = engine::Renderer::CreateWindowed("Kin Quest", m_options.screenWidth,
                                                      m_options.screenHeight, m_options.windowWidth,
                                                      m_options.windowHeight, false, backend);
        if (m_renderer) {
            PlaceWindow();
        }
    }
    if (!m_renderer) {
        std::cerr << "kinquest: cannot open " << (headless ? "the software renderer" : "a window")
                  << (headless ? "" : " (no display? try --headless)") << '\n';
        return false;
    }
    m_services->Device().SetScreenSize(m_options.screenWidth, m_options.screenHeight);
    m_startupSteps.emplace_back("SDL and the renderer", SteadyClock::now());

    if (headless && !m_options.soundDevice) {
        m_audio = std::make_unique<engine::SilentAudioBackend>();
    } else {
        m_audio = std::make_unique<engine::SdlMixerAudioBackend>();
    }
    // What the world's components reach through GetServices(): built here, once, for the run.
    engine::Services services;
    services.platform = m_services->Platform();
    services.audio = m_audio.get();
    m_world = std::make_unique<engine::World>(std::move(services));
    m_assets = std::make_unique<engine::AssetDatabase>(m_services->AssetsFolder());
    engine::UiAssetLoaders::Register(*m_assets);
    engine::AudioAssetLoaders::Register(*m_assets);
    // One damaged or missing packaged picture, sound or animation must not keep the game on its
    // splash: the player sees a placeholder, hears silence, and the game goes on.
    engine::UiAssetLoaders::RegisterStandIns(*m_assets);
    engine::AudioAssetLoaders::RegisterStandIns(*m_assets);
    m_ui = std::make_unique<engine::UiSystem>(*m_world, m_renderer.get());
    m_ui->SetScreenSize(m_renderer->DeviceSize());
    // Headless runs draw only when a picture is asked for (a shot, a screenshot).
    m_ui->SetAutoDraw(!headless);
    if (!headless) {
        m_input = std::make_unique<WindowInput>(*m_world, m_ui->Events(), *m_renderer,
                                                m_services->Device());
        m_input->SetFullscreenToggle([this] { m_placement->ToggleFullscreen(); });
    }
    // The narrator speaks the control the keyboard or gamepad focus lands on.
    m_world->AddFrameStage(engine::FrameStage::Layout, [this] {
        if (Vendra::Audios::Narrator* narrator = Vendra::Audios::Narrator::Find()) {
            narrator->NoticeFocus(m_ui->Events().Navigator().Focused());
        }
    });
    RegisterScenes();
    // Art is rasterised ahead of its first frame where frames do not wait for rasters (a window,
    // the frame benchmark); runs that wait (tests, scripts) draw every picture in its frame
    // anyway. After the UI's layout stage, so that the sizes asked for are this frame's.
    m_prewarmer = std::make_unique<ArtPrewarmer>(*m_world, *m_renderer);
    m_world->AddFrameStage(engine::FrameStage::Layout, [this] {
        if (!m_renderer->WaitsForRasters()) {
            m_prewarmer->Update();
        }
    });
    // A jump to a scene skips the splash: the main scene loads at once.
    int firstScene = 0;
    if (m_options.scene) {
        m_sceneJump = std::make_unique<SceneJump>(*m_options.scene, *m_world);
        m_world->AddFrameStage(engine::FrameStage::Layout, [this] { m_sceneJump->Update(); });
        firstScene = 1;
    } else if (const auto resume = ResumedScene()) {
        // Save anytime: a scene the last run quit in the middle of goes on where it was, after
        // the usual splash.
        m_sceneJump = std::make_unique<SceneJump>(*resume, *m_world);
        m_world->AddFrameStage(engine::FrameStage::Layout, [this] { m_sceneJump->Update(); });
    }
    m_startupSteps.emplace_back("audio, world, asset database, UI", SteadyClock::now());
    const bool loaded = m_world->LoadScene(firstScene);
    m_startupSteps.emplace_back("splash scene load", SteadyClock::now());
    return loaded;
}

void GameApp::PlaceWindow() {
    engine::Prefs* prefs = m_services->Platform().prefs.get();
    m_placement = std::make_unique<WindowPlacement>(m_renderer->Window(), prefs);
    WindowPlacement::State state;
    state.width = m_options.windowWidth;
    state.height = m_options.windowHeight;
    state.fullscreen = m_options.fullscreen;
    if (prefs) {
        const WindowPlacement::State remembered = WindowPlacement::Load(*prefs, state);
        state.fullscreen = remembered.fullscreen;
        if (!m_options.windowGiven) {
            state = remembered;
        }
    }
    m_placement->Apply(state);
}

nlohmann::ordered_json GameApp::WindowState() const {
    nlohmann::ordered_json state;
    SDL_Window* window = m_renderer->Window();
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &width, &height);
    state["x"] = x;
    state["y"] = y;
    state["width"] = width;
    state["height"] = height;
    state["fullscreen"] = m_placement->IsFullscreen();
    return state;
}

std::optional<SceneTarget> GameApp::ResumedScene() {
    engine::Prefs* prefs = m_services->Platform().prefs.get();
    const auto point =
        prefs ? Vendra::Scene::ResumePoint::Read(*prefs, Vendra::Scene::ResumePoint::kAutosaveKey)
              : std::nullopt;
    if (!point) {
        return std::nullopt;
    }
    // Taken: a resumed run that is then killed starts in the menus the time after.
    Vendra::Scene::ResumePoint::Clear(*prefs, Vendra::Scene::ResumePoint::kAutosaveKey);
    engine::Log::Info("Resuming " + point->level + " at view " + std::to_string(point->view) +
                      ", word " + std::to_string(point->word));
    Vendra::Scene::ResumePoint::SetResumeWords(point->word);
    return SceneTarget{point->level, point->phase, point->view};
}

void GameApp::Step(float deltaTime, bool playerInput) {
    if (m_input) {
        m_input->Poll(playerInput);
    }
    m_services->Update();
    // Twice a second at 60 frames a second: a second start's shortcut need not wait long.
    constexpr long kShortcutCheckFrames = 30;
    if (++m_framesSinceShortcutCheck >= kShortcutCheckFrames) {
        m_framesSinceShortcutCheck = 0;
        TakeForwardedShortcut();
    }
    m_world->RunFrame(deltaTime);
    m_audio->Tick(deltaTime);
    for (const int buildIndex : m_world->TakeFailedSceneLoads()) {
        OnSceneLoadFailed(buildIndex);
    }
    if (m_options.headless && m_options.soundDevice) {
        KeepRealTime(deltaTime);
    }
}

void GameApp::KeepRealTime(float deltaTime) {
    // The sound device plays in real time: a headless run that records it keeps the game's clock
    // with the wall clock, so that what is heard matches what the frames show.
    const SteadyClock::time_point now = SteadyClock::now();
    if (m_gameClockStart == SteadyClock::time_point{}) {
        m_gameClockStart = now;
    }
    m_gameSeconds += deltaTime;
    const auto due = m_gameClockStart + std::chrono::duration_cast<SteadyClock::duration>(
                                            std::chrono::duration<double>(m_gameSeconds));
    if (due > now) {
        std::this_thread::sleep_until(due);
    }
}

bool GameApp::LockDataFolder() {
    const std::string folder = AppServices::DataFolderOf(m_options);
    engine::Files::EnsureFolder(folder);
    m_folderLock = std::make_unique<engine::DataFolderLock>(folder);
    switch (m_folderLock->Acquire()) {
        case engine::DataFolderLock::Result::Held:
            return true;
        case engine::DataFolderLock::Result::Unavailable:
            // Nothing can be saved in such a folder, so a second game there loses nothing either.
            engine::Log::Warning("[Data folder] " + m_folderLock->Problem() +
                                 "; a second game on this folder is not kept out");
            m_folderLock.reset();
            return true;
        case engine::DataFolderLock::Result::HeldElsewhere:
            break;
    }
    const bool handedOver =
        !m_options.shortcut.empty() && m_folderLock->ForwardShortcut(m_options.shortcut);
    std::cerr << "kinquest: Kin Quest is already running on the data folder "
              << engine::LogQuote(folder, 512)
              << (handedOver ? "; the shortcut was handed to it" : "") << std::endl;
    return false;
}

void GameApp::TakeForwardedShortcut() {
    if (!m_folderLock) {
        return;
    }
    const std::optional<std::string> type = m_folderLock->TakeForwardedShortcut();
    if (!type) {
        return;
    }
    engine::Log::Info("[Data folder] A second start handed over the shortcut " + *type);
    m_services->Shortcuts().SetLaunchShortcut(*type);
    if (Vendra::UI::UIManager* ui = Vendra::UI::UIManager::Instance()) {
        ui->OpenLaunchShortcut();
    }
}

bool GameApp::QuitRequested() const {
    // Headless, nobody is there to read an error screen: a failed start ends the run at once.
    return m_services->Device().QuitRequested() || (m_input && m_input->QuitRequested()) ||
           (m_options.headless && !m_startError.empty());
}

int GameApp::RunHeadless() {
    const auto frames = static_cast<long>(m_options.seconds / kFixedStep + 0.5);
    for (long i = 0; i < frames && !QuitRequested(); ++i) {
        Step(kFixedStep, false);
    }
    m_world->NotifyApplicationQuit();
    return 0;
}

int GameApp::RunWindow() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    while (!QuitRequested()) {
        const uint64_t now = SDL_GetPerformanceCounter();
        const float delta = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        Step(std::min(delta, kLongestWindowStep), true);
        // Frames where nothing changed are not drawn; without a wait the loop would spin.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < kFixedStep) {
            SDL_Delay(static_cast<uint32_t>((kFixedStep - spent) * 1000.0));
        }
    }
    m_world->NotifyApplicationQuit();
    return 0;
}

int GameApp::RunScriptLines(const std::function<bool(std::string&)>& nextLine,
                            ScriptRunner& runner) {
    std::string line;
    int lineNumber = 0;
    while (nextLine(line)) {
        ++lineNumber;
        const ScriptLineResult parsed = ScriptParser::ParseLine(line, lineNumber);
        if (!parsed.error.empty()) {
            std::cerr << parsed.error << std::endl;
            return 2;
        }
        if (!parsed.command) {
            continue;
        }
        const ScriptOutcome outcome = runner.Run(*parsed.command);
        if (outcome == ScriptOutcome::ExpectationFailed) {
            m_world->NotifyApplicationQuit();
            return 1;
        }
        if (outcome == ScriptOutcome::Quit) {
            return 0;  // the host has told the game
        }
        if (QuitRequested()) {
            // The game asked to quit (the back key on the main menu): it hears of the quit as it
            // does when the window is closed.
            m_world->NotifyApplicationQuit();
            return 0;
        }
    }
    // The end of the script quits as `quit` does.
    m_world->NotifyApplicationQuit();
    return 0;
}

int GameApp::RunScript() {
    ScriptReader reader(m_options.scriptPath);
    if (!reader.Error().empty()) {
        std::cerr << reader.Error() << '\n';
        return 2;
    }
    auto host = std::make_unique<GameScriptHost>(
        *m_world, *m_ui, engine::Ref<engine::Renderer>(m_renderer.get()), m_logCapture, MakeProbe(),
        [this](float delta) { Step(delta, false); }, kFixedStep);
    if (m_placement) {
        host->SetWindowControls(
            {[this] { m_placement->ToggleFullscreen(); }, [this] { return WindowState(); }});
    }
    ScriptRunner runner(*host, std::cout, std::cerr);
    // Standard input runs each line as it arrives, after whatever came before it has played.
    if (m_options.scriptPath == "-") {
        const int status =
            RunScriptLines([&](std::string& line) { return reader.Next(line); }, runner);
        if (!reader.Error().empty()) {
            std::cerr << reader.Error() << '\n';
            return 2;
        }
        return status;
    }
    // A file is checked whole first: a malformed line stops the run before anything plays.
    std::vector<std::string> lines;
    for (std::string line; reader.Next(line);) {
        const ScriptLineResult parsed = ScriptParser::ParseLine(line, reader.LineNumber());
        if (!parsed.error.empty()) {
            std::cerr << parsed.error << '\n';
            return 2;
        }
        lines.push_back(std::move(line));
    }
    if (!reader.Error().empty()) {
        std::cerr << reader.Error() << '\n';
        return 2;
    }
    size_t next = 0;
    return RunScriptLines(
        [&](std::string& line) {
            if (next == lines.size()) {
                return false;
            }
            line = std::move(lines[next++]);
            return true;
        },
        runner);
}

int GameApp::RunBench() {
    GameScriptHost host(
        *m_world, *m_ui, engine::Ref<engine::Renderer>(m_renderer.get()), m_logCapture, MakeProbe(),
        [this](float delta) { Step(delta, false); }, kFixedStep);
    // The bench draws where a window does: in the frame's render stage, after the layout and
    // before the frame's end (so a scene switched in at the end of a frame is first drawn once its
    // components have started). Two marks around the UI's own render stage time the draw.
    m_ui->SetAutoDraw(true);
    // It stands in for a window: pictures are rasterised off the frame, and art is given back
    // after as much play as a window gives it back (its frames are drawn back to back, each
    // standing for a 1/60 s slot of the game's clock).
    m_renderer->SetWaitsForRasters(false);
    m_renderer->Residency().SetClock([this] { return m_world->GetTime().time; });
    SteadyClock::time_point beforeDraw;
    double drawMs = -1.0;
    const engine::World::StageId beforeDrawStage = m_world->AddFrameStage(
        engine::FrameStage::Layout, [&] { beforeDraw = SteadyClock::now(); });
    const engine::World::StageId afterDrawStage =
        m_world->AddFrameStage(engine::FrameStage::Render, [&] {
            drawMs =
                std::chrono::duration<double, std::milli>(SteadyClock::now() - beforeDraw).count();
        });
    FrameBench::Probes probes;
    // Whether a picture was still being rasterised when the frame began: then the frame cannot
    // have shown it.
    bool picturesPending = false;
    probes.frame = [&] {
        picturesPending = m_renderer->Rasters().Pending() > 0;
        const uint64_t drawn = m_ui->FramesDrawn();
        Step(kFixedStep, false);
        return m_ui->FramesDrawn() != drawn ? drawMs : -1.0;
    };
    probes.inLevel = [&host] { return host.State()["level"].is_string(); };
    probes.startupPhase = [&] {
        if (m_world->ActiveSceneIndex() != 1) {
            return StartupPhase::Splash;
        }
        const Vendra::UI::UIManager* ui = Vendra::UI::UIManager::Instance();
        if (ui && ui->CurrentMenu()) {
            return picturesPending ? StartupPhase::MenuPicturesPending : StartupPhase::Menus;
        }
        // The intro starts with the first translation table.
        const Vendra::Translations::I18n* i18n = Vendra::Translations::I18n::Of(*m_world);
        return i18n && !i18n->Translations().empty() ? StartupPhase::Intro
                                                     : StartupPhase::MainStarting;
    };
    probes.levelLoading = [] {
        Vendra::Game* game = Vendra::Game::Instance();
        const Vendra::Scene::Scenes* scenes = game ? game->Scenes() : nullptr;
        return scenes && scenes->IsBusy() && !scenes->CurrentScene();
    };
    probes.logLines = [this] { return m_logCapture->Lines(); };
    probes.picturesPending = [this] { return m_renderer->Rasters().Pending() > 0; };
    FrameBench bench(host, std::move(probes), LaunchTime(), m_startupSteps);
    const bool completed = bench.Run(std::cout, std::cerr);
    m_world->RemoveFrameStage(beforeDrawStage);
    m_world->RemoveFrameStage(afterDrawStage);
    m_world->NotifyApplicationQuit();
    return completed ? 0 : 1;
}

int GameApp::RunWindowBench() {
    GameScriptHost host(
        *m_world, *m_ui, engine::Ref<engine::Renderer>(m_renderer.get()), m_logCapture,
        std::make_shared<KinQuestProbe>(*m_world), [this](float delta) { Step(delta, false); },
        kFixedStep);
    WindowBench::Probes probes;
    probes.frame = [this](float delta) { Step(delta, true); };
    probes.presented = [this] { return m_renderer->Counts().presented; };
    probes.fullRedraws = [this] { return m_renderer->Counts().fullRedraws; };
    WindowBench bench(host, std::move(probes));
    const bool completed = bench.Run(std::cout, std::cerr);
    m_world->NotifyApplicationQuit();
    return completed ? 0 : 1;
}

int GameApp::RunMonkey() {
    GameScriptHost host(
        *m_world, *m_ui, engine::Ref<engine::Renderer>(m_renderer.get()), m_logCapture, MakeProbe(),
        [this](float delta) { Step(delta, false); }, kFixedStep);
    Monkey::Settings settings;
    settings.seed = *m_options.monkeySeed;
    settings.frames = static_cast<long>(m_options.seconds / kFixedStep + 0.5);
    settings.screenWidth = m_options.screenWidth;
    settings.screenHeight = m_options.screenHeight;
    // The monkey plays many times faster than real time and draws once every kDrawFrames frames:
    // the raster cache's idle rule counts those draws and the game's clock, so that art is given
    // back after as much play as it is for a player.
    if (m_renderer) {
        engine::SpriteResidency& residency = m_renderer->Residency();
        residency.SetClock([this] { return m_world->GetTime().time; });
        residency.SetIdleLimits(engine::SpriteResidency::kIdleFrames / Monkey::kDrawFrames + 1,
                                engine::SpriteResidency::kIdleSeconds);
    }
    Monkey::Hooks hooks{[this] { return QuitRequested(); }, [this] { m_ui->DrawNow(); }, {}};
    if (m_renderer) {
        hooks.cachedPictureBytes = [this] {
            return m_renderer->Residency().ResidentBytes(*m_renderer);
        };
    }
    Monkey monkey(host, *m_world, settings, std::move(hooks));
    const bool clean = monkey.Run(std::cout, std::cerr);
    m_world->NotifyApplicationQuit();
    return clean ? 0 : 1;
}

std::shared_ptr<GameProbe> GameApp::MakeProbe() const {
    auto game = std::make_shared<KinQuestProbe>(*m_world);
    if (!m_liveReload) {
        return game;
    }
    return std::make_shared<AuthoringProbe>(game, *m_liveReload);
}

int GameApp::Run() {
    m_startupSteps.emplace_back("launch: exec, dynamic linking, static initialisers",
                                SteadyClock::now());
    // Before anything opens the folder's store. Writing the desktop entry saves no progress.
    if (!m_options.installDesktopEntry && !LockDataFolder()) {
        return kFolderInUse;
    }
    if (!m_options.watchDir.empty()) {
        // The first build is staged before anything reads the assets folder.
        m_liveReload = std::make_unique<LiveReload>();
        std::string error;
        const std::string fallback = AppServices::LookUpAssets(m_options.assetsDir).folder;
        const std::string stage = m_liveReload->Prepare(m_options.watchDir, fallback, error);
        if (!error.empty()) {
            std::cerr << error << '\n';
            return 2;
        }
        m_options.assetsDir = stage;
    }
    m_services = std::make_unique<AppServices>(m_options);
    m_startupSteps.emplace_back("platform services (preferences, settings, files)",
                                SteadyClock::now());
    if (m_options.installDesktopEntry) {
        return m_services->Shortcuts().InstallDesktopEntry("kinquest") ? 0 : 1;
    }
    m_logCapture = std::make_shared<engine::CaptureLogSink>();
    engine::Log::AddSink(m_logCapture);
    if (!StartEngine()) {
        return 1;
    }
    if (m_liveReload) {
        m_liveReload->Start(*m_world);
        m_world->AddFrameStage(engine::FrameStage::Layout, [this] { m_liveReload->Update(); });
    }
    const int status = RunMode();
    // A scene that could not load ends every kind of run as a failure.
    return m_startError.empty() ? status : 1;
}

int GameApp::RunMode() {
    if (m_options.bench) {
        return RunBench();
    }
    if (m_options.windowBench) {
        return RunWindowBench();
    }
    if (m_options.monkeySeed) {
        return RunMonkey();
    }
    if (!m_options.scriptPath.empty()) {
        return RunScript();
    }
    return m_options.headless ? RunHeadless() : RunWindow();
}

void GameApp::OnSceneLoadFailed(int buildIndex) {
    const auto file = m_sceneFiles.find(buildIndex);
    const std::string path =
        file != m_sceneFiles.end() ? file->second : "scene " + std::to_string(buildIndex);
    m_startError = "Kin Quest cannot start: the file " + path + " is damaged or missing.";
    engine::Log::Error("[Start] " + m_startError + " (the lines above say what is wrong)");
    if (!m_options.headless) {
        StartErrorScreen::Show(*m_world, m_startError + "\n\nClose this window to quit.");
    }
}

}  // namespace app
