#include "engine/platform/FakeReview.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FakeReviewTest, ScriptedOutcomesArriveInOrderThenTheDefaultSuccess) {
    FakeReview review;
    review.ScriptRequest({Review::kUnavailable, "ignored on error"});
    review.ScriptRequest({Review::kNoError, "token-2"});
    std::vector<std::pair<int, std::string>> received;
    for (int i = 0; i < 3; ++i) {
        review.RequestReview([&](int errorCode, const std::string& token) {
            received.emplace_back(errorCode, token);
        });
    }
    review.Update();
    const std::vector<std::pair<int, std::string>> expected = {
        {Review::kUnavailable, ""},
        {Review::kNoError, "token-2"},
        {Review::kNoError, "fake-review-token"}};
    EXPECT_EQ(received, expected);
    EXPECT_EQ(review.Requests(), 3);
}

// The feedback flow launches from inside the request's completion; the launch must still wait for
// a later poll, or a task waiting on it would see it finish before it starts waiting.
TEST(FakeReviewTest, AnOperationStartedInsideACompletionCompletesOnALaterUpdate) {
    FakeReview review;
    review.ScriptLaunch(Review::kNoError);
    std::vector<std::string> steps;
    review.RequestReview([&](int, const std::string& token) {
        steps.push_back("requested");
        review.LaunchReview(token, [&](int errorCode) {
            steps.push_back("launched " + std::to_string(errorCode));
        });
    });
    review.Update();
    EXPECT_EQ(steps, std::vector<std::string>{"requested"});
    review.Update();
    EXPECT_EQ(steps, (std::vector<std::string>{"requested", "launched 0"}));
    EXPECT_EQ(review.LaunchedTokens(), std::vector<std::string>{"fake-review-token"});
}

TEST(FakeReviewTest, WhilePausedARequestStaysInFlight) {
    FakeReview review;
    review.SetPaused(true);
    bool done = false;
    review.RequestReview([&](int, const std::string&) { done = true; });
    review.Update();
    review.Update();
    EXPECT_FALSE(done);
    review.SetPaused(false);
    EXPECT_FALSE(done) << "released completions wait for the next Update";
    review.Update();
    EXPECT_TRUE(done);
}

TEST(FakeReviewTest, LaunchingWithoutATokenFails) {
    FakeReview review;
    int error = -1;
    review.LaunchReview("", [&](int errorCode) { error = errorCode; });
    review.Update();
    EXPECT_EQ(error, Review::kInvalidToken);
}

}  // namespace
}  // namespace engine
