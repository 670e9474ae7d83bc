// The analytics fan-out: nothing reaches a service before the SDK's dependency check has passed,
// a failed check silences every tool, and once on, each event of the catalogue reaches both
// services under its own name with its parameters in order and in each service's types.
#include "game/analytics/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FakeAnalytics.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/Platform.h"
#include "fixtures/ScratchFolder.h"

namespace Vendra::AnalyticsStuff {
namespace {

using engine::AnalyticsParameter;
using engine::FakeAnalytics;
using Event = FakeAnalytics::Event;

// An SDK whose check completes on a worker thread of its own, as the real one does.
class WorkerThreadSdk : public FakeAnalytics {
public:
    ~WorkerThreadSdk() override { Join(); }
    void CheckDependencies(DependencyCallback onDone) override {
        m_worker = std::thread([onDone = std::move(onDone)] { onDone(kDependenciesAvailable); });
    }
    void Join() {
        if (m_worker.joinable()) {
            m_worker.join();
        }
    }

private:
    std::thread m_worker;
};

class AnalyticsManagerTest : public ::testing::Test {
protected:
    AnalyticsManagerTest() : m_platform(MakePlatform()) { AnalyticsManager::ResetForTests(); }
    ~AnalyticsManagerTest() override { AnalyticsManager::ResetForTests(); }

    engine::Platform MakePlatform() {
        engine::Platform platform;
        platform.customAnalytics = m_custom;
        platform.sdkAnalytics = m_sdk;
        return platform;
    }

