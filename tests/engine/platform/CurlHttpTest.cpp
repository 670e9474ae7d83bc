#include "engine/platform/CurlHttp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "LocalHttpServer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Polls like the frame loop does until the request ends; libcurl's own timeouts bound the wait.
HttpResult RunToEnd(CurlHttp& http, const HttpRequestHandle& request) {
    while (!request->IsDone()) {
        http.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return request->Result();
}

TEST(CurlHttpTest, AnAnswerOfAnyStatusIsNotANetworkError) {
    struct Case {
        int status;
        std::string body;
    };
    const Case cases[] = {{200, "{\"values\":[]}"}, {404, "not here"}, {500, ""}};
    LocalHttpServer server;
    CurlHttp http;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const std::string path = "/status" + std::to_string(c.status);
        server.Respond(path, c.status, c.body);
        HttpRequestHandle request = http.Get(server.Url(path));
        EXPECT_FALSE(request->IsDone()) << "a request never completes inside Get";
        const HttpResult result = RunToEnd(http, request);
        EXPECT_FALSE(result.networkError);
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.body, c.body);
    }
}

TEST(CurlHttpTest, TransfersThatGetNoUsableAnswerAreNetworkErrors) {
    struct Case {
        const char* name;
        std::function<std::string(LocalHttpServer&)> setUp;  // returns the URL to get
        std::function<void(CurlHttp::Options&)> configure;
        std::string errorFragment;
    };
    const auto none = [](CurlHttp::Options&) {};
    const auto smallCap = [](CurlHttp::Options& options) { options.maxBodyBytes = 1024; };
    const Case cases[] = {
        {"connection refused",
         [](LocalHttpServer&) {
             return "http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/";
         },
         none, "connect"},
        {"stall ended by the total timeout",
         [](LocalHttpServer& server) {
             server.Stall("/stall");
             return server.Url("/stall");
         },
         [](CurlHttp::Options& options) { options.totalTimeoutMs = 300; }, "timed out"},
        {"stall ended by the low-speed limit",
         [](LocalHttpServer& server) {
             server.Stall("/slow");
             return server.Url("/slow");
         },
         [](CurlHttp::Options& options) { options.lowSpeedSeconds = 1; }, "too slow"},
        {"body over the cap, announced by Content-Length",
         [](LocalHttpServer& server) {
             server.Huge("/announced", 1025, true);
             return server.Url("/announced");
         },
         smallCap, "response body exceeds 1024 bytes"},
        {"body over the cap, not announced",
         [](LocalHttpServer& server) {
             server.Huge("/unannounced", 1025, false);
             return server.Url("/unannounced");
         },
         smallCap, "response body exceeds 1024 bytes"},
        {"body over the default 8 MiB cap",
         [](LocalHttpServer& server) {
             server.Huge("/big", 8 * 1024 * 1024 + 1, false);
             return server.Url("/big");
         },
         none, "response body exceeds 8 MiB"},
        {"redirect loop",
         [](LocalHttpServer& server) {
             server.RedirectLoop("/loop");
             return server.Url("/loop");
         },
         none, "redirects"},
        {"redirect to a local file",
         [](LocalHttpServer& server) {
             server.Redirect("/to-file", "file:///etc/hostname");
             return server.Url("/to-file");
         },
         none, "\"file\" not supported"},
        {"connection closed without an answer",
         [](LocalHttpServer& server) {
             server.Close("/close");
             return server.Url("/close");
         },
         none, "reply"},
        {"not an HTTP URL", [](LocalHttpServer&) { return std::string("ftp://127.0.0.1/x"); }, none,
         "\"ftp\" not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLogCapture quiet;
        LocalHttpServer server;
        const std::string url = c.setUp(server);
        CurlHttp::Options options;
        c.configure(options);
        CurlHttp http(options);
        const HttpResult result = RunToEnd(http, http.Get(url));
        EXPECT_TRUE(result.networkError);
        EXPECT_EQ(result.status, 0);
        EXPECT_FALSE(result.error.empty());
        EXPECT_NE(result.error.find(c.errorFragment), std::string::npos) << result.error;
    }
}

TEST(CurlHttpTest, TheBodyCapAllowsABodyOfExactlyTheCap) {
    LocalHttpServer server;
    server.Huge("/exact", 1024, false);
    CurlHttp::Options options;
    options.maxBodyBytes = 1024;
    CurlHttp http(options);
    const HttpResult result = RunToEnd(http, http.Get(server.Url("/exact")));
    EXPECT_FALSE(result.networkError) << result.error;
    EXPECT_EQ(result.body.size(), 1024u);
}

TEST(CurlHttpTest, ARedirectLoopIsFollowedThreeTimesAndNoMore) {
    LocalHttpServer server;
    server.RedirectLoop("/loop");
    ScopedLogCapture quiet;
    CurlHttp http;
    RunToEnd(http, http.Get(server.Url("/loop")));
    EXPECT_EQ(server.Targets().size(), 4u) << "the first request and three redirects";
}

TEST(CurlHttpTest, NoLogLineOrErrorTextShowsTheQueryString) {
    LocalHttpServer server;
    server.Respond("/ok", 200, "fine");
    server.Respond("/missing", 404, "nope");
    server.RedirectLoop("/loop");
    server.Stall("/stall");
    server.Close("/close");
    const std::string query = "?key=SECRET&range=A1";
    const std::string urls[] = {
        server.Url("/ok" + query),
        server.Url("/missing" + query),
        server.Url("/loop" + query),
        server.Url("/stall" + query),
        server.Url("/close" + query),
        "http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/dead" + query,
    };
    ScopedLogCapture capture;
    CurlHttp::Options options;
    options.totalTimeoutMs = 300;
    CurlHttp http(options);
    for (const std::string& url : urls) {
        const HttpResult result = RunToEnd(http, http.Get(url));
        EXPECT_EQ(result.error.find("SECRET"), std::string::npos) << result.error;
    }
    for (const std::string& line : capture.Lines()) {
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    }
    EXPECT_TRUE(capture.Contains("/missing")) << "the requests were logged, without their query";
    EXPECT_TRUE(capture.Contains("/dead"));
}

TEST(CurlHttpTest, DestroyingTheClientCancelsWhatIsRunning) {
    LocalHttpServer server;
    server.Stall("/stall");
    HttpRequestHandle request;
    {
        CurlHttp http;
        request = http.Get(server.Url("/stall"));
        http.Update();
    }
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Result().networkError);
    EXPECT_EQ(request->Result().error, "request cancelled");
}

