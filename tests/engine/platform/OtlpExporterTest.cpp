/*
 * Drives the exporter against a real local HTTP receiver and checks what reaches it, what stays
 * queued and what is dropped. A test gives both sides a scratch folder and an endpoint, allows
 * upload, records events and then polls the receiver or the exporter's status, because sending
 * happens in the background. The scratch folder holds the queue, so two exporters opened one after
 * the other on one folder stand for a restart of the game. Upload has to be allowed before
 * recording, or the events are not kept. The last three tests call static functions and need no
 * network.
 */
#include "engine/platform/OtlpExporter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "OtlpReceiver.h"
#include "engine/core/Log.h"
#include "fixtures/ScratchFolder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// An upper bound, not a delay: the waits that use it end as soon as their condition holds, so the
// full ten seconds pass only when something has failed.
constexpr int kWaitMs = 10'000;

// Options short enough for a test to see several batches and retries within a second. Tests that
// need something to stay put override single fields afterwards, such as a batch interval of an
// hour.
OtlpExporter::Options Quick(const std::string& endpoint, const std::string& folder) {
    OtlpExporter::Options options;
    options.endpoint = endpoint;
    options.dataFolder = folder;
    options.serviceVersion = "1.2.3";
    options.batchInterval = 20ms;
    options.firstRetryDelay = 20ms;
    options.maxRetryDelay = 100ms;
    options.shutdownGrace = 500ms;
    options.http.connectTimeoutMs = 2000;
    options.http.totalTimeoutMs = 5000;
    return options;
}

// Reduces records to their event names in arrival order, so one comparison checks count, order and
// content. A record without the attribute gives an empty string and still takes its place in the
// list.
std::vector<std::string> Names(const std::vector<nlohmann::json>& records) {
    std::vector<std::string> names;
    for (const auto& record : records) {
        names.push_back(OtlpReceiver::Attribute(record, "event.name"));
    }
    return names;
}

// Three events that share a scene number, so a test can tell from SceneId which call a received
// record came from. The number is widened to int64_t and the flags are bool, which is what lets
// the type checks on the received attributes mean something.
void RecordScene(OtlpExporter& exporter, int sceneId) {
    exporter.Record("StartScene", {{"SceneId", int64_t{sceneId}}});
    exporter.Record("SelectAnswer", {{"SceneId", int64_t{sceneId}}, {"Correct", true}});
    exporter.Record("FinishScene", {{"SceneId", int64_t{sceneId}}, {"Success", true}});
}

