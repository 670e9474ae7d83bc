// The level loader: a level's bundle is the lower-cased path in the assets folder and its template
// the path as written; the level is created behind the covered screen, the menus go, and the fade
// uncovers it. Every failed load brings the menus back and leaves the loader idle and clean; a
// second request while one loads or runs is ignored; restart and favourite end the running level
// through its controller.
#include "game/scenes/Scenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "LevelTestWorld.h"
#include "engine/content/AssetResolver.h"
#include "engine/content/SceneFile.h"
#include "engine/platform/FakeAnalytics.h"
#include "game/ui/BaseMenu.h"

namespace Vendra::Scene {
namespace {

using kq_test::LevelTestWorld;
using UI::Scenes::LevelController;

bool Logged(const engine::ScopedLogCapture& log, const std::string& part) {
    return log.Contains(part);
}

class ScenesTest : public ::testing::Test {
protected:
    LevelTestWorld w;
};

TEST_F(ScenesTest, EntersALevelBehindTheCoveredScreenAndThenUncoversIt) {
    w.TapScene("Scene1");
    std::vector<float> coverWhileLoading;
    ASSERT_TRUE(w.RunUntil([&] {
        if (w.Current()) {
            return true;
        }
        if (w.scenes->IsBusy()) {
            coverWhileLoading.push_back(w.Cover());
        }
        return false;
    }));
    ASSERT_FALSE(coverWhileLoading.empty());
    for (float alpha : coverWhileLoading) {
        EXPECT_FLOAT_EQ(alpha, 1.0f) << "the bundle loads under a covered screen";
    }

    LevelController* level = w.Current();
    EXPECT_TRUE(w.scenes->IsBusy());
    // The mixed-case path found its bundle under the lower-cased name.
    EXPECT_EQ(w.scenes->CurrentLevelPath(), "Levels/HandlingEmotions/Scene1");
    EXPECT_EQ(level->AnalyticsId(), 7);
    EXPECT_EQ(level->GetNode().GetSiblingIndex(), 0);
    EXPECT_EQ(level->GetNode().Parent(), &w.scenes->GetNode());
    EXPECT_EQ(level->GetNode().SizeDelta(), w.ui->ScreenSize());
    EXPECT_FALSE(w.ui->MenusVisible());
    EXPECT_EQ(w.Events(), std::vector<std::string>{"StartScene"});
    EXPECT_EQ(w.custom->Events()[0].parameters,
              (std::vector<engine::AnalyticsParameter>{{"SceneId", int64_t{7}}}));
    EXPECT_TRUE(Logged(w.log, "Levels/HandlingEmotions/Scene1"));
    bool timed = false;
    for (const auto& line : w.log.Lines()) {
        timed =
            timed || std::regex_match(
                         line, std::regex(R"(\[VendraLog\] scene took: \d+(\.\d\d?)? seconds\.)"));
    }
    EXPECT_TRUE(timed);

    // The fade uncovers the screen over the loader's 0.5 s.
    w.Seconds(0.45);
    EXPECT_GT(w.Cover(), 0.0f);
    w.Seconds(0.1);
    EXPECT_FLOAT_EQ(w.Cover(), 0.0f);
    EXPECT_EQ(level->CurrentPhaseName(), "intro");
}

struct FailedLoad {
    const char* name;
    const char* level;
    const char* logged;  // part of the error line that says why
};

class ScenesFailedLoadTest : public ScenesTest, public ::testing::WithParamInterface<FailedLoad> {};

TEST_P(ScenesFailedLoadTest, BringsTheMenusBackAndLeavesTheLoaderIdleForTheNextTry) {
    w.TapScene(GetParam().level);
    ASSERT_TRUE(
        w.RunUntil([&] { return w.scenes->LastLevelOwner() == &w.Level(GetParam().level); }));
    ASSERT_TRUE(w.RunUntil([&] { return !w.scenes->IsBusy() && w.Cover() == 0.0f; }));
    EXPECT_EQ(w.Current(), nullptr);
    EXPECT_FALSE(w.scenes->HasOpenBundle()) << "nothing stays open after a failed attempt";
    EXPECT_TRUE(w.ui->MenusVisible());
    EXPECT_FALSE(w.ui->CurrentMenu()->IsHidden());
    EXPECT_TRUE(w.Events().empty()) << "no StartScene for a level that never started";
    EXPECT_TRUE(Logged(w.log, GetParam().logged)) << GetParam().logged;
    EXPECT_EQ(w.Saves(), 0);

    EXPECT_TRUE(w.Play()) << "another level can be played afterwards";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ScenesFailedLoadTest,
    ::testing::Values(
        FailedLoad{"MissingBundle", "Missing", "levels/handlingemotions/missing"},
        FailedLoad{"BrokenTemplate", "Broken", "Sideways"},
        FailedLoad{"BundleWithoutTheTemplate", "Misnamed",
                   "holds no asset named \"Levels/HandlingEmotions/Misnamed\""},
        FailedLoad{"PathClimbingOut", "Climbing", "does not name a file inside the assets folder"},
        FailedLoad{"AbsolutePath", "Absolute", "does not name a file inside the assets folder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScenesTest, TwoQuickEntriesEnterOnlyTheFirstLevel) {
    w.scenes->EnterNewLevel(&w.Level("Scene1"));
    w.scenes->EnterNewLevel(&w.Level("Missing"));
    ASSERT_TRUE(w.RunUntil([&] { return w.Current() != nullptr; }));
    w.Seconds(1.0);
    EXPECT_EQ(w.scenes->LastLevelOwner(), &w.Level("Scene1"));
    EXPECT_EQ(w.scenes->CurrentLevelPath(), "Levels/HandlingEmotions/Scene1");
    EXPECT_EQ(w.Events(), std::vector<std::string>{"StartScene"});
    EXPECT_FALSE(Logged(w.log, "levels/handlingemotions/missing"));
}

TEST_F(ScenesTest, ARestartEndsWithoutSuccessAndLoadsTheSameLevelUnderACoveredScreen) {
    LevelController* first = w.Play();
    ASSERT_TRUE(first);
    w.custom->ClearEvents();
    engine::Ref<LevelController> old(first);

    w.scenes->ReloadCurrentLevel();
    w.Seconds(0.25);  // covered; the old level has ended at full cover
    EXPECT_FALSE(old) << "the old level is destroyed";
    std::vector<float> cover;
    ASSERT_TRUE(w.RunUntil([&] {
        if (w.Current()) {
            return true;  // created this frame; the fade starts uncovering it now
        }
        cover.push_back(w.Cover());
        return false;
    }));
    for (float alpha : cover) {
        EXPECT_FLOAT_EQ(alpha, 1.0f) << "the screen stays covered until the new level is ready";
    }
    EXPECT_FALSE(w.ui->MenusVisible()) << "the new level has the screen again";
    EXPECT_EQ(w.scenes->LastLevelOwner(), &w.Level("Scene1"));
    EXPECT_EQ(w.Events(), (std::vector<std::string>{"FinishScene", "StartScene"}));
    EXPECT_EQ(w.custom->Events()[0].parameters, (std::vector<engine::AnalyticsParameter>{
                                                    {"SceneId", int64_t{7}}, {"Success", false}}));
    EXPECT_EQ(w.Saves(), 0);
    EXPECT_FALSE(w.Level("Scene1").Success());
    ASSERT_TRUE(w.RunUntil([&] { return w.Cover() == 0.0f; }));
    EXPECT_EQ(w.Current()->CurrentPhaseName(), "intro");
}

// The end panel's next starts the closing fade; a try-again tapped while it covers the screen must
// not uncover the menus before the new level is there. Tried at every frame of the 0.2 s fade-in
// (frames of 1/64 s) until the frame that ends the level, which takes its panel with it.
TEST_F(ScenesTest, TryAgainDuringTheClosingFadeKeepsTheScreenCoveredUntilTheNewLevelShows) {
    for (const bool success : {false, true}) {
        for (int frames = 1;; ++frames) {
            SCOPED_TRACE(std::string(success ? "after a success" : "after a failure") +
                         " at frame " + std::to_string(frames));
            LevelController* first = w.Play();
            ASSERT_TRUE(first);
            engine::Ref<LevelController> old(first);
            first->CompleteLevel(true, success);  // what the end panel's next does
            w.driver.RunFrames(frames);
            if (!old) {
                EXPECT_EQ(frames, 13) << "the level ended before its fade covered the screen";
                w.Seconds(1.0);
                break;
            }
            fprintf(stderr, "DBG reload at %d s%d\n", frames, success);
            w.scenes->ReloadCurrentLevel();

            float peak = 0.0f;
            std::vector<std::string> uncovered;
            // The cover is read on every frame, the one the new level shows in too: a bundle that
            // opens at once brings the new level in the very frame the cover completes.
            ASSERT_TRUE(w.RunUntil([&] {
                peak = std::max(peak, w.Cover());
                LevelController* current = w.Current();
                if (current && current != old.Get()) {
                    return true;  // its own fade-out may have begun
                }
                if (peak == 1.0f && w.Cover() < 1.0f) {
                    uncovered.push_back("cover " + std::to_string(w.Cover()) +
                                        (w.ui->MenusVisible() ? " over the menus" : ""));
                }
                return false;
            }));
            EXPECT_EQ(peak, 1.0f);
            EXPECT_EQ(uncovered, std::vector<std::string>{});
            EXPECT_FALSE(w.ui->MenusVisible());
            if (success) {
                EXPECT_TRUE(w.Level("Scene1").Success()) << "the ending tapped first counts";
            }
            ASSERT_TRUE(w.RunUntil([&] { return w.Cover() == 0.0f; }));
            EXPECT_FALSE(w.ui->MenusVisible());
            w.scenes->FinishCurrentLevel(false, true);
            w.Seconds(1.0);
        }
    }
}

TEST_F(ScenesTest, TheFavouriteControlRecordsSuccessAndFavouriteInOneSave) {
    ASSERT_TRUE(w.Play());
    w.scenes->AddCurrentLevelToFavorite();
    ASSERT_TRUE(w.RunUntil([&] { return !w.scenes->IsBusy(); }));
    EXPECT_TRUE(w.Level("Scene1").Success());
    EXPECT_TRUE(w.Level("Scene1").IsFavorite());
    EXPECT_EQ(w.Saves(), 1);
    const std::string record = w.prefs->GetString("KQData");
    EXPECT_NE(record.find("true"), std::string::npos) << record;
}

TEST_F(ScenesTest, AFavouriteSurvivesAReplayFinishedWithSuccess) {
    ASSERT_TRUE(w.Play());
    w.scenes->AddCurrentLevelToFavorite();
    ASSERT_TRUE(w.RunUntil([&] { return !w.scenes->IsBusy(); }));
    ASSERT_TRUE(w.Level("Scene1").IsFavorite());

    ASSERT_TRUE(w.Play());
    w.scenes->FinishCurrentLevel(true, true);  // the end panel's Continue
    EXPECT_TRUE(w.Level("Scene1").IsFavorite());
    EXPECT_EQ(w.Saves(), 2);
    EXPECT_NE(w.prefs->GetString("KQData").find(R"("Success":true,"IsFavorite":true)"),
              std::string::npos)
        << w.prefs->GetString("KQData");
}

TEST_F(ScenesTest, AfterALevelHasEndedNoLevelIsCurrentAndItsBundleIsGone) {
    ASSERT_TRUE(w.Play());
    engine::Ref<LevelController> level(w.Current());
    w.scenes->FinishCurrentLevel(false, true);
    EXPECT_EQ(w.Current(), nullptr);
    EXPECT_FALSE(w.scenes->IsBusy());
    EXPECT_FALSE(w.scenes->HasOpenBundle());
    EXPECT_EQ(w.scenes->CurrentLevelPath(), "");
    w.driver.RunFrames(1);
    EXPECT_FALSE(level);
    EXPECT_EQ(w.scenes->LastLevelOwner(), &w.Level("Scene1")) << "kept for a later restart";
}

TEST_F(ScenesTest, RestartFavouriteAndFinishWithoutARunningLevelDoNothing) {
    w.scenes->ReloadCurrentLevel();
    w.scenes->AddCurrentLevelToFavorite();
    w.scenes->FinishCurrentLevel(true, false);
    w.Seconds(1.0);
    EXPECT_FALSE(w.scenes->IsBusy());
    EXPECT_FLOAT_EQ(w.Cover(), 0.0f);
    EXPECT_TRUE(w.Events().empty());
}

// Content that sets m_fadeTime outside 0 to 2 seconds (or not at all) leaves the loader on 0.5.
TEST(ScenesFadeTimeTest, AFadeTimeOutsideItsRangeFallsBackToHalfASecond) {
    engine::ScopedLogCapture log;
    const std::pair<const char*, float> cases[] = {{"1.5", 1.5f}, {"-1", 0.5f}, {"7", 0.5f}};
    for (const auto& [value, expected] : cases) {
        const std::string text = std::string(R"({"name": "Levels", "components": [)") +
                                 R"({"type": "Scenes", "fields": {"m_fadeTime": )" + value + "}}]}";
        const std::optional<engine::Template> levels =
            engine::SceneFile::Parse(text, "levels.json", engine::AssetResolver());
        ASSERT_TRUE(levels) << value;
        engine::World world;
        engine::Node& node = world.AddRoot(levels->Instantiate());
        EXPECT_FLOAT_EQ(node.GetComponent<Scenes>()->FadeTime(), expected) << value;
    }
    EXPECT_TRUE(log.Contains("lies outside 0 to 2 seconds"));
}

struct SecondsCase {
    double seconds;
    const char* text;
};

TEST(ScenesFormatTest, SecondsHaveAtMostTwoDecimalsWithoutTrailingZeros) {
    const SecondsCase cases[] = {{0.0, "0"},      {0.5, "0.5"},    {2.0, "2"},
                                 {1.234, "1.23"}, {12.1, "12.1"},  {0.999, "1"},
                                 {0.004, "0"},    {3.456, "3.46"}, {100.0, "100"}};
    for (const SecondsCase& c : cases) {
        EXPECT_EQ(Scenes::FormatSeconds(c.seconds), c.text) << c.seconds;
    }
}

TEST(ScenesPathTest, OnlyPathsInsideTheAssetsFolderAreSafe) {
    const std::pair<const char*, bool> cases[] = {
        {"Levels/HandlingEmotions/Scene1", true},
        {"a/..b/c", true},
        {"", false},
        {"/Levels/Scene1", false},
        {"..", false},
        {"../outside", false},
        {"Levels/../../outside", false},
        {"Levels/..", false},
        {"Levels\\..\\..\\outside", false},
    };
    for (const auto& [path, safe] : cases) {
        EXPECT_EQ(Scenes::IsSafeLevelPath(path), safe) << path;
    }
}

}  // namespace
}  // namespace Vendra::Scene
