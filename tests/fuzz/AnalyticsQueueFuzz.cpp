// Any bytes as the analytics upload queue found on disk (a file cut short by a power cut, an edit
// from outside, a damaged disk): opening it never crashes, what it hands out builds a request
// body or is left out, and the queue always ends up keeping what it is given - the file read as a
// queue, or moved aside and a fresh queue started. Every iteration works in its own empty folder.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <system_error>

#include "FuzzScratchFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsQueue.h"
#include "engine/platform/Files.h"
#include "engine/platform/OtlpExporter.h"

namespace {

const fuzz::FuzzScratchFolder& Scratch() {
    static const fuzz::FuzzScratchFolder root("kq-fuzz-queue");
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetStderrEnabled(false), true);
    (void)quiet;
    const std::string folder = Scratch().FreshDataFolderHolding(
        engine::AnalyticsQueue::kFileName, std::span<const uint8_t>(data, size));
    if (folder.empty()) {
        return 0;
    }
    const std::string pushed = "{\"eventName\":\"StartApp\",\"timeUnixNano\":\"1\"}";
    bool keptOnDisk = false;
    {
        engine::AnalyticsQueue queue(folder);
        const auto front = queue.Front(100);
        for (const auto& entry : front) {
            (void)engine::OtlpExporter::RecordTime(entry.record);
        }
        const std::string body = engine::OtlpExporter::RequestBody(front, "1.0");
        if (!body.empty() && nlohmann::json::parse(body, nullptr, false).is_discarded()) {
            __builtin_trap();  // a request the collector cannot read
        }
        (void)queue.InstallationId();
        if (!front.empty()) {
            queue.RemoveThrough(front.back().seq);
        }
        queue.Push(pushed);
        if (queue.Ok() && queue.Front(queue.Count() + 1).back().record != pushed) {
            __builtin_trap();  // the newest entry is not the one just pushed
        }
        keptOnDisk = queue.Ok();
    }
    if (keptOnDisk) {
        engine::AnalyticsQueue reopened(folder);
        const auto front = reopened.Front(reopened.Count() + 1);
        if (front.empty() || front.back().record != pushed) {
            __builtin_trap();  // the next run does not find what this one kept
        }
    }
    return 0;
}
