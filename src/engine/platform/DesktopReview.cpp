#include "engine/platform/DesktopReview.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

void LogUnavailable() {
    Log::Info("[Review] " + std::string(Review::ErrorText(Review::kUnavailable)));
}

}  // namespace

void DesktopReview::RequestReview(RequestCallback onDone) {
    Post([onDone = std::move(onDone)] {
        LogUnavailable();
        if (onDone) {
            onDone(kUnavailable, "");
        }
    });
}

void DesktopReview::LaunchReview(const std::string&, LaunchCallback onDone) {
    Post([onDone = std::move(onDone)] {
        LogUnavailable();
        if (onDone) {
            onDone(kUnavailable);
        }
    });
}

}  // namespace engine
