#include "engine/platform/JsonLinesAnalytics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "fixtures/ScratchFolder.h"

namespace engine {
namespace {

const LocalTime kEvening{2026, 12, 22, 19, 13, 59, 480, 60};

std::vector<std::string> LinesOf(const std::string& path) {
    std::vector<std::string> lines;
    const std::string text = Files::ReadText(path).value_or("");
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        EXPECT_NE(end, std::string::npos) << "every line ends with a newline";
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

std::unique_ptr<JsonLinesAnalytics> Service(JsonLinesAnalytics::Options options) {
    options.clock = [] { return kEvening; };
    return std::make_unique<JsonLinesAnalytics>(std::move(options));
}

TEST(JsonLinesAnalyticsTest, EachServiceWritesExactlyOneLinePerEventInItsOwnForm) {
    struct Case {
        std::string event;
        std::vector<AnalyticsParameter> parameters;
        std::string customParams;  // the line's tail after "event":"<name>"
        std::string sdkParams;
    };
    const Case cases[] = {
        {"StartApp", {}, "", ""},
        {"FinishScene",
         {{"SceneId", 7}, {"Success", true}},
         R"(,"params":{"SceneId":7,"Success":true})",
         R"(,"params":{"SceneId":7,"Success":"True"})"},
        {"SelectAnswer",
         {{"SceneId", 3}, {"Correct", false}},
         R"(,"params":{"SceneId":3,"Correct":false})",
         R"(,"params":{"SceneId":3,"Correct":"False"})"},
        {"Ordered",
         {{"Zeta", 1}, {"Alpha", 2}, {"Mid", 3}},
         R"(,"params":{"Zeta":1,"Alpha":2,"Mid":3})",
         R"(,"params":{"Zeta":1,"Alpha":2,"Mid":3})"},
        {"Texts",
         {{"Name", "Kin \"Quest\"\n"}, {"Big", int64_t{9007199254740993}}},
         R"(,"params":{"Name":"Kin \"Quest\"\n","Big":9007199254740993})",
         R"(,"params":{"Name":"Kin \"Quest\"\n","Big":9007199254740993})"},
        {"Email has been sent", {}, "", ""},
    };
    ScratchFolder data;
    auto custom = Service(JsonLinesAnalytics::CustomEvents(data.Path()));
    auto sdk = Service(JsonLinesAnalytics::SdkEvents(data.Path()));
    for (const Case& c : cases) {
        custom->LogEvent(c.event, c.parameters);
        sdk->LogEvent(c.event, c.parameters);
    }
    const std::vector<std::string> customLines = LinesOf(data / "analytics/custom_events.jsonl");
    const std::vector<std::string> sdkLines = LinesOf(data / "analytics/sdk_events.jsonl");
    ASSERT_EQ(customLines.size(), std::size(cases));
    ASSERT_EQ(sdkLines.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string head =
            R"({"time":"2026-12-22T19:13:59+01:00","event":")" + cases[i].event + "\"";
        EXPECT_EQ(customLines[i], head + cases[i].customParams + "}");
        EXPECT_EQ(sdkLines[i], head + cases[i].sdkParams + "}");
    }
}

TEST(JsonLinesAnalyticsTest, TimesCarryTheirOffsetFromUtc) {
    struct Case {
        int offsetMinutes;
        const char* text;
    };
    const Case cases[] = {{60, "2026-12-22T19:13:59+01:00"},
                          {0, "2026-12-22T19:13:59+00:00"},
                          {-210, "2026-12-22T19:13:59-03:30"},
                          {345, "2026-12-22T19:13:59+05:45"}};
    for (const Case& c : cases) {
        LocalTime time = kEvening;
        time.utcOffsetMinutes = c.offsetMinutes;
        EXPECT_EQ(JsonLinesAnalytics::FormatTime(time), c.text);
    }
}

TEST(JsonLinesAnalyticsTest, LiteralParametersKeepTheirKind) {
    // A string literal must not turn into a flag, nor an int into anything but a number.
    const AnalyticsParameter text{"Name", "text"};
    const AnalyticsParameter number{"SceneId", 7};
    const AnalyticsParameter flag{"Success", true};
    EXPECT_TRUE(std::holds_alternative<std::string>(text.value));
    EXPECT_TRUE(std::holds_alternative<int64_t>(number.value));
    EXPECT_TRUE(std::holds_alternative<bool>(flag.value));
}

TEST(JsonLinesAnalyticsTest, TheFolderIsCreatedOnFirstUseOnly) {
    ScratchFolder data;
    auto custom = Service(JsonLinesAnalytics::CustomEvents(data.Path()));
    EXPECT_FALSE(std::filesystem::exists(data / "analytics"));
    custom->LogEvent("StartApp", {});
    EXPECT_EQ(LinesOf(custom->FilePath()).size(), 1u);
}

TEST(JsonLinesAnalyticsTest, AFailingWriteLogsOnceAndNeverThrows) {
    ScratchFolder data;
    ASSERT_TRUE(Files::WriteTextAtomic(data / "analytics", "a file where the folder should be"));
    ScopedLogCapture capture;
    auto custom = Service(JsonLinesAnalytics::CustomEvents(data.Path()));
    for (int i = 0; i < 3; ++i) {
        custom->LogEvent("StartScene", {{"SceneId", i}});
    }
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].find("cannot write " + custom->FilePath()), std::string::npos);
}

TEST(JsonLinesAnalyticsTest, TheDependencyCheckAnswersOnItsOwnThread) {
    struct Case {
        bool folderBlocked;
        int status;
    };
    for (const Case c : {Case{false, AnalyticsService::kDependenciesAvailable},
                         Case{true, AnalyticsService::kDependenciesUnavailable}}) {
        ScratchFolder data;
        if (c.folderBlocked) {
            ASSERT_TRUE(Files::WriteTextAtomic(data / "analytics", "not a folder"));
        }
        std::promise<std::pair<std::thread::id, int>> answered;
        auto sdk = Service(JsonLinesAnalytics::SdkEvents(data.Path()));
        sdk->CheckDependencies([&](int status) {
            answered.set_value({std::this_thread::get_id(), status});
        });
        const auto [thread, status] = answered.get_future().get();
        EXPECT_NE(thread, std::this_thread::get_id());
        EXPECT_EQ(status, c.status);
    }
}

TEST(JsonLinesAnalyticsTest, DestroyingTheServiceWaitsForTheCheck) {
    ScratchFolder data;
    std::atomic<bool> answered = false;
    {
        auto sdk = Service(JsonLinesAnalytics::SdkEvents(data.Path()));
        sdk->CheckDependencies([&](int) { answered = true; });
    }
    EXPECT_TRUE(answered);
}

}  // namespace
}  // namespace engine
