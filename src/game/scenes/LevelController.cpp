#include "game/scenes/LevelController.h"

#include <string>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tasks/TaskWaits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/core/Audio.h"
#include "game/core/Game.h"
#include "game/core/MyInput.h"
#include "game/scenes/EndScenePanel.h"
#include "game/scenes/PlayScreenUI.h"
#include "game/scenes/ScenePhase.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/ViewElement.h"
#include "game/scenes/pretty_elements/PrettyText.h"
#include "game/scenes/pretty_elements/ReadingPace.h"
#include "game/ui/Fade.h"
#include "game/ui/IFeedbackFlow.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISettings.h"
#include "game/ui/UploadConsentQuestion.h"

namespace Vendra::UI::Scenes {
namespace {

using AnalyticsStuff::AnalyticsManager;

constexpr float kLevelEndFadeTime = 0.2f;

engine::Vector2 ScreenSizeInCanvasUnits() {
    if (UIManager* ui = UIManager::Instance()) {
        return ui->ScreenSize();
    }
    return engine::Canvas::ScreenSize();
}

// `finished`: the player reached the scene's end rather than leaving it midway; only then may the
// game ask about the analytics upload (after the first finished scene).
void ShowMenus(bool finished) {
    if (UIManager* ui = UIManager::Instance()) {
        ui->SetVisible(true);
    } else {
        engine::Log::Error("LevelController: no menu manager to bring the menus back");
    }
    if (finished) {
        UploadConsentQuestion::AskAfterScene();
    }
}

}  // namespace

void LevelController::PlayClick() {
    Game* game = Game::Instance();
    if (Audios::Audio* audio = game ? game->Audio() : nullptr) {
        audio->PlayClick();
    }
}

void LevelController::Init() {
    MyInput::SetActiveEscapeAction(engine::Bind(this, &LevelController::BackToMainMenu));
    engine::Log::Info("Init Level");
    GetNode().SetActive(true);
    if (!PlayScreenUI.IsEmpty()) {
        InstantiateUI();
    }
    CurrentPhase.Reset();
    StartCoroutine(InitLevel());
}

void LevelController::InstantiateUI() {
    if (m_instancedPlayscreenUI) {
        return;
    }
    engine::World* world = GetWorld();
    if (!world) {
        engine::Log::Error("LevelController: the play screen needs a live level");
        return;
    }
    GetNode().SetLocalPosition({0.0f, 0.0f, 0.0f});
    engine::Node* screen = PlayScreenUI.Instantiate(*world, GetNode());
    auto* playScreen = screen ? screen->GetComponent<UI::Scenes::PlayScreenUI>() : nullptr;
    if (!playScreen) {
        engine::Log::Error("LevelController: the play-screen template carries no PlayScreenUI");
        if (screen) {
            world->Destroy(*screen);
        }
        return;
    }
    m_instancedPlayscreenUI = playScreen;
    screen->SetLocalScale({1.0f, 1.0f, 1.0f});
    screen->SetLocalPosition({0.0f, 0.0f, 0.0f});
    screen->SetAnchoredPosition({0.0f, 0.0f});
    // The height follows the device's long-over-short ratio, so the controls frame the same
    // picture in either orientation.
    const float width = ScreenSizeInCanvasUnits().x;
    screen->SetSizeDelta({width, width / playScreen->AspectRatio()});

    if (playScreen->NextButton) {
        m_playScreenClicks += playScreen->NextButton->OnClick().AddListener(
            engine::Bind(this, &LevelController::Next));
    }
    if (playScreen->BackButton) {
        m_playScreenClicks += playScreen->BackButton->OnClick().AddListener(
            engine::Bind(this, &LevelController::BackToPrevious));
    }
    if (playScreen->SettingsButton) {
        m_playScreenClicks += playScreen->SettingsButton->OnClick().AddListener(
            engine::Bind(this, &LevelController::ShowSettings));
    }
    for (EndScenePanel* panel : GetComponentsInChildren<EndScenePanel>()) {
        m_EndScenePanels.emplace_back(panel);
        m_endPanelNext +=
            panel->NextButtonListeners().Subscribe(engine::Bind(this, &LevelController::Next));
    }
}

engine::Task<> LevelController::InitLevel() {
    co_await engine::EndOfFrame{};
    if (IntroPhase) {
        IntroPhase->Init(this);
    }
    for (const engine::Ref<ScenePhase>& phase : AnswerPhases) {
        if (phase) {
            phase->Init(this);
        }
    }
    StartPhase(kIntroPhaseId);
    if (m_startAt) {
        JumpTo(m_startAt->first, m_startAt->second);
        m_startAt.reset();
        Scene::ResumePoint::ArmResumeWords();
    }
}

void LevelController::JumpTo(int phaseId, int viewIndex) {
    ScenePhase* phase = PhaseFor(phaseId);
    if (!phase) {
        StartPhase(phaseId);  // its error line
        return;
    }
    // A resumed or bookmarked answer was reported (and felt) when the player first chose it.
    if (phase != CurrentPhase.Get()) {
        EnterPhase(phaseId, *phase);
    }
    phase->JumpToView(viewIndex);
}

ScenePhase* LevelController::PhaseFor(int id) const {
    if (id == kIntroPhaseId) {
        return IntroPhase.Get();
    }
    if (id < 0 || static_cast<size_t>(id) >= AnswerPhases.size()) {
        return nullptr;
    }
    return AnswerPhases[static_cast<size_t>(id)].Get();
}

void LevelController::StartPhase(int id) {
    ScenePhase* phase = PhaseFor(id);
    if (!phase) {
        engine::Log::Error(
            "LevelController: the level has no phase for " +
            (id == kIntroPhaseId ? std::string("the intro") : "the answer " + std::to_string(id)));
        return;
    }
    const bool answered = CurrentPhase.Get() != nullptr;
    EnterPhase(id, *phase);
    if (!answered) {
        return;
    }
    const bool correct = PlayerAnswer == CorrectAnswer;
    if (!correct) {
        if (UIManager* ui = UIManager::Instance()) {
            ui->HapticFeedback();
        }
    }
    AnalyticsManager::SelectAnswer(GetServices().platform, m_analyticsId, correct);
    if (correct) {
        AnalyticsManager::SelectAnswerCorrect(GetServices().platform, m_analyticsId);
    } else {
        AnalyticsManager::SelectAnswerIncorrect(GetServices().platform, m_analyticsId);
    }
}

void LevelController::EnterPhase(int id, ScenePhase& phase) {
    if (ScenePhase* playing = CurrentPhase.Get()) {
        PlayerAnswer = static_cast<EAnswerOption>(id);
        playing->Reset();
        playing->HidePrevious();
    }
    CurrentPhase = &phase;
    phase.Show();
}

void LevelController::Next() {
    PlayClick();
    ScenePhase* phase = CurrentPhase.Get();
    if (!phase) {
        return;
    }
    if (phase->IsCompleted()) {
        // The intro ends only through an answer button.
        if (phase == IntroPhase.Get() || m_IsFinished) {
            return;
        }
        m_IsFinished = true;
        m_playedToTheEnd = true;
        engine::Log::Info("FinishLevel");
        CompleteLevel(true, CorrectAnswer == PlayerAnswer);
        return;
    }
    phase->NextScreen();
    m_nextClicked.Invoke();
}

namespace {

engine::Prefs* Store(const engine::Component& level) {
    return level.GetServices().platform.prefs.get();
}

}  // namespace

int LevelController::CurrentPhaseId() const {
    const ScenePhase* phase = CurrentPhase.Get();
    if (!phase) {
        return -2;
    }
    if (phase == IntroPhase.Get()) {
        return kIntroPhaseId;
    }
    for (size_t i = 0; i < AnswerPhases.size(); ++i) {
        if (AnswerPhases[i].Get() == phase) {
            return static_cast<int>(i);
        }
    }
    return -2;
}

bool LevelController::CurrentViewChanging() const {
    const ScenePhase* phase = CurrentPhase.Get();
    return phase && phase->TransitionTween().IsActive();
}

int LevelController::CurrentWord() const {
    const ScenePhase* phase = CurrentPhase.Get();
    const ViewElement* view = phase ? phase->GetCurrentViewElement() : nullptr;
    if (!view) {
        return 0;
    }
    size_t words = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(view->PrettyElements.size()); ++i) {
        const auto* text = dynamic_cast<const PrettyElements::PrettyText*>(
            view->PrettyElements[static_cast<size_t>(i)].Get());
        if (!text) {
            continue;
        }
        if (view->IsCompleted() || i < view->CurrentPrettyElementId()) {
            words += text->ValidatedText().size();
        } else if (i == view->CurrentPrettyElementId()) {
            words += text->RevealedParts();
        }
    }
    return static_cast<int>(words);
}

