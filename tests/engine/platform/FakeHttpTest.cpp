#include "engine/platform/FakeHttp.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

HttpResult Ok(std::string body) {
    HttpResult result;
    result.status = 200;
    result.body = std::move(body);
    return result;
}

TEST(FakeHttpTest, TheLongestMatchingPrefixAnswersOnTheNextUpdate) {
    FakeHttp http;
    http.Answer("https://sheets.example/", Ok("any sheet"));
    http.Answer("https://sheets.example/v4/ID/", Ok("the table"));
    http.Answer("https://sheets.example/v4/", Ok("any v4"));
    struct Case {
        const char* url;
        const char* body;
    };
    const Case cases[] = {
        {"https://sheets.example/v4/ID/values/A1?key=K", "the table"},
        {"https://sheets.example/v4/OTHER", "any v4"},
        {"https://sheets.example/", "any sheet"},
    };
    std::vector<HttpRequestHandle> requests;
    for (const Case& c : cases) {
        requests.push_back(http.Get(c.url));
        EXPECT_FALSE(requests.back()->IsDone());
    }
    http.Update();
    for (size_t i = 0; i < requests.size(); ++i) {
        ASSERT_TRUE(requests[i]->IsDone());
        EXPECT_EQ(requests[i]->Result().body, cases[i].body) << cases[i].url;
    }
    EXPECT_EQ(http.Requests().front(), cases[0].url);
}

TEST(FakeHttpTest, AnUnscriptedUrlIsANetworkErrorThatHidesTheQuery) {
    FakeHttp http;
    HttpRequestHandle request = http.Get("https://nowhere.example/x?key=SECRET");
    http.Update();
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Result().networkError);
    EXPECT_EQ(request->Result().error, "no scripted answer for https://nowhere.example/x");
}

TEST(FakeHttpTest, PausingKeepsRequestsInFlight) {
    FakeHttp http;
    http.Answer("", Ok("late"));
    http.SetPaused(true);
    HttpRequestHandle request = http.Get("https://x.example/");
    http.Update();
    EXPECT_FALSE(request->IsDone());
    http.SetPaused(false);
    http.Update();
    EXPECT_EQ(request->Result().body, "late");
}

}  // namespace
}  // namespace engine
