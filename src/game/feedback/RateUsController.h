#pragma once
// RateUsController: asks the platform's in-app review service for the store's rating dialog. A
// plain object owned by the feedback panel, which also runs its two stepwise tasks.
//
//   ShowRateUsDialog  nothing when a review was completed once ("app_rated" is 1), while a request
//                     is under way, while a token waits, or without a task runner; otherwise
//                     IsShown, and GetReviewObjectOnAndroid starts
//   GetReviewObject   request a review flow and wait for it; an error ends the attempt (IsShown
//                     false, nothing stored); a token goes on to ShowReviewOnAndroid
//   ShowReview        launch with the token and wait; the token is dropped and IsShown cleared;
//                     "app_rated" := 1 only when the launch reported no error
// Every failed attempt can be tried again on the next call. The service's completions arrive on a
// later frame (Review::Update), never inside the call that asked.
//
// Mend: the tasks stop when the panel's node is deactivated. The state of an attempt whose task no
// longer runs is cleared (with a warning line) by DropCutOffAttempt, which the panel and
// ShowRateUsDialog run first, instead of refusing every later request for the rest of the run.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

namespace engine {
class Component;
class Prefs;
class Review;
}  // namespace engine

class RateUsController {
public:
    static constexpr const char* kAppRatedKey = "app_rated";

    // `persistentManager` runs the stepwise tasks; the review client and the preferences are the
    // platform's of its world.
    explicit RateUsController(engine::Component* persistentManager);

    bool WasShownAlready() const;
    void ShowRateUsDialog();
    // Clears the state of an attempt whose task no longer runs (see Mend above).
    void DropCutOffAttempt();

    engine::Task<> GetReviewObjectOnAndroid();
    engine::Task<> ShowReviewOnAndroid();

    bool IsShown = false;
    bool RequestInProgress() const { return m_RequestInProgress; }
    bool HoldsToken() const { return m_ReviewInfo.has_value(); }

private:
    struct Completion {
        bool done = false;
        int errorCode = 0;
        std::string token;
    };

    bool TaskRuns() const;
    engine::Prefs* Prefs() const;  // null without a store (or a manager)

    std::shared_ptr<engine::Review> m_ReviewManager;
    std::optional<std::string> m_ReviewInfo;
    bool m_RequestInProgress = false;
    engine::Ref<engine::Component> m_PersistentManager;
    engine::TaskHandle m_task;
};
