#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The app's capture lives as long as the game runs: what it keeps is bounded by its budget and
// the newest lines are the ones kept.
TEST(CaptureLogSinkTest, KeepsTheNewestLinesWithinItsBudget) {
    CaptureLogSink sink(100);
    for (int i = 0; i < 50; ++i) {
        sink.Write(LogLevel::Info, "line " + std::to_string(i) + " ....");  // 11-12 bytes
    }
    EXPECT_LE(sink.ByteCount(), 100u);
    EXPECT_GT(sink.ByteCount(), 80u) << "only as many lines go as must";
    const std::vector<std::string> lines = sink.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "line 49 ....");
    EXPECT_TRUE(sink.Contains("line 48"));
    EXPECT_FALSE(sink.Contains("line 1 "));

    // A line longer than the whole budget still stays, alone, until the next one arrives.
    const std::string document(500, 'x');
    sink.Write(LogLevel::Error, document);
    ASSERT_EQ(sink.Lines().size(), 1u);
    EXPECT_EQ(sink.Entries().front().level, LogLevel::Error);
    EXPECT_EQ(sink.ByteCount(), 500u);
    sink.Write(LogLevel::Info, "after");
    EXPECT_EQ(sink.Lines(), std::vector<std::string>{"after"});
    EXPECT_EQ(sink.ByteCount(), 5u);

    sink.Clear();
    EXPECT_EQ(sink.ByteCount(), 0u);
    EXPECT_TRUE(sink.Lines().empty());
}

TEST(CaptureLogSinkTest, ATestsCaptureKeepsEveryLine) {
    ScopedLogCapture capture;
    const std::string big(CaptureLogSink::kDefaultBudget / 4 + 1, 'y');
    Log::Info("first");
    for (int i = 0; i < 4; ++i) {
        Log::Info(big);
    }
    EXPECT_TRUE(capture.Contains("first"));
    EXPECT_EQ(capture.Lines().size(), 5u);

    // The default budget (the app's) lets the first line go.
    auto sink = std::make_shared<CaptureLogSink>();
    Log::AddSink(sink);
    Log::Info("first");
    for (int i = 0; i < 4; ++i) {
        Log::Info(big);
    }
    Log::RemoveSink(sink);
    EXPECT_FALSE(sink->Contains("first"));
    EXPECT_LE(sink->ByteCount(), CaptureLogSink::kDefaultBudget);
}

}  // namespace
}  // namespace engine