TEST(OtlpExporterTest, EventsArriveInOrderAsOtlpLogsWithTheirAttributes) {
    ScratchFolder folder;
    OtlpReceiver receiver;
    ASSERT_TRUE(receiver.Listening());
    OtlpExporter exporter(Quick(receiver.Endpoint(), folder.Path()));
    exporter.SetUploadAllowed(true);
    exporter.SetLanguage(27);
    exporter.Record("StartApp", {});
    RecordScene(exporter, 7);
    exporter.Record("Note", {{"Text", std::string("x")}});
    ASSERT_TRUE(receiver.WaitForRecords(5, kWaitMs));

    const std::vector<nlohmann::json> records = receiver.Records();
    EXPECT_EQ(Names(records), (std::vector<std::string>{"StartApp", "StartScene", "SelectAnswer",
                                                        "FinishScene", "Note"}));
    // Index 3 is FinishScene: StartApp is 0, then RecordScene adds StartScene, SelectAnswer and
    // FinishScene as 1 to 3, and Note is 4.
    const auto& finish = records[3];
    EXPECT_EQ(finish["eventName"], "FinishScene");
    EXPECT_EQ(finish["body"]["stringValue"], "FinishScene");
    EXPECT_EQ(finish["severityText"], "INFO");
    // OTLP's JSON form writes 64-bit integers as strings, since a JSON number read as a double
    // loses digits above 2^53. The same rule makes SceneId below "7" and not 7.
    EXPECT_TRUE(finish["timeUnixNano"].is_string());
    // Parameters keep their type and their order, before the attributes every record carries.
    std::vector<std::string> keys;
    for (const auto& attribute : finish["attributes"]) {
        keys.push_back(attribute["key"]);
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"event.name", "SceneId", "Success", "game.version",
                                        "game.language", "installation.id", "log.record.uid"}));
    // Attribute 0 is event.name, so the event's own parameters begin at 1. Comparing the whole
    // value object also proves that no second kind of value stands beside the expected one.
    EXPECT_EQ(finish["attributes"][1]["value"], (nlohmann::json{{"intValue", "7"}}));
    EXPECT_EQ(finish["attributes"][2]["value"], (nlohmann::json{{"boolValue", true}}));
    EXPECT_EQ(OtlpReceiver::Attribute(records[4], "Text"), "x");
    EXPECT_EQ(OtlpReceiver::Attribute(finish, "game.version"), "1.2.3");
    EXPECT_EQ(OtlpReceiver::Attribute(finish, "game.language"), "27");

    // A set drops duplicates, so its size equals the number of records exactly when no two share
    // an id. The installation id is the opposite case: it has to be the same on all five.
    std::set<std::string> uids;
    for (const auto& record : records) {
        EXPECT_EQ(OtlpReceiver::Attribute(record, "installation.id"),
                  OtlpReceiver::Attribute(records[0], "installation.id"));
        uids.insert(OtlpReceiver::Attribute(record, "log.record.uid"));
    }
    EXPECT_EQ(uids.size(), records.size()) << "every record has an id of its own";
    EXPECT_EQ(OtlpReceiver::Attribute(records[0], "installation.id").size(), 32u);

    // Only the first request is looked at, because how the five events are split over batches
    // depends on timing. The headers and the resource do not depend on that split.
    const std::vector<OtlpReceiver::Request> requests = receiver.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].target, "/v1/logs");
    EXPECT_EQ(requests[0].contentEncoding, "gzip");
    EXPECT_EQ(requests[0].contentType, "application/json");
    const auto& resource = requests[0].body["resourceLogs"][0]["resource"];
    EXPECT_EQ(OtlpReceiver::Attribute(resource, "service.name"), "kinquest");
    EXPECT_EQ(OtlpReceiver::Attribute(resource, "service.version"), "1.2.3");
    // The receiver holds the records before the exporter has read its answer and let them go.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    while (exporter.GetStatus().sent < 5 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(exporter.GetStatus().queued, 0u);
    EXPECT_EQ(exporter.GetStatus().sent, 5);
}

TEST(OtlpExporterTest, WithoutConsentNothingIsKeptOrSent) {
    ScratchFolder folder;
    OtlpReceiver receiver;
    {
        OtlpExporter exporter(Quick(receiver.Endpoint(), folder.Path()));
        RecordScene(exporter, 3);
        EXPECT_EQ(exporter.GetStatus().queued, 0u);
        std::this_thread::sleep_for(200ms);  // ten batch intervals
    }
    {
        // Consent given later sends only what came after it.
        OtlpExporter exporter(Quick(receiver.Endpoint(), folder.Path()));
        // This exporter works on the folder the first one used, so events the first had stored in
        // spite of the missing consent would be sent now and show up before CloseApp.
        exporter.SetUploadAllowed(true);
        exporter.Record("CloseApp", {});
        ASSERT_TRUE(receiver.WaitForRecords(1, kWaitMs));
    }
    EXPECT_EQ(Names(receiver.Records()), std::vector<std::string>{"CloseApp"});
}

TEST(OtlpExporterTest, WithdrawingConsentOrDeletingEmptiesTheQueue) {
    ScratchFolder folder;
    OtlpReceiver receiver;
    receiver.Answer(503, "3600");  // nothing leaves while the test looks
    OtlpExporter exporter(Quick(receiver.Endpoint(), folder.Path()));
    exporter.SetUploadAllowed(true);
    RecordScene(exporter, 1);
    // Read straight after recording, with no wait: Record has to have queued the events by the
    // time it returns.
    EXPECT_EQ(exporter.GetStatus().queued, 3u);
    exporter.SetUploadAllowed(false);
    EXPECT_EQ(exporter.GetStatus().queued, 0u);

    exporter.SetUploadAllowed(true);
    RecordScene(exporter, 2);
    // A second queue object opened on the same folder reads what is stored there, independently of
    // what the exporter reports about itself. Deleting must also change the installation id, so
    // later events cannot be tied to earlier ones.
    const std::string before = AnalyticsQueue(folder.Path()).InstallationId();
    exporter.DeleteQueue();
    EXPECT_EQ(exporter.GetStatus().queued, 0u);
    EXPECT_EQ(AnalyticsQueue(folder.Path()).Count(), 0u);
    EXPECT_NE(AnalyticsQueue(folder.Path()).InstallationId(), before);
}

