// The end panel shows the restart icon after a wrong answer and the favourite icon after the right
// one, reports its controls under the level's analytics id (looked up once), and its next control
// runs the level's Next until the level has ended.
#include "engine/events/Connection.h"
#include "game/scenes/EndScenePanel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "game/pretty_elements/PrettyTestWorld.h"
#include "game/scenes/PlayScreenTestLevel.h"

namespace {

using Vendra::UI::Scenes::EndScenePanel;

struct IconCase {
    std::string panel;
    bool positive;
};

class Icons : public ::testing::TestWithParam<IconCase> {};

TEST_P(Icons, ShowTheChoiceThePanelStandsFor) {
    kq_test::PlayScreenTestLevel level("all_elements.json");
    const std::string path = "Answers/" + GetParam().panel + "/End/Panel";
    // The panels sit in hidden views; their icons are set before their first frame there.
    level.Find("Answers/" + GetParam().panel + "/End")->SetActive(true);
    level.Frames(1);
    EXPECT_EQ(level.Get<EndScenePanel>(path)->PositiveChoice(), GetParam().positive);
    EXPECT_EQ(level.Find(path + "/FavoriteIcon")->ActiveSelf(), GetParam().positive);
    EXPECT_EQ(level.Find(path + "/RestartIcon")->ActiveSelf(), !GetParam().positive);
}

INSTANTIATE_TEST_SUITE_P(Panels, Icons,
                         ::testing::Values(IconCase{"Left", false}, IconCase{"Middle", true},
                                           IconCase{"Right", false}),
                         [](const ::testing::TestParamInfo<IconCase>& info) {
                             return info.param.panel;
                         });

struct ReportCase {
    std::string panel;
    std::string event;
};

class Report : public ::testing::TestWithParam<ReportCase> {};

TEST_P(Report, GoesOutUnderTheLevelsAnalyticsIdKeptFromTheFirstUse) {
    kq_test::PlayScreenTestLevel level("all_elements.json");
    level.controller->SetAnalyticsId(42);
    level.Find("Answers/" + GetParam().panel + "/End")->SetActive(true);
    auto* action = level.Get<engine::Button>("Answers/" + GetParam().panel + "/End/Panel/Action");
    level.sdk->ClearEvents();

    action->Press();
    level.controller->SetAnalyticsId(7);
    action->Press();

    ASSERT_EQ(level.sdk->Events().size(), 2u);
    for (const auto& event : level.sdk->Events()) {
        EXPECT_EQ(event.name, GetParam().event);
        EXPECT_EQ(event.parameters[0].value, engine::AnalyticsValue(int64_t{42}));
    }
    // This test level runs without the game's level loader: the action cannot follow the report.
    EXPECT_TRUE(level.log.Contains("EndScenePanel: no level loader"));
}

INSTANTIATE_TEST_SUITE_P(Controls, Report,
                         ::testing::Values(ReportCase{"Left", "TryAgain"},
                                           ReportCase{"Middle", "AddToFavorite"}),
                         [](const ::testing::TestParamInfo<ReportCase>& info) {
                             return info.param.event;
                         });

TEST(EndScenePanel, NextEndsTheLevelOnceAndOnlyAtTheEndOfItsPhase) {
    kq_test::PlayScreenTestLevel level("all_elements.json");
    int completions = 0;
    bool success = true;
    const engine::Connection completion =
        level.controller->LevelCompleted().Subscribe([&](bool s, bool) {
            ++completions;
            success = s;
        });
    while (level.Phase()->CurrentViewId() < 3) {
        level.Step();
    }
    level.View()->InstantComplete();
    level.Get<engine::Button>("Intro/Choice/Buttons/Left")->Press();
    level.Step();
    ASSERT_EQ(level.View(), level.Get<Vendra::UI::Scenes::ViewElement>("Answers/Left/End"));
    auto* next = level.Get<engine::Button>("Answers/Left/End/Panel/Next");

    next->Press();  // while the panel still pops up: a step like the play screen's next
    EXPECT_TRUE(level.View()->IsCompleted());
    EXPECT_EQ(completions, 0);
    next->Press();
    level.Seconds(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(success) << "the left answer is not the right one";

    next->Press();
    level.Seconds(1.0);
    EXPECT_EQ(completions, 1) << "unlinked once the level has completed";
}

TEST(EndScenePanel, WithoutALevelItsNextDoesNothingAndItsIdIsUnknown) {
    kq_test::PrettyTestWorld world;
    auto& panel = world.Child("Panel").AddComponent<EndScenePanel>();
    panel.NextButtonInvoke();
    EXPECT_EQ(panel.AnalyticsId(), -1);
    int runs = 0;
    const engine::Connection next = panel.NextButtonListeners().Subscribe([&runs] { ++runs; });
    panel.NextButtonInvoke();
    EXPECT_EQ(runs, 1);
}

}  // namespace