std::optional<Scene::ResumePoint> LevelController::CurrentPoint() const {
    Game* game = Game::Instance();
    const Scene::Scenes* scenes = game ? game->Scenes() : nullptr;
    const int phase = CurrentPhaseId();
    if (!scenes || phase == -2 || m_completing || scenes->CurrentLevelPath().empty()) {
        return std::nullopt;
    }
    return Scene::ResumePoint{scenes->CurrentLevelPath(), phase, CurrentViewIndex(), CurrentWord()};
}

void LevelController::OnApplicationQuit() {
    engine::Prefs* prefs = Store(*this);
    if (const auto point = CurrentPoint(); point && prefs) {
        point->Write(*prefs, Scene::ResumePoint::kAutosaveKey);
    }
}

void LevelController::Update() {
    ScenePhase* phase = CurrentPhase.Get();
    const ViewElement* view = phase ? phase->GetCurrentViewElement() : nullptr;
    if (!view || !view->IsCompleted() || phase->IsCompleted() || m_IsFinished) {
        m_autoAdvanceView = nullptr;
        return;
    }
    if (view != m_autoAdvanceView) {
        m_autoAdvanceView = view;
        m_autoAdvanceWaited = 0.0f;
    }
    size_t words = 0;
    for (const PrettyElementRef& element : view->PrettyElements) {
        if (const auto* text = dynamic_cast<const PrettyElements::PrettyText*>(element.Get())) {
            words += text->ValidatedText().size();
        }
    }
    const std::optional<float> wait = PrettyElements::ReadingPace::AutoAdvanceSeconds(words);
    const engine::World* world = GetWorld();
    if (!wait || !world) {
        return;
    }
    m_autoAdvanceWaited += world->GetTime().deltaTime;
    if (m_autoAdvanceWaited >= *wait) {
        m_autoAdvanceView = nullptr;
        Next();
    }
}

