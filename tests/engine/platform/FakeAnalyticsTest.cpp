#include "engine/platform/FakeAnalytics.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FakeAnalyticsTest, AHeldDependencyCheckAnswersOnlyWhenTheTestCompletesIt) {
    FakeAnalytics analytics;
    std::vector<int> statuses;
    analytics.CheckDependencies([&](int status) { statuses.push_back(status); });
    EXPECT_EQ(statuses, std::vector<int>{AnalyticsService::kDependenciesAvailable})
        << "by default the check answers at once";

    analytics.HoldDependencyCheck();
    analytics.CheckDependencies([&](int status) { statuses.push_back(status); });
    EXPECT_EQ(statuses.size(), 1u);
    EXPECT_TRUE(analytics.CompleteDependencyCheck(AnalyticsService::kDependenciesUnavailable));
    EXPECT_EQ(statuses.back(), AnalyticsService::kDependenciesUnavailable);
    EXPECT_FALSE(analytics.CompleteDependencyCheck(0)) << "each held check answers once";
    EXPECT_EQ(analytics.DependencyChecks(), 2);
}

TEST(FakeAnalyticsTest, RecordsEventsWithTheirParametersInOrder) {
    FakeAnalytics analytics;
    analytics.LogEvent("StartApp", {});
    analytics.LogEvent("TryAgain", {{"SceneName", 7}});
    const std::vector<FakeAnalytics::Event> expected = {{"StartApp", {}},
                                                        {"TryAgain", {{"SceneName", 7}}}};
    EXPECT_EQ(analytics.Events(), expected);
}

}  // namespace
}  // namespace engine