TEST(OtlpExporterTest, AFullBatchGoesAtOnceAndTheRestWaitsForItsTime) {
    ScratchFolder folder;
    OtlpReceiver receiver;
    OtlpExporter::Options options = Quick(receiver.Endpoint(), folder.Path());
    // With a batch size of 2, five events make two full batches, scenes 0 and 1, then 2 and 3.
    // Scene 4 is left over and would go out only after the hour set as interval.
    options.batchSize = 2;
    options.batchInterval = 1h;
    OtlpExporter exporter(options);
    exporter.SetUploadAllowed(true);
    for (int scene = 0; scene < 5; ++scene) {
        exporter.Record("StartScene", {{"SceneId", int64_t{scene}}});
    }
    ASSERT_TRUE(receiver.WaitForRecords(4, kWaitMs));
    // Gives a fifth record the time to arrive if the leftover were sent too early; checking at
    // once would pass even then.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(receiver.Records().size(), 4u);
    EXPECT_EQ(receiver.Requests().size(), 2u);
    EXPECT_EQ(exporter.GetStatus().queued, 1u);
}

// A long Retry-After holds back the quick back-off; a zero one does not make the retries quicker
// than the back-off (here an hour).
TEST(OtlpExporterTest, RetryAfterIsHonouredAndNeverMakesRetriesQuicker) {
    struct Case {
        int status;
        const char* retryAfter;
        std::chrono::milliseconds firstRetryDelay;
    };
    for (const Case& c : {Case{429, "3600", 20ms}, Case{503, "0", 1h}}) {
        SCOPED_TRACE(c.retryAfter);
        ScratchFolder folder;
        OtlpReceiver receiver;
        receiver.Answer(c.status, c.retryAfter);
        OtlpExporter::Options options = Quick(receiver.Endpoint(), folder.Path());
        options.firstRetryDelay = c.firstRetryDelay;
        OtlpExporter exporter(options);
        exporter.SetUploadAllowed(true);
        exporter.Record("StartApp", {});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        // The half second below has to start after the first request, or a slow start would hide a
        // second one. If no request comes in time, the loop ends and the count of 1 fails the test
        // instead of hanging it.
        while (receiver.Requests().empty() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
        }
        // Without the rule some ten tries would have gone by now.
        std::this_thread::sleep_for(500ms);
        EXPECT_EQ(receiver.Requests().size(), 1u);
        EXPECT_EQ(exporter.GetStatus().queued, 1u);
        EXPECT_EQ(exporter.GetStatus().failuresInRow, 1);
    }
}

