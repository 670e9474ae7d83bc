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
    AnalyticsManagerTest() { AnalyticsManager::ResetForTests(); }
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
    engine::Platform m_platform = MakePlatform();
};

TEST_F(AnalyticsManagerTest, EventsBeforeTheCheckHasPassedAreDroppedAndNeverReplayed) {
    m_sdk->HoldDependencyCheck();
    AnalyticsManager::Initialize(m_platform);
    AnalyticsManager::StartApp(m_platform);
    AnalyticsManager::StartScene(m_platform, 3);
    EXPECT_TRUE(m_custom->Events().empty());
    EXPECT_TRUE(m_sdk->Events().empty());

    ASSERT_TRUE(m_sdk->CompleteDependencyCheck(engine::AnalyticsService::kDependenciesAvailable));
    EXPECT_TRUE(m_custom->Events().empty()) << "nothing is replayed once the check passes";

    AnalyticsManager::StartScene(m_platform, 4);
    const std::vector<Event> expected = {{"StartScene", {{"SceneId", int64_t{4}}}}};
    EXPECT_EQ(m_custom->Events(), expected);
    EXPECT_EQ(m_sdk->Events(), expected);
}

TEST_F(AnalyticsManagerTest, AFailedCheckLogsOnceAndSilencesEveryToolForTheRun) {
    m_sdk->SetDependencyStatus(engine::AnalyticsService::kDependenciesUnavailable);
    AnalyticsManager::Initialize(m_platform);
    AnalyticsManager::StartApp(m_platform);
    AnalyticsManager::FinishScene(m_platform, 1, true);
    AnalyticsManager::CloseApp(m_platform);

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

    AnalyticsManager::Initialize(platform);
    sdk->Join();
    EXPECT_TRUE(AnalyticsManager::IsInitialized());
    AnalyticsManager::StartApp(platform);
    EXPECT_EQ(sdk->Events(), (std::vector<Event>{{"StartApp", {}}}));
}

TEST_F(AnalyticsManagerTest, WithoutAnSdkAnalyticsStaysOffAndNothingBreaks) {
    engine::Platform platform;
    platform.customAnalytics = m_custom;

    AnalyticsManager::Initialize(platform);
    AnalyticsManager::StartApp(platform);
    EXPECT_FALSE(AnalyticsManager::IsInitialized());
    EXPECT_TRUE(m_custom->Events().empty());
}

TEST_F(AnalyticsManagerTest, AMissingCustomServiceLeavesTheSdkItsEvents) {
    engine::Platform platform;
    platform.sdkAnalytics = m_sdk;

    AnalyticsManager::Initialize(platform);
    AnalyticsManager::RateUsInStore(platform);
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

    AnalyticsManager::Initialize(platform);
    sdk->CheckDependencies({});  // waits for the first check's worker, so its handler has run
    ASSERT_TRUE(AnalyticsManager::IsInitialized());
    AnalyticsManager::FinishScene(platform, 7, true);
    AnalyticsManager::TryAgain(platform, 7);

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
    std::function<void(const engine::Platform&)> raise;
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
        {"StartApp",
         [](const engine::Platform& p) { AM::StartApp(p); },
         {"StartApp", {}},
         {"StartApp", {}}},
        {"CloseApp",
         [](const engine::Platform& p) { AM::CloseApp(p); },
         {"CloseApp", {}},
         {"Close App", {}}},
        {"StartScene",
         [](const engine::Platform& p) { AM::StartScene(p, 12); },
         {"StartScene", {id(12)}},
         {"StartScene", {id(12)}}},
        {"FinishSceneSuccess",
         [](const engine::Platform& p) { AM::FinishScene(p, 5, true); },
         {"FinishScene", {id(5), flag("Success", true)}},
         {"FinishScene", {id(5), text("Success", "True")}}},
        {"FinishSceneFailure",
         [](const engine::Platform& p) { AM::FinishScene(p, 5, false); },
         {"FinishScene", {id(5), flag("Success", false)}},
         {"FinishScene", {id(5), text("Success", "False")}}},
        {"SelectAnswerCorrect",
         [](const engine::Platform& p) { AM::SelectAnswer(p, 2, true); },
         {"SelectAnswer", {id(2), flag("Correct", true)}},
         {"SelectAnswer", {id(2), text("Correct", "True")}}},
        {"SelectAnswerWrong",
         [](const engine::Platform& p) { AM::SelectAnswer(p, 2, false); },
         {"SelectAnswer", {id(2), flag("Correct", false)}},
         {"SelectAnswer", {id(2), text("Correct", "False")}}},
        {"SelectAnswerCorrectEvent",
         [](const engine::Platform& p) { AM::SelectAnswerCorrect(p, 9); },
         {"SelectCorrectAnswer", {id(9)}},
         {"SelectCorrectAnswer", {id(9)}}},
        {"SelectAnswerIncorrectEvent",
         [](const engine::Platform& p) { AM::SelectAnswerIncorrect(p, 9); },
         {"SelectIncorrectAnswer", {id(9)}},
         {"SelectIncorrectAnswer", {id(9)}}},
        {"SkipFeedback",
         [](const engine::Platform& p) { AM::SkipFeedback(p); },
         {"SkipFeedback", {}},
         {"SkipFeedback", {}}},
        {"SelectFeedbackLikes",
         [](const engine::Platform& p) { AM::SelectFeedbackAnswer(p, true); },
         {"SelectFeedbackAnswer", {flag("Value", true)}},
         {"SelectFeedbackAnswer", {text("Value", "True")}}},
        {"SelectFeedbackDislikes",
         [](const engine::Platform& p) { AM::SelectFeedbackAnswer(p, false); },
         {"SelectFeedbackAnswer", {flag("Value", false)}},
         {"SelectFeedbackAnswer", {text("Value", "False")}}},
        {"RateUsInStore",
         [](const engine::Platform& p) { AM::RateUsInStore(p); },
         {"RateUsInStore", {}},
         {"RateUsInStore", {}}},
        {"EmailHasBeenSent",
         [](const engine::Platform& p) { AM::EmailHasBeenSent(p); },
         {"EmailHasBeenSent", {}},
         {"Email has been sent", {}}},
        {"TryAgain",
         [](const engine::Platform& p) { AM::TryAgain(p, 7); },
         {"TryAgain", {{"SceneName", int64_t{7}}}},
         {"TryAgain", {id(7)}}},
        {"AddToFavorite",
         [](const engine::Platform& p) { AM::AddToFavorite(p, -3); },
         {"AddToFavorite", {id(-3)}},
         {"AddToFavorite", {id(-3)}}},
    };
}

class AnalyticsCatalogueTest : public AnalyticsManagerTest,
                               public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(AnalyticsCatalogueTest, ReachesBothServicesInTheirOwnForms) {
    AnalyticsManager::Initialize(m_platform);
    GetParam().raise(m_platform);
    EXPECT_EQ(m_custom->Events(), std::vector<Event>{GetParam().custom});
    EXPECT_EQ(m_sdk->Events(), std::vector<Event>{GetParam().sdk});
}

INSTANTIATE_TEST_SUITE_P(EveryEvent, AnalyticsCatalogueTest, ::testing::ValuesIn(Catalogue()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vendra::AnalyticsStuff
