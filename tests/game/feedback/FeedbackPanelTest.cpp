// The feedback flow: the scene counter and its threshold, the three views and the fade between
// them, the store and mail links, the record under "Feedback_data", the caller's callback, and the
// in-app review mode over the platform's review service.
#include "game/feedback/FeedbackPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "game/quick_actions/MenusWorld.h"

namespace Vendra::UI {
namespace {

using Vendra::testing::MenusOptions;
using Vendra::testing::MenusWorld;

MenusOptions Threshold(int scenes, bool direct = false) {
    MenusOptions options;
    options.feedbackThreshold = scenes;
    options.directRateUs = direct;
    return options;
}

class FeedbackWorld {
public:
    explicit FeedbackWorld(MenusOptions options) : m_world(std::move(options)) {
        m_world.Device().SetLocalTime({2026, 12, 22, 21, 5, 9, 123, 60});
        m_world.StartUp();
    }

    FeedbackPanel& Panel() { return m_world.Get<FeedbackPanel>("UI/Feedback"); }
    // One successful scene: Init with a callback that counts how often the menus would come back.
    void SucceedScene() {
        Panel().Init([this] { ++m_menusBack; });
    }
    // The view on show: 0, 1, 2, or -1 for none.
    int ViewOnShow() {
        const char* views[] = {"UI/Feedback/DoYouLike", "UI/Feedback/RateUs",
                               "UI/Feedback/GiveFeedback"};
        int shown = -1;
        for (int i = 0; i < 3; ++i) {
            if (m_world.Find(views[i])->ActiveSelf()) {
                EXPECT_EQ(shown, -1) << "two views at once";
                shown = i;
            }
        }
        return shown;
    }
    int MenusBack() const { return m_menusBack; }
    MenusWorld& World() { return m_world; }

private:
    MenusWorld m_world;
    int m_menusBack = 0;
};

TEST(FeedbackPanelTest, TheMenuManagerFindsThePanelAndNothingShowsAtFirst) {
    FeedbackWorld world(Threshold(3));
    EXPECT_EQ(world.World().Ui().Feedback(), &world.Panel());
    EXPECT_EQ(world.ViewOnShow(), -1);
}

TEST(FeedbackPanelTest, TheQuestionComesWithTheSceneThatReachesTheThreshold) {
    struct Case {
        int threshold;
        int askingScene;
    };
    for (const Case c : {Case{3, 3}, Case{1, 1}, Case{0, 1}, Case{10, 10}}) {
        FeedbackWorld world(Threshold(c.threshold));
        for (int scene = 1; scene < c.askingScene; ++scene) {
            world.SucceedScene();
            EXPECT_EQ(world.MenusBack(), scene) << "threshold " << c.threshold;
            EXPECT_EQ(world.ViewOnShow(), -1);
        }
        world.SucceedScene();
        EXPECT_EQ(world.MenusBack(), c.askingScene - 1) << "the menus wait for the answer";
        EXPECT_EQ(world.ViewOnShow(), 0) << "threshold " << c.threshold;
        EXPECT_EQ(world.World().Prefs().GetInt("Feedback_completed_count"), c.askingScene);
    }
}

TEST(FeedbackPanelTest, AThresholdOutsideZeroToTenIsClampedWithAWarning) {
    FeedbackWorld world(Threshold(25));
    EXPECT_TRUE(world.World().Log().Contains("outside 0 to 10; using 10"));
    for (int scene = 1; scene <= 9; ++scene) {
        world.SucceedScene();
    }
    EXPECT_EQ(world.ViewOnShow(), -1);
    world.SucceedScene();
    EXPECT_EQ(world.ViewOnShow(), 0);
}

TEST(FeedbackPanelTest, EveryRoadEndsTheFlowForGoodWithItsRecordAndOneCallback) {
    struct Road {
        const char* name;
        std::function<void(FeedbackPanel&, FeedbackWorld&)> answer;
        int viewBeforeEnd;
        std::vector<std::string> urls;
        bool skip, like, rateUs, email;
    };
    const std::string store = "https://kinquest.example/";
    const std::string mail = "mailto:support@kinquest.example?subject=Kin%20Quest&body=";
    const Road roads[] = {
        {"like, rate",
         [](FeedbackPanel& p, FeedbackWorld& w) {
             p.LikeOrHateApp(true);
             w.World().RunSeconds(0.1);
             EXPECT_EQ(w.ViewOnShow(), 0) << "the view changes under the covered screen";
             w.World().RunSeconds(0.2);
             EXPECT_EQ(w.ViewOnShow(), 1);
             p.RateUsInAppStore();
         },
         1,
         {store},
         false,
         true,
         true,
         false},
        {"dislike, mail",
         [](FeedbackPanel& p, FeedbackWorld& w) {
             p.LikeOrHateApp(false);
             w.World().RunSeconds(0.3);
             EXPECT_EQ(w.ViewOnShow(), 2);
             p.SendUsEmail();
         },
         2,
         {mail},
         false,
         false,
         false,
         true},
        {"skip the question",
         [](FeedbackPanel& p, FeedbackWorld&) { p.SkipFeedback(); },
         0,
         {},
         true,
         false,
         false,
         false},
        {"like, then skip the rating",
         [](FeedbackPanel& p, FeedbackWorld& w) {
             p.LikeOrHateApp(true);
             w.World().RunSeconds(0.5);
             p.SkipFeedback();
         },
         1,
         {},
         true,
         true,
         false,
         false},
    };
    for (const Road& road : roads) {
        FeedbackWorld world(Threshold(1));
        world.SucceedScene();
        ASSERT_EQ(world.ViewOnShow(), 0);
        road.answer(world.Panel(), world);
        EXPECT_EQ(world.World().Device().OpenedUrls(), road.urls) << road.name;
        EXPECT_EQ(world.ViewOnShow(), road.viewBeforeEnd) << road.name;
        EXPECT_EQ(world.MenusBack(), 0) << road.name;
        world.World().RunSeconds(0.5);
        EXPECT_EQ(world.ViewOnShow(), -1) << road.name;
        EXPECT_EQ(world.MenusBack(), 1) << road.name;

        const auto record =
            nlohmann::json::parse(world.World().Prefs().GetString("Feedback_data"), nullptr, false);
        ASSERT_TRUE(record.is_object()) << road.name;
        EXPECT_EQ(record.value("DoesPlayerSkipAnswer", !road.skip), road.skip) << road.name;
        EXPECT_EQ(record.value("DoesPlayerLikeApp", !road.like), road.like) << road.name;
        EXPECT_EQ(record.value("DoesPlayerRateUs", !road.rateUs), road.rateUs) << road.name;
        EXPECT_EQ(record.value("DoesPlayerSendEmail", !road.email), road.email) << road.name;
        EXPECT_EQ(record.value("FeedbackRecordedTime", ""), "2026-12-22T21:05:09.123+01:00");

        // Never again, also after a progress reset; the counter goes on.
        world.World().Registry().ClearProgress();
        world.World().Registry().ResetData();
        for (int scene = 0; scene < 3; ++scene) {
            world.SucceedScene();
            EXPECT_EQ(world.ViewOnShow(), -1) << road.name;
        }
        EXPECT_EQ(world.MenusBack(), 4) << road.name;
        EXPECT_EQ(world.World().Prefs().GetInt("Feedback_completed_count"), 4);
    }
}

TEST(FeedbackPanelTest, AStorePageThatCannotBeOpenedOffersTheMailAndRecordsNothing) {
    FeedbackWorld world(Threshold(1));
    world.SucceedScene();
    world.Panel().LikeOrHateApp(true);
    world.World().RunSeconds(0.5);
    ASSERT_EQ(world.ViewOnShow(), 1);

    world.World().Device().SetOpenUrlResult(false);
    world.Panel().RateUsInAppStore();
    world.World().RunSeconds(0.5);
    EXPECT_EQ(world.ViewOnShow(), 2) << "the mail option instead";
    EXPECT_FALSE(world.World().Prefs().HasKey("Feedback_data"));
    EXPECT_FALSE(world.Panel().RateUs());
    EXPECT_EQ(world.MenusBack(), 0);

    world.World().Device().SetOpenUrlResult(true);
    world.Panel().SendUsEmail();
    world.World().RunSeconds(0.5);
    EXPECT_EQ(world.MenusBack(), 1);
    const auto record =
        nlohmann::json::parse(world.World().Prefs().GetString("Feedback_data"), nullptr, false);
    EXPECT_EQ(record.value("DoesPlayerRateUs", true), false);
    EXPECT_EQ(record.value("DoesPlayerSendEmail", false), true);
}

TEST(FeedbackPanelTest, TwoTapsOnTheWayOutBringTheMenusBackOnce) {
    FeedbackWorld world(Threshold(1));
    world.SucceedScene();
    world.Panel().SkipFeedback();
    world.Panel().SkipFeedback();
    world.World().RunSeconds(1.0);
    EXPECT_EQ(world.MenusBack(), 1);
}

TEST(FeedbackPanelTest, TheMailLinkEscapesItsPartsAsFormTextWithSpacesAsPercentTwenty) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"Kin Quest", "Kin%20Quest"},
        {"", ""},
        {"a+b", "a%2Bb"},
        {"x&y=z?#", "x%26y%3Dz%3F%23"},
        {"safe-_.*09AZaz", "safe-_.*09AZaz"},
        {"za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", "za%C5%BC%C3%B3%C5%82%C4%87"},
        {"100% /", "100%25%20%2F"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FeedbackPanel::MyEscapeURL(c.text), c.escaped) << c.text;
    }
}

