#pragma once
// Review: the store's in-app review, as the feedback flow uses it - first request a review flow
// (an error code, or no error and a token), then launch it with that token (an error code).
//
// Both operations complete asynchronously: their callbacks never run inside RequestReview or
// LaunchReview, only in a later Update, which the app calls once per frame on the main thread. A
// callback may start the next operation; that one completes in a later Update again.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Review {
public:
    static constexpr int kNoError = 0;
    static constexpr int kUnavailable = 1;   // this platform has no in-app review
    static constexpr int kInvalidToken = 2;  // launched without a token from a request

    using RequestCallback = std::function<void(int errorCode, const std::string& token)>;
    using LaunchCallback = std::function<void(int errorCode)>;

    virtual ~Review() = default;
    virtual void RequestReview(RequestCallback onDone) = 0;
    virtual void LaunchReview(const std::string& token, LaunchCallback onDone) = 0;

    // Runs the completions that are due: those posted before this Update began.
    void Update() {
        std::vector<std::function<void()>> due;
        due.swap(m_completions);
        for (auto& completion : due) {
            completion();
        }
    }

    static std::string_view ErrorText(int errorCode) {
        switch (errorCode) {
            case kNoError:
                return "";
            case kUnavailable:
                return "in-app review is not available on this platform";
            case kInvalidToken:
                return "the review flow was launched without a valid token";
            default:
                return "the review service reported an error";
        }
    }

protected:
    // Queues a completion for the next Update.
    void Post(std::function<void()> completion) { m_completions.push_back(std::move(completion)); }

private:
    std::vector<std::function<void()>> m_completions;
};

}  // namespace engine
