// What one analytics event costs the frame that raises it: the custom-event service's JSON line
// alone, and the same service with the upload on (the line, then the record pushed to the disk
// queue). The collector's port is closed and a batch is an hour away, so nothing is sent.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/JsonLinesAnalytics.h"
#include "engine/platform/OtlpExporter.h"
#include "engine/platform/UploadingAnalytics.h"

namespace {

std::filesystem::path BenchFolder(const char* name) {
    const auto folder = std::filesystem::temp_directory_path() /
                        (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

const std::vector<engine::AnalyticsParameter> kFinishScene = {{"SceneId", int64_t{101}},
                                                              {"Success", true}};

void BM_AnalyticsEventLocalFileOnly(benchmark::State& state) {
    const auto folder = BenchFolder("kq-bench-analytics-local");
    {
        engine::JsonLinesAnalytics local(engine::JsonLinesAnalytics::CustomEvents(folder.string()));
        for (auto _ : state) {
            local.LogEvent("FinishScene", kFinishScene);
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnalyticsEventLocalFileOnly)->Unit(benchmark::kMicrosecond);

void BM_AnalyticsEventWithUpload(benchmark::State& state) {
    const auto folder = BenchFolder("kq-bench-analytics-upload");
    engine::Log::SetStderrEnabled(false);
    {
        engine::OtlpExporter::Options options;
        options.endpoint = "http://127.0.0.1:1";
        options.dataFolder = folder.string();
        options.batchInterval = std::chrono::hours(1);
        options.batchSize = 1'000'000;
        auto exporter = std::make_shared<engine::OtlpExporter>(options);
        exporter->SetUploadAllowed(true);
        engine::UploadingAnalytics service(
            std::make_shared<engine::JsonLinesAnalytics>(
                engine::JsonLinesAnalytics::CustomEvents(folder.string())),
            exporter);
        for (auto _ : state) {
            service.LogEvent("FinishScene", kFinishScene);
        }
    }
    engine::Log::SetStderrEnabled(true);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnalyticsEventWithUpload)->Unit(benchmark::kMicrosecond);

}  // namespace