TEST(FeedbackPanelDirectTest, EveryCountedSceneAsksTheStoreReviewAndTheMenusComeBackAtOnce) {
    FeedbackWorld world(Threshold(2, true));
    auto& review = world.World().Review();
    world.SucceedScene();
    EXPECT_EQ(review.Requests(), 0);
    world.SucceedScene();
    EXPECT_EQ(world.MenusBack(), 2);
    EXPECT_EQ(world.ViewOnShow(), -1);
    EXPECT_EQ(review.Requests(), 1);
    EXPECT_TRUE(world.Panel().GetRateUsController()->IsShown);

    world.World().RunFrames(4);
    EXPECT_EQ(review.LaunchedTokens(), std::vector<std::string>{"fake-review-token"});
    EXPECT_FALSE(world.Panel().GetRateUsController()->IsShown);
    EXPECT_EQ(world.World().Prefs().GetInt("app_rated"), 1);
    EXPECT_FALSE(world.World().Prefs().HasKey("Feedback_data"));

    world.SucceedScene();
    world.World().RunFrames(4);
    EXPECT_EQ(review.Requests(), 1) << "once rated, never asked again";
}

TEST(FeedbackPanelDirectTest, ARequestInFlightStartsNoSecondOneAndFailuresAreTriedAgain) {
    FeedbackWorld world(Threshold(1, true));
    auto& review = world.World().Review();
    RateUsController& controller = *world.Panel().GetRateUsController();

    review.ScriptRequest({engine::Review::kUnavailable, ""});
    review.SetPaused(true);
    world.SucceedScene();
    world.SucceedScene();
    EXPECT_EQ(review.Requests(), 1);
    EXPECT_TRUE(controller.RequestInProgress());

    // The held request fails: nothing stored, the next scene tries again.
    review.SetPaused(false);
    world.World().RunFrames(3);
    EXPECT_FALSE(controller.IsShown);
    EXPECT_FALSE(controller.RequestInProgress());
    EXPECT_FALSE(world.World().Prefs().HasKey("app_rated"));
    EXPECT_TRUE(review.LaunchedTokens().empty());

    // A launch that fails drops its token and leaves "app_rated" unwritten.
    review.ScriptLaunch(engine::Review::kInvalidToken);
    world.SucceedScene();
    world.World().RunFrames(4);
    EXPECT_EQ(review.Requests(), 2);
    EXPECT_EQ(review.LaunchedTokens().size(), 1u);
    EXPECT_FALSE(controller.HoldsToken());
    EXPECT_FALSE(world.World().Prefs().HasKey("app_rated"));

    world.SucceedScene();
    world.World().RunFrames(4);
    EXPECT_EQ(review.Requests(), 3);
    EXPECT_EQ(world.World().Prefs().GetInt("app_rated"), 1);
}

TEST(FeedbackPanelDirectTest, AnAttemptCutOffWithThePanelsNodeIsNotLeftBlockingLaterOnes) {
    FeedbackWorld world(Threshold(1, true));
    auto& review = world.World().Review();
    review.SetPaused(true);
    world.SucceedScene();
    ASSERT_EQ(review.Requests(), 1);
    world.Panel().GetNode().SetActive(false);  // stops the panel's tasks
    world.Panel().GetNode().SetActive(true);
    review.SetPaused(false);
    world.World().RunFrames(3);

    world.SucceedScene();
    EXPECT_EQ(review.Requests(), 2);
    EXPECT_TRUE(world.World().Log().Contains("cut off"));
    world.World().RunFrames(4);
    EXPECT_EQ(world.World().Prefs().GetInt("app_rated"), 1);
}

}  // namespace
}  // namespace Vendra::UI
