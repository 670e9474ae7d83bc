#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(LogTest, ARegisteredSecretNeverReachesASink) {
    const std::string secret = "s3cr3t-for-the-log-test";
    Log::AddSecret(secret);
    Log::AddSecret("short");  // too short to redact without mangling words
    ScopedLogCapture log;
    Log::Error("GET https://x.example/?key=" + secret + "&again=" + secret);
    Log::Info("a short word stays");
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "GET https://x.example/?key=[secret]&again=[secret]");
    EXPECT_EQ(lines[1], "a short word stays");
}

}  // namespace
}  // namespace engine
