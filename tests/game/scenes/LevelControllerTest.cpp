// The level controller's roads from the first screen to the saved record: the answer decides the
// success, a wrong one vibrates, the analytics calls come in order, a success is saved and runs the
// feedback flow before the menus come back, leaving by back or the back key ends without success
// and only once.
#include "engine/events/Connection.h"
#include "game/scenes/LevelController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LevelTestWorld.h"
#include "engine/platform/FakeAnalytics.h"
#include "engine/ui/Button.h"
#include "game/core/BackKey.h"
#include "game/core/Game.h"
#include "game/scenes/AnswerButton.h"
#include "game/scenes/EndScenePanel.h"
#include "game/scenes/PlayScreenUI.h"
#include "game/ui/AccessibilityOptions.h"
#include "game/ui/UISettings.h"

namespace Vendra::UI::Scenes {
namespace {

using engine::AnalyticsParameter;
using Event = engine::FakeAnalytics::Event;
using kq_test::LevelTestWorld;

class LevelControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        level = w.Play();
        ASSERT_TRUE(level);
        completion = level->LevelCompleted().Subscribe([this](bool success, bool favorite) {
            completed.push_back({success, favorite});
        });
        w.custom->ClearEvents();
    }

    void TapNext() { level->PlayScreen()->NextButton->OnClick().Invoke(); }
    void TapBack() { level->PlayScreen()->BackButton->OnClick().Invoke(); }
    void Answer(int id) {
        auto* button = level->GetNode()
                           .Find("Intro/View1/Answers/Answer" + std::to_string(id))
                           ->GetComponent<AnswerButton>();
        button->Reply();
    }
    // Steps to the intro's answers view and lets its change end.
    void ReachAnswers() {
        TapNext();
        w.Seconds(1.0);
        ASSERT_EQ(level->CurrentViewIndex(), 1);
        ASSERT_TRUE(level->CurrentPhaseCompleted());
    }
    // Plays `answer`'s phase to its last view and steps past it.
    void PlayAnswerToTheEnd(int answer) {
        ReachAnswers();
        Answer(answer);
        TapNext();
        w.Seconds(1.0);
        ASSERT_TRUE(level->CurrentPhaseCompleted());
        TapNext();
    }
    static Event Scene(const char* name, bool withFlag = false, const char* flag = "",
                       bool value = false) {
        Event event{name, {{"SceneId", int64_t{7}}}};
        if (withFlag) {
            event.parameters.push_back({flag, value});
        }
        return event;
    }

    LevelTestWorld w;
    LevelController* level = nullptr;
    std::vector<std::pair<bool, bool>> completed;
    engine::Connection completion;
};

// Auto-advance: off, a finished view waits for the player however long; on, it moves on by
// itself after its time (at least a second and a half: the fixture's views hold no words), and
// the phase's last view (the answers) still waits for the player.
TEST_F(LevelControllerTest, AFinishedViewMovesOnByItselfOnlyWithAutoAdvance) {
    struct Step {
        int perWord;  // ms a word; 0 = off
        double seconds;
        int viewAfter;
    };
    const Step steps[] = {{0, 10.0, 0}, {400, 1.4, 0}, {400, 0.2, 1}, {400, 10.0, 1}};
    AccessibilityOptions& options = Game::Instance()->Accessibility();
    for (const Step& step : steps) {
        AccessibilityValues values = options.Values();
        values.autoAdvance = step.perWord;
        options.Set(values);
        w.Seconds(step.seconds);
        EXPECT_EQ(level->CurrentViewIndex(), step.viewAfter)
            << step.perWord << " ms a word, " << step.seconds << " s more";
    }
    EXPECT_TRUE(completed.empty());
}

TEST_F(LevelControllerTest, NextOnTheCompletedLastViewOfTheIntroDoesNothing) {
    ReachAnswers();
    TapNext();
    TapNext();
    w.Seconds(1.0);
    EXPECT_EQ(level->CurrentPhaseName(), "intro");
    EXPECT_FALSE(level->IsFinished());
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(w.Events().empty());
}

