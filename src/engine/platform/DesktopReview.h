#pragma once
// DesktopReview: the desktop has no store review dialog. Every request completes (on the next
// Update) with Review::kUnavailable and logs "[Review] in-app review is not available on this
// platform"; a launch completes with kUnavailable too. The feedback flow then simply tries again
// after a later scene.
#include "engine/platform/Review.h"

namespace engine {

class DesktopReview : public Review {
public:
    void RequestReview(RequestCallback onDone) override;
    void LaunchReview(const std::string& token, LaunchCallback onDone) override;
};

}  // namespace engine