TEST(CurlHttpTest, ARequestNobodyHoldsIsDroppedOnTheNextUpdate) {
    LocalHttpServer server;
    server.Stall("/stall");
    ScopedLogCapture quiet;
    CurlHttp http;
    http.Get(server.Url("/stall"));
    ASSERT_EQ(http.PendingRequests(), 1u);
    http.Update();
    EXPECT_EQ(http.PendingRequests(), 0u);
}

// A body must not be sent on to wherever a redirect points: the answer is the redirect itself.
TEST(CurlHttpTest, APostFollowsNoRedirect) {
    LocalHttpServer server;
    server.Redirect("/moved", "/elsewhere");
    server.Respond("/elsewhere", 200, "taken");
    CurlHttp http;
    const HttpRequestHandle request =
        http.Post(server.Url("/moved"), HttpPostBody{"application/json", "", "{}"});
    const HttpResult result = RunToEnd(http, request);
    EXPECT_FALSE(result.networkError) << result.error;
    EXPECT_EQ(result.status, 302);
    EXPECT_EQ(server.Targets(), std::vector<std::string>{"/moved"});
}

TEST(CurlHttpTest, RedactUrlKeepsSchemeHostAndPathOnly) {
    struct Case {
        const char* url;
        const char* redacted;
    };
    const Case cases[] = {
        {"https://sheets.example/v4/s/ID/values/A1?key=SECRET",
         "https://sheets.example/v4/s/ID/values/A1"},
        {"https://host/path#frag?x", "https://host/path"},
        {"https://user:pass@host/p?q", "https://host/p"},
        {"https://host/a@b/c", "https://host/a@b/c"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"mailto:support@kinquest.example?subject=Kin%20Quest", "mailto:support@kinquest.example"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RedactUrl(c.url), c.redacted) << c.url;
    }
}

}  // namespace
}  // namespace engine