TEST_F(LevelControllerTest, TheCorrectAnswerIsSavedAndRunsTheFeedbackFlowBeforeTheMenus) {
    PlayAnswerToTheEnd(1);  // Middle
    EXPECT_EQ(w.device->Vibrations(), 0);
    EXPECT_TRUE(w.log.Contains("FinishLevel"));
    EXPECT_TRUE(completed.empty()) << "the end waits for the covered screen";

    w.Seconds(0.25);
    ASSERT_EQ(completed, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_EQ(w.custom->Events(),
              (std::vector<Event>{Scene("SelectAnswer", true, "Correct", true),
                                  Scene("SelectCorrectAnswer"),
                                  Scene("FinishScene", true, "Success", true)}));
    EXPECT_TRUE(w.Level("Scene1").Success());
    EXPECT_EQ(w.Saves(), 1);
    EXPECT_FALSE(w.scenes->IsBusy());
    EXPECT_EQ(w.Current(), nullptr);

    EXPECT_EQ(w.feedback->starts, 1);
    EXPECT_FALSE(w.feedback->menusVisibleAtStart);
    w.Seconds(1.0);
    EXPECT_FALSE(w.ui->MenusVisible()) << "the menus wait for the feedback flow";
    w.feedback->Complete();
    EXPECT_TRUE(w.ui->MenusVisible());
}

TEST_F(LevelControllerTest, AWrongAnswerVibratesOnceSavesNothingAndBringsTheMenusAtOnce) {
    ReachAnswers();
    Answer(2);  // Right
    TapNext();
    w.Seconds(1.0);
    // The end panel's own next control goes on like the play screen's.
    level->GetNode()
        .Find("Right/View1/EndPanel")
        ->GetComponent<EndScenePanel>()
        ->NextButtonInvoke();
    EXPECT_EQ(w.device->Vibrations(), 1);
    w.Seconds(0.25);
    ASSERT_EQ(completed, (std::vector<std::pair<bool, bool>>{{false, false}}));
    EXPECT_EQ(w.custom->Events(),
              (std::vector<Event>{Scene("SelectAnswer", true, "Correct", false),
                                  Scene("SelectIncorrectAnswer"),
                                  Scene("FinishScene", true, "Success", false)}));
    EXPECT_FALSE(w.Level("Scene1").Success());
    EXPECT_EQ(w.Saves(), 0);
    EXPECT_EQ(w.feedback->starts, 0);
    EXPECT_TRUE(w.ui->MenusVisible());
    EXPECT_FALSE(w.scenes->IsBusy());
}

TEST_F(LevelControllerTest, BackOnTheFirstIntroViewLeavesTheLevelWithoutSuccess) {
    TapBack();
    w.Seconds(0.25);
    EXPECT_EQ(completed, (std::vector<std::pair<bool, bool>>{{false, false}}));
    EXPECT_EQ(w.custom->Events(),
              (std::vector<Event>{Scene("FinishScene", true, "Success", false)}));
    EXPECT_TRUE(w.ui->MenusVisible());
    EXPECT_FALSE(w.log.Contains("FinishLevel")) << "only an end through Next says so";
}

TEST_F(LevelControllerTest, BackOnAnAnswerPhasesFirstViewNeverReturnsToTheIntro) {
    ReachAnswers();
    Answer(0);
    TapBack();
    TapBack();
    w.Seconds(1.0);
    EXPECT_EQ(level->CurrentPhaseName(), "answer:0");
    EXPECT_EQ(level->CurrentViewIndex(), 0);
    EXPECT_TRUE(completed.empty());

    TapNext();
    w.Seconds(1.0);
    TapBack();  // from the second view back to the first
    w.Seconds(1.0);
    EXPECT_EQ(level->CurrentViewIndex(), 0);
}

TEST_F(LevelControllerTest, TheBackKeyPressedTwiceLeavesTheLevelOnce) {
    BackKey::Press();
    w.driver.RunFrames(1);
    BackKey::Press();
    w.driver.RunFrames(1);
    w.Seconds(1.0);
    EXPECT_EQ(completed.size(), 1u);
    EXPECT_EQ(w.custom->Events(),
              (std::vector<Event>{Scene("FinishScene", true, "Success", false)}));
    EXPECT_TRUE(w.ui->MenusVisible());
}

TEST_F(LevelControllerTest, ALevelEndsOnceHoweverManyWaysAskForIt) {
    level->FinishLevel(false, false);
    level->CompleteLevel(false, true);
    level->FinishLevel(true, true);
    level->BackToMainMenu();
    w.Seconds(1.0);
    EXPECT_EQ(completed, (std::vector<std::pair<bool, bool>>{{false, false}}));
    EXPECT_EQ(w.custom->Events(),
              (std::vector<Event>{Scene("FinishScene", true, "Success", false)}));
    EXPECT_EQ(w.Saves(), 0);
}

// A try-again tapped while the end after Next still waits for its fade: the loader's own fade
// would kill the queued end, so the waiting end runs at once; the level is recorded as played
// and entered anew instead of hanging under a covered screen.
TEST_F(LevelControllerTest, ARestartDuringTheEndingFadeStillEndsTheLevelOnceAndEntersItAgain) {
    PlayAnswerToTheEnd(1);
    w.Seconds(0.05);
    engine::Ref<LevelController> old(level);
    w.scenes->ReloadCurrentLevel();
    w.Seconds(0.25);
    EXPECT_EQ(completed, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_EQ(w.Saves(), 1);
    ASSERT_TRUE(w.RunUntil([&] { return w.Current() && w.Current() != old.Get() && !old; }));
    ASSERT_TRUE(w.RunUntil([&] { return w.Cover() == 0.0f; }));
    EXPECT_EQ(w.Current()->CurrentPhaseName(), "intro");
}

// A scene left in its answer phase and resumed later (the autosave's point, entered again) goes
// on from that answer: it was reported and felt when the player chose it, never again.
TEST_F(LevelControllerTest, AResumedAnswerIsReportedOnceAndStillDecidesTheEnd) {
    ReachAnswers();
    Answer(1);  // Middle, the correct one
    const std::optional<Scene::ResumePoint> point = level->CurrentPoint();
    ASSERT_TRUE(point);
    level->BackToMainMenu();
    w.Seconds(0.5);
    ASSERT_EQ(w.Current(), nullptr);

    w.scenes->EnterLevelAt(&w.Level("Scene1"), point->phase, point->view);
    ASSERT_TRUE(w.RunUntil([&] { return w.Current() && !w.fade->IsBusy(); }));
    level = w.Current();
    EXPECT_EQ(level->CurrentPhaseName(), "answer:1");
    TapNext();
    w.Seconds(1.0);
    TapNext();
    w.Seconds(0.5);
    EXPECT_EQ(w.Events(), (std::vector<std::string>{"SelectAnswer", "SelectCorrectAnswer",
                                                    "FinishScene", "StartScene", "FinishScene"}));
    EXPECT_EQ(w.custom->Events().back(), Scene("FinishScene", true, "Success", true));
}

TEST_F(LevelControllerTest, ALevelStartsOnItsIntroUnderAPlayScreenAsWideAsTheScreen) {
    EXPECT_TRUE(w.log.Contains("Init Level"));
    EXPECT_EQ(level->CurrentPhaseName(), "intro");
    EXPECT_EQ(level->CurrentViewIndex(), 0);
    ASSERT_TRUE(level->PlayScreen());
    EXPECT_EQ(level->PlayScreen()->GetNode().Parent(), &level->GetNode());
    EXPECT_FLOAT_EQ(level->PlayScreen()->GetNode().SizeDelta().x, w.ui->ScreenSize().x);
}

TEST_F(LevelControllerTest, TheSettingsControlOpensTheSettingsPanelInPlayMode) {
    level->PlayScreen()->SettingsButton->OnClick().Invoke();
    ASSERT_TRUE(w.ui->Settings);
    engine::Node* settings = &w.ui->Settings->GetNode();
    EXPECT_TRUE(settings->ActiveInHierarchy());
    EXPECT_TRUE(settings->Find("Restart")->ActiveSelf()) << "restart is offered only in play mode";
    EXPECT_TRUE(completed.empty());
}

TEST(LevelWithoutPlayScreenTest, HasNoControlsButTheBackKeyStillLeavesIt) {
    LevelTestWorld w;
    LevelController* level = w.Play("Bare");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->PlayScreen(), nullptr);
    w.custom->ClearEvents();
    BackKey::Press();
    w.Seconds(0.5);
    EXPECT_EQ(w.Current(), nullptr);
    EXPECT_EQ(w.Events(), std::vector<std::string>{"FinishScene"});
    EXPECT_TRUE(w.ui->MenusVisible());
}

}  // namespace
}  // namespace Vendra::UI::Scenes