TEST(OtlpExporterTest, ARefusedBatchIsDroppedAndCountedThenSendingGoesOn) {
    ScratchFolder folder;
    OtlpReceiver receiver;
    receiver.Answer(400);
    OtlpExporter exporter(Quick(receiver.Endpoint(), folder.Path()));
    exporter.SetUploadAllowed(true);
    RecordScene(exporter, 4);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    // Waits on the count of dropped events and not on requests, since the three events may be
    // refused in one batch or in several.
    while (exporter.GetStatus().dropped < 3 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(exporter.GetStatus().dropped, 3);
    // From here on requests succeed. Records() leaves out requests answered with 400, so the
    // refused scene can appear in the final list only if the exporter sent it again.
    receiver.Answer(200);
    exporter.Record("CloseApp", {});
    ASSERT_TRUE(receiver.WaitForRecords(1, kWaitMs));
    EXPECT_EQ(Names(receiver.Records()), std::vector<std::string>{"CloseApp"});
}

// The collector down, the game stopped and started again, then the collector back: every event
// arrives, in the order it happened, once.
TEST(OtlpExporterTest, EventsWaitOutAnOutageAndARestartInOrder) {
    // Declared outside the blocks because it outlives the exporters: the queue in it is what
    // carries scenes 2 and 3 over the restart.
    ScratchFolder folder;
    uint16_t port = 0;
    {
        // Declared before the exporter and so destroyed after it: the exporter shuts down while
        // its receiver still listens. The port is remembered so the later receiver can take the
        // same address.
        OtlpReceiver first;
        port = first.Port();
        OtlpExporter exporter(Quick(first.Endpoint(), folder.Path()));
        exporter.SetUploadAllowed(true);
        RecordScene(exporter, 1);
        ASSERT_TRUE(first.WaitForRecords(3, kWaitMs));
    }
    const std::string endpoint = "http://127.0.0.1:" + std::to_string(port);
    {
        // Nothing listens now: every attempt is refused and backs off.
        OtlpExporter exporter(Quick(endpoint, folder.Path()));
        exporter.SetUploadAllowed(true);
        RecordScene(exporter, 2);
        // Long enough for a 20 ms batch interval and a first attempt that is refused at once.
        // Scene 3 is then recorded while the exporter is already backing off.
        std::this_thread::sleep_for(150ms);
        EXPECT_GE(exporter.GetStatus().failuresInRow, 1);
        RecordScene(exporter, 3);
    }
    OtlpReceiver back(port);
    ASSERT_TRUE(back.Listening());
    OtlpExporter exporter(Quick(endpoint, folder.Path()));
    exporter.SetUploadAllowed(true);
    exporter.Record("CloseApp", {});
    // Seven is three events each for scenes 2 and 3 plus CloseApp. Scene 1 went to the first
    // receiver, so a repeat of it here would break the list of names and the SceneId checks.
    ASSERT_TRUE(back.WaitForRecords(7, kWaitMs));
    const std::vector<nlohmann::json> records = back.Records();
    EXPECT_EQ(Names(records),
              (std::vector<std::string>{"StartScene", "SelectAnswer", "FinishScene", "StartScene",
                                        "SelectAnswer", "FinishScene", "CloseApp"}));
    EXPECT_EQ(OtlpReceiver::Attribute(records[0], "SceneId"), "2");
    EXPECT_EQ(OtlpReceiver::Attribute(records[3], "SceneId"), "3");
    std::set<std::string> uids;
    for (const auto& record : records) {
        uids.insert(OtlpReceiver::Attribute(record, "log.record.uid"));
    }
    EXPECT_EQ(uids.size(), records.size());
}

TEST(OtlpExporterTest, RetryAfterReadsSecondsAndDates) {
    const int64_t now = 1445412480;  // Wed, 21 Oct 2015 07:28:00 GMT
    struct Case {
        const char* value;
        std::optional<std::chrono::milliseconds> expected;
    };
    // Dates are measured from `now`: 07:28:30 is 30 s ahead, while 07:27:00 has passed and gives 0
    // instead of a negative delay. Long waits are cut to an hour, so 7200 s becomes 1h. Text that
    // is neither a count nor a date gives no value, which differs from a delay of zero.
    const Case cases[] = {
        {"120", 120s},
        {" 5 ", 5s},
        {"0", 0s},
        {"Wed, 21 Oct 2015 07:28:30 GMT", 30s},
        {"Wed, 21 Oct 2015 07:27:00 GMT", 0s},
        {"99999999999", 1h},
        {"7200", 1h},
        {"soon", std::nullopt},
        {"", std::nullopt},
        {"-5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(OtlpExporter::RetryAfterDelay(c.value, now), c.expected);
    }
}

TEST(OtlpExporterTest, BackOffDoublesUpToItsCap) {
    OtlpExporter::Options options;
    options.firstRetryDelay = 1s;
    options.maxRetryDelay = 10s;
    // The delay is the first one times 2^(failures - 1), cut at the cap: 4 failures give 8 s, and
    // 5 would give 16 s but stop at 10 s. The row with 40 checks that a long outage does not
    // overflow the doubling.
    const std::pair<int, std::chrono::milliseconds> cases[] = {{1, 1s}, {2, 2s},  {3, 4s},
                                                               {4, 8s}, {5, 10s}, {40, 10s}};
    for (const auto& [failures, expected] : cases) {
        EXPECT_EQ(OtlpExporter::BackOffDelay(options, failures), expected) << failures;
    }
}

TEST(OtlpExporterTest, TheLogsPathIsAddedOnce) {
    // Covers a bare host, a trailing slash that must not become a double one, a path prefix that
    // has to stay, and an address that already ends in the logs path and is left alone.
    const std::pair<const char*, const char*> cases[] = {
        {"http://c:4318", "http://c:4318/v1/logs"},
        {"http://c:4318/", "http://c:4318/v1/logs"},
        {"https://c/otel/", "https://c/otel/v1/logs"},
        {"http://c:4318/v1/logs", "http://c:4318/v1/logs"},
    };
    for (const auto& [endpoint, expected] : cases) {
        EXPECT_EQ(OtlpExporter::LogsUrlFor(endpoint), expected);
    }
}

}  // namespace
}  // namespace engine