    std::shared_ptr<FakeAnalytics> m_custom = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FakeAnalytics> m_sdk = std::make_shared<FakeAnalytics>();
    engine::ScopedLogCapture m_log;
    engine::ScopedPlatform m_platform;
};

TEST_F(AnalyticsManagerTest, EventsBeforeTheCheckHasPassedAreDroppedAndNeverReplayed) {
    m_sdk->HoldDependencyCheck();
    AnalyticsManager::Initialize();
    AnalyticsManager::StartApp();
    AnalyticsManager::StartScene(3);
    EXPECT_TRUE(m_custom->Events().empty());
    EXPECT_TRUE(m_sdk->Events().empty());

    ASSERT_TRUE(m_sdk->CompleteDependencyCheck(engine::AnalyticsService::kDependenciesAvailable));
    EXPECT_TRUE(m_custom->Events().empty()) << "nothing is replayed once the check passes";

    AnalyticsManager::StartScene(4);
    const std::vector<Event> expected = {{"StartScene", {{"SceneId", int64_t{4}}}}};
    EXPECT_EQ(m_custom->Events(), expected);
    EXPECT_EQ(m_sdk->Events(), expected);
}

TEST_F(AnalyticsManagerTest, AFailedCheckLogsOnceAndSilencesEveryToolForTheRun) {
    m_sdk->SetDependencyStatus(engine::AnalyticsService::kDependenciesUnavailable);
    AnalyticsManager::Initialize();
    AnalyticsManager::StartApp();
    AnalyticsManager::FinishScene(1, true);
    AnalyticsManager::CloseApp();

    EXPECT_FALSE(AnalyticsManager::IsInitialized());
    EXPECT_TRUE(m_custom->Events().empty()) << "the custom-event service has no check of its own";
    EXPECT_TRUE(m_sdk->Events().empty());
    int errors = 0;
    for (const auto& entry : m_log.Sink().Entries()) {
        if (entry.level == engine::LogLevel::Error) {
            ++errors;
            EXPECT_EQ(entry.line, "Could not resolve all analytics SDK dependencies: Unavailable");
        }
    }
    EXPECT_EQ(errors, 1);
}

TEST_F(AnalyticsManagerTest, TheCheckMayCompleteOnAWorkerThread) {
    auto sdk = std::make_shared<WorkerThreadSdk>();
    engine::Platform platform;
    platform.sdkAnalytics = sdk;
    engine::ScopedPlatform scoped(platform);

    AnalyticsManager::Initialize();
    sdk->Join();
    EXPECT_TRUE(AnalyticsManager::IsInitialized());
    AnalyticsManager::StartApp();
    EXPECT_EQ(sdk->Events(), (std::vector<Event>{{"StartApp", {}}}));
}

TEST_F(AnalyticsManagerTest, WithoutAnSdkAnalyticsStaysOffAndNothingBreaks) {
    engine::Platform platform;
    platform.customAnalytics = m_custom;
    engine::ScopedPlatform scoped(platform);

    AnalyticsManager::Initialize();
    AnalyticsManager::StartApp();
    EXPECT_FALSE(AnalyticsManager::IsInitialized());
    EXPECT_TRUE(m_custom->Events().empty());
}

TEST_F(AnalyticsManagerTest, AMissingCustomServiceLeavesTheSdkItsEvents) {
    engine::Platform platform;
    platform.sdkAnalytics = m_sdk;
    engine::ScopedPlatform scoped(platform);

    AnalyticsManager::Initialize();
    AnalyticsManager::RateUsInStore();
    EXPECT_EQ(m_sdk->Events(), (std::vector<Event>{{"RateUsInStore", {}}}));
}

TEST_F(AnalyticsManagerTest, TheDesktopServicesWriteEachEventInTheirOwnForm) {
    engine::ScratchFolder folder;
    auto withFixedClock = [](engine::JsonLinesAnalytics::Options options) {
        options.clock = [] { return engine::LocalTime{}; };
        return options;
    };
    auto custom = std::make_shared<engine::JsonLinesAnalytics>(
        withFixedClock(engine::JsonLinesAnalytics::CustomEvents(folder.Path())));
    auto sdk = std::make_shared<engine::JsonLinesAnalytics>(
        withFixedClock(engine::JsonLinesAnalytics::SdkEvents(folder.Path())));
    engine::Platform platform;
    platform.customAnalytics = custom;
    platform.sdkAnalytics = sdk;
    engine::ScopedPlatform scoped(platform);

    AnalyticsManager::Initialize();
    sdk->CheckDependencies({});  // waits for the first check's worker, so its handler has run
    ASSERT_TRUE(AnalyticsManager::IsInitialized());
    AnalyticsManager::FinishScene(7, true);
    AnalyticsManager::TryAgain(7);

    const std::string time = R"("time":"1970-01-01T00:00:00+00:00")";
    EXPECT_EQ(engine::Files::ReadText(custom->FilePath()).value_or(""),
              "{" + time +
                  R"(,"event":"FinishScene","params":{"SceneId":7,"Success":true}})"
                  "\n" +
                  "{" + time +
                  R"(,"event":"TryAgain","params":{"SceneName":7}})"
                  "\n");
    EXPECT_EQ(engine::Files::ReadText(sdk->FilePath()).value_or(""),
              "{" + time +
                  R"(,"event":"FinishScene","params":{"SceneId":7,"Success":"True"}})"
                  "\n" +
                  "{" + time +
                  R"(,"event":"TryAgain","params":{"SceneId":7}})"
                  "\n");
}

struct CatalogueCase {
    const char* name;
    std::function<void()> raise;
    Event custom;
    Event sdk;
};

std::vector<CatalogueCase> Catalogue() {
    using AM = AnalyticsManager;
    const auto id = [](int64_t v) { return AnalyticsParameter{"SceneId", v}; };
    const auto text = [](const char* name, const char* v) {
        return AnalyticsParameter{name, std::string(v)};
    };
    const auto flag = [](const char* name, bool v) { return AnalyticsParameter{name, v}; };
    return {
        {"StartApp", [] { AM::StartApp(); }, {"StartApp", {}}, {"StartApp", {}}},
        {"CloseApp", [] { AM::CloseApp(); }, {"CloseApp", {}}, {"Close App", {}}},
        {"StartScene",
         [] { AM::StartScene(12); },
         {"StartScene", {id(12)}},
         {"StartScene", {id(12)}}},
        {"FinishSceneSuccess",
         [] { AM::FinishScene(5, true); },
         {"FinishScene", {id(5), flag("Success", true)}},
         {"FinishScene", {id(5), text("Success", "True")}}},
        {"FinishSceneFailure",
         [] { AM::FinishScene(5, false); },
         {"FinishScene", {id(5), flag("Success", false)}},
         {"FinishScene", {id(5), text("Success", "False")}}},
        {"SelectAnswerCorrect",
         [] { AM::SelectAnswer(2, true); },
         {"SelectAnswer", {id(2), flag("Correct", true)}},
         {"SelectAnswer", {id(2), text("Correct", "True")}}},
        {"SelectAnswerWrong",
         [] { AM::SelectAnswer(2, false); },
         {"SelectAnswer", {id(2), flag("Correct", false)}},
         {"SelectAnswer", {id(2), text("Correct", "False")}}},
        {"SelectAnswerCorrectEvent",
         [] { AM::SelectAnswerCorrect(9); },
         {"SelectCorrectAnswer", {id(9)}},
         {"SelectCorrectAnswer", {id(9)}}},
        {"SelectAnswerIncorrectEvent",
         [] { AM::SelectAnswerIncorrect(9); },
         {"SelectIncorrectAnswer", {id(9)}},
         {"SelectIncorrectAnswer", {id(9)}}},
        {"SkipFeedback", [] { AM::SkipFeedback(); }, {"SkipFeedback", {}}, {"SkipFeedback", {}}},
        {"SelectFeedbackLikes",
         [] { AM::SelectFeedbackAnswer(true); },
         {"SelectFeedbackAnswer", {flag("Value", true)}},
         {"SelectFeedbackAnswer", {text("Value", "True")}}},
        {"SelectFeedbackDislikes",
         [] { AM::SelectFeedbackAnswer(false); },
         {"SelectFeedbackAnswer", {flag("Value", false)}},
         {"SelectFeedbackAnswer", {text("Value", "False")}}},
        {"RateUsInStore",
         [] { AM::RateUsInStore(); },
         {"RateUsInStore", {}},
         {"RateUsInStore", {}}},
        {"EmailHasBeenSent",
         [] { AM::EmailHasBeenSent(); },
         {"EmailHasBeenSent", {}},
         {"Email has been sent", {}}},
        {"TryAgain",
         [] { AM::TryAgain(7); },
         {"TryAgain", {{"SceneName", int64_t{7}}}},
         {"TryAgain", {id(7)}}},
        {"AddToFavorite",
         [] { AM::AddToFavorite(-3); },
         {"AddToFavorite", {id(-3)}},
         {"AddToFavorite", {id(-3)}}},
    };
}

class AnalyticsCatalogueTest : public AnalyticsManagerTest,
                               public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(AnalyticsCatalogueTest, ReachesBothServicesInTheirOwnForms) {
    AnalyticsManager::Initialize();
    GetParam().raise();
    EXPECT_EQ(m_custom->Events(), std::vector<Event>{GetParam().custom});
    EXPECT_EQ(m_sdk->Events(), std::vector<Event>{GetParam().sdk});
}

INSTANTIATE_TEST_SUITE_P(EveryEvent, AnalyticsCatalogueTest, ::testing::ValuesIn(Catalogue()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vendra::AnalyticsStuff