void LevelController::BackToPrevious() {
    PlayClick();
    ScenePhase* phase = CurrentPhase.Get();
    if (!phase) {
        return;
    }
    if (phase != IntroPhase.Get() || !phase->IsFirst()) {
        phase->PreviousScreen();
        return;
    }
    if (!m_IsFinished) {
        m_IsFinished = true;
        CompleteLevel(true, false);
    }
}

void LevelController::ShowSettings() {
    UIManager* ui = UIManager::Instance();
    if (UISettings* settings = ui ? ui->Settings.Get() : nullptr) {
        settings->Open(ESettingsWindowType::Playmode);
    } else {
        engine::Log::Error("LevelController: no settings panel to open");
    }
}

void LevelController::BackToMainMenu() {
    if (m_IsFinished) {
        return;
    }
    m_IsFinished = true;
    CompleteLevel(true, false);
}

void LevelController::FinishLevel() {
    CompleteLevel(true, CorrectAnswer == PlayerAnswer);
}

void LevelController::FinishLevel(bool fade, bool success) {
    // The top entry is this level's back action only while the level has not begun to end; once
    // it has, the entry on top belongs to someone else.
    if (!m_completing) {
        MyInput::SkipTopAction();
    }
    CompleteLevel(fade, success);
}

void LevelController::CompleteLevel(bool fade, bool success) {
    // The scene is over (finished or left): nothing to resume.
    if (engine::Prefs* prefs = Store(*this); prefs && !m_completing) {
        Scene::ResumePoint::Clear(*prefs, Scene::ResumePoint::kAutosaveKey);
    }
    if (m_completing) {
        // A level ends once. A second end while the first one still waits for the fade (a restart
        // or favourite tapped during the 0.2 s fade-in) must not be lost with that fade - an
        // outside Show or Hide kills a queued action - so the waiting end runs now instead.
        if (!m_completionDone) {
            RunCompletionStep(m_completionSuccess);
        }
        return;
    }
    m_completing = true;
    m_completionSuccess = success;
    AnalyticsManager::FinishScene(GetServices().platform, m_analyticsId, success);
    m_endPanelNext.Clear();
    m_EndScenePanels.clear();

    Fade* fadeScreen = fade ? Fade::Instance() : nullptr;
    if (!fadeScreen) {
        RunCompletionStep(success);
        return;
    }
    fadeScreen->Init(
        [self = engine::Ref<LevelController>(this), success, finished = Finished(success)] {
            if (self) {
                self->RunCompletionStep(success);
            } else {
                // The level went away under the fade; the player must not be left without menus.
                ShowMenus(finished);
            }
        },
        kLevelEndFadeTime);
}

