// An answer button plays the phase of its own AnswerId wherever the mix has put it on screen, and
// the level records and reports the answer.
#include "game/scenes/AnswerButton.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "game/pretty_elements/PrettyTestWorld.h"
#include "game/scenes/PlayScreenTestLevel.h"

namespace {

using Vendra::UI::Scenes::AnswerButton;
using Vendra::UI::Scenes::LevelController;

// Steps through the intro to its answers view and lets the answers fly in.
void ReachTheAnswers(kq_test::PlayScreenTestLevel& level) {
    while (level.Phase()->CurrentViewId() <
           static_cast<int>(level.Phase()->ViewElements.size()) - 1) {
        level.Step();
    }
    level.View()->InstantComplete();
}

struct ReplyCase {
    std::string file;
    std::string button;
    int answer;
    bool correct;
};

class Reply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(Reply, PlaysThePhaseOfItsAnswer) {
    const ReplyCase& c = GetParam();
    kq_test::PlayScreenTestLevel level(c.file);
    level.controller->SetAnalyticsId(31);
    ReachTheAnswers(level);
    level.sdk->ClearEvents();

    level.Get<engine::Button>("Intro/Choice/Buttons/" + c.button)->Press();
    EXPECT_EQ(level.Phase(), level.controller->AnswerPhases[static_cast<size_t>(c.answer)].Get());
    EXPECT_EQ(static_cast<int>(level.controller->PlayerAnswer), c.answer);
    EXPECT_FALSE(level.Find("Intro/Choice")->ActiveSelf()) << "the answers view goes away";
    EXPECT_TRUE(level.View()->GetNode().ActiveSelf());
    ASSERT_GE(level.sdk->Events().size(), 2u);
    const auto& select = level.sdk->Events()[0];
    EXPECT_EQ(select.name, "SelectAnswer");
    EXPECT_EQ(select.parameters[0].value, engine::AnalyticsValue(int64_t{31}));
    EXPECT_EQ(level.sdk->Events()[1].name,
              c.correct ? "SelectCorrectAnswer" : "SelectIncorrectAnswer");
}

INSTANTIATE_TEST_SUITE_P(Levels, Reply,
                         ::testing::Values(ReplyCase{"all_elements.json", "Left", 0, false},
                                           ReplyCase{"all_elements.json", "Middle", 1, true},
                                           ReplyCase{"all_elements.json", "Right", 2, false},
                                           ReplyCase{"two_answers.json", "Left", 0, true},
                                           ReplyCase{"two_answers.json", "Middle", 1, false},
                                           ReplyCase{"one_answer.json", "Left", 0, true}),
                         [](const ::testing::TestParamInfo<ReplyCase>& info) {
                             return info.param.file.substr(0, info.param.file.find('.')) + "_" +
                                    info.param.button;
                         });

TEST(AnswerButton, TheAnswerFollowsTheButtonNotItsPlaceOnScreen) {
    std::set<int> places;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        engine::Random::Shared().Seed(seed);
        kq_test::PlayScreenTestLevel level("all_elements.json");
        ReachTheAnswers(level);
        engine::Node* middle = level.Find("Intro/Choice/Buttons/Middle");
        places.insert(middle->GetSiblingIndex());
        middle->GetComponent<engine::Button>()->Press();
        EXPECT_EQ(level.Phase(), level.controller->AnswerPhases[1].Get()) << "seed " << seed;
    }
    EXPECT_GT(places.size(), 1u) << "the mix moved the button between loads";
}

TEST(AnswerButton, OutsideALevelItOnlySaysSo) {
    kq_test::PrettyTestWorld world;
    auto& button = world.Child("Stray").AddComponent<AnswerButton>();
    button.AnswerId = 2;
    button.Reply();
    EXPECT_TRUE(world.log.Contains("Stray is not inside a level"));
}

}  // namespace
