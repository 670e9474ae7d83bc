#include "game/feedback/RateUsController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Review.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/tasks/TaskWaits.h"

RateUsController::RateUsController(engine::Component* persistentManager)
    : m_ReviewManager(persistentManager ? persistentManager->GetServices().platform.review
                                        : nullptr) {
    if (persistentManager) {
        m_PersistentManager = persistentManager;
    }
}

engine::Prefs* RateUsController::Prefs() const {
    return m_PersistentManager ? m_PersistentManager->GetServices().platform.prefs.get() : nullptr;
}

bool RateUsController::WasShownAlready() const {
    engine::Prefs* prefs = Prefs();
    return prefs && prefs->GetInt(kAppRatedKey, 0) == 1;
}

bool RateUsController::TaskRuns() const {
    engine::World* world = m_PersistentManager ? m_PersistentManager->GetWorld() : nullptr;
    return world && world->Tasks().IsRunning(m_task);
}

void RateUsController::DropCutOffAttempt() {
    if ((m_RequestInProgress || m_ReviewInfo || IsShown) && !TaskRuns()) {
        engine::Log::Warning("RateUsController: the last review attempt was cut off; trying again");
        m_RequestInProgress = false;
        m_ReviewInfo.reset();
        IsShown = false;
    }
}

void RateUsController::ShowRateUsDialog() {
    DropCutOffAttempt();
    if (WasShownAlready() || m_ReviewInfo || m_RequestInProgress || !m_PersistentManager) {
        return;
    }
    if (!m_ReviewManager) {
        engine::Log::Warning("RateUsController: no in-app review service");
        return;
    }
    m_RequestInProgress = true;
    IsShown = true;
    m_task = m_PersistentManager->StartCoroutine(GetReviewObjectOnAndroid());
}

engine::Task<> RateUsController::GetReviewObjectOnAndroid() {
    auto completion = std::make_shared<Completion>();
    Completion* result = completion.get();
    m_ReviewManager->RequestReview([completion](int errorCode, const std::string& token) {
        completion->done = true;
        completion->errorCode = errorCode;
        completion->token = token;
    });
    auto requestDone = [result] { return result->done; };
    co_await engine::WaitUntil{requestDone};
    m_RequestInProgress = false;
    if (result->errorCode != engine::Review::kNoError) {
        engine::Log::Warning("RateUsController: review request failed: " +
                             std::string(engine::Review::ErrorText(result->errorCode)));
        IsShown = false;
        co_return;
    }
    m_ReviewInfo = result->token;
    co_await ShowReviewOnAndroid();
}

engine::Task<> RateUsController::ShowReviewOnAndroid() {
    auto completion = std::make_shared<Completion>();
    Completion* result = completion.get();
    m_ReviewManager->LaunchReview(m_ReviewInfo.value_or(""), [completion](int errorCode) {
        completion->done = true;
        completion->errorCode = errorCode;
    });
    auto launchDone = [result] { return result->done; };
    co_await engine::WaitUntil{launchDone};
    m_ReviewInfo.reset();
    IsShown = false;
    if (result->errorCode != engine::Review::kNoError) {
        engine::Log::Warning("RateUsController: review launch failed: " +
                             std::string(engine::Review::ErrorText(result->errorCode)));
        co_return;
    }
    if (engine::Prefs* prefs = Prefs()) {
        prefs->SetInt(kAppRatedKey, 1);
    }
}