void LevelController::RunCompletionStep(bool success) {
    if (m_completionDone) {
        return;
    }
    m_completionDone = true;
    // A listener may enter the next level at once (a restart): it hides the menus itself, and
    // they must not come back over it - with a bundle that opens at once the new level is
    // already shown when Invoke returns.
    const engine::Ref<Scene::Scenes> loader(GetComponentInParent<Scene::Scenes>());
    m_levelCompleted.Invoke(success, m_isFavorite);
    if (loader && loader->IsBusy()) {
        return;
    }
    if (!success) {
        ShowMenus(Finished(success));
        return;
    }
    UIManager* ui = UIManager::Instance();
    IFeedbackFlow* feedback = ui ? ui->Feedback() : nullptr;
    if (!feedback) {
        ShowMenus(true);
        return;
    }
    feedback->Init([] { ShowMenus(true); });
}

bool LevelController::Finished(bool success) const {
    // A success comes only from the scene's end (Next past it, or the end panel's favourite).
    return success || m_playedToTheEnd;
}

void LevelController::ResetCurrentPhase() {
    if (ScenePhase* phase = CurrentPhase.Get()) {
        phase->Reset();
    }
}

void LevelController::FixImageComponent() {
    engine::World* world = GetWorld();
    if (!world) {
        return;
    }
    for (engine::Image* old : GetComponentsInChildren<engine::Image>(true)) {
        engine::Node& node = old->GetNode();
        const engine::Ref<engine::SpriteAsset> sprite = old->SpriteAssetRef();
        const engine::Ref<engine::MaterialAsset> material = old->MaterialAssetRef();
        engine::Material* liveMaterial = old->GetMaterial();
        const engine::Color color = old->GetColor();
        world->Destroy(*old);
        auto& fresh = node.AddComponent<engine::Image>();
        fresh.SetSprite(sprite);
        if (material) {
            fresh.SetMaterialAsset(material);
        } else if (liveMaterial) {
            fresh.SetMaterial(engine::Ref<engine::Material>(liveMaterial));
        }
        fresh.SetColor(color);
    }
}

int LevelController::CurrentViewIndex() const {
    const ScenePhase* phase = CurrentPhase.Get();
    return phase ? phase->CurrentViewId() : -1;
}

bool LevelController::CurrentViewCompleted() const {
    const ScenePhase* phase = CurrentPhase.Get();
    const ViewElement* view = phase ? phase->GetCurrentViewElement() : nullptr;
    return view && view->IsCompleted();
}

bool LevelController::CurrentPhaseCompleted() const {
    const ScenePhase* phase = CurrentPhase.Get();
    return phase && phase->IsCompleted();
}

std::string LevelController::CurrentPhaseName() const {
    const ScenePhase* phase = CurrentPhase.Get();
    if (!phase) {
        return "";
    }
    if (phase == IntroPhase.Get()) {
        return "intro";
    }
    for (size_t i = 0; i < AnswerPhases.size(); ++i) {
        if (AnswerPhases[i].Get() == phase) {
            return "answer:" + std::to_string(i);
        }
    }
    return "";
}

void LevelController::RegisterType(engine::TypeBuilder<LevelController>& type) {
    type.Field("PlayScreenUI", &LevelController::PlayScreenUI)
        .Field("IntroPhase", &LevelController::IntroPhase)
        .Field("AnswerPhases", &LevelController::AnswerPhases)
        .Field("CorrectAnswer", &LevelController::CorrectAnswer)
        .Field("Category", &LevelController::Category)
        .Field("DebriefKey", &LevelController::DebriefKey)
        .Method("Next", &LevelController::Next)
        .Method("BackToPrevious", &LevelController::BackToPrevious)
        .Method("ShowSettings", &LevelController::ShowSettings)
        .Method("BackToMainMenu", &LevelController::BackToMainMenu)
        .Method("FinishLevel",
                static_cast<void (LevelController::*)()>(&LevelController::FinishLevel))
        .Method("StartPhase", &LevelController::StartPhase)
        .Method("ResetCurrentPhase", &LevelController::ResetCurrentPhase)
        .Method("FixImageComponent", &LevelController::FixImageComponent);
}

KQ_REGISTER_COMPONENT(LevelController);

}  // namespace Vendra::UI::Scenes
