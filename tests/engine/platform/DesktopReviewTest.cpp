#include "engine/platform/DesktopReview.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(DesktopReviewTest, ARequestFailsAsUnavailableOnTheNextUpdateNotInsideTheCall) {
    ScopedLogCapture capture;
    DesktopReview review;
    std::optional<int> requestError;
    std::string token = "untouched";
    review.RequestReview([&](int errorCode, const std::string& received) {
        requestError = errorCode;
        token = received;
    });
    EXPECT_EQ(requestError, std::nullopt);
    review.Update();
    EXPECT_EQ(requestError, Review::kUnavailable);
    EXPECT_EQ(token, "");
    EXPECT_TRUE(capture.Contains("in-app review is not available on this platform"));
    EXPECT_EQ(Review::ErrorText(*requestError), "in-app review is not available on this platform");

    std::optional<int> launchError;
    review.LaunchReview("any", [&](int errorCode) { launchError = errorCode; });
    EXPECT_EQ(launchError, std::nullopt);
    review.Update();
    EXPECT_EQ(launchError, Review::kUnavailable);
}

}  // namespace
}  // namespace engine
