#include "game/analytics/RecordedEvents.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/platform/Files.h"
#include "engine/platform/JsonLinesAnalytics.h"

namespace Vendra::AnalyticsStuff {
namespace {

using Json = nlohmann::ordered_json;

std::string ValueText(const Json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    return value.dump();
}

std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    const std::optional<std::string> text = engine::Files::ReadText(path);
    if (!text) {
        return lines;
    }
    std::istringstream stream(*text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty()) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

}  // namespace

RecordedEvents::Files RecordedEvents::InDataFolder(const std::string& dataFolder) {
    const auto custom = engine::JsonLinesAnalytics::CustomEvents(dataFolder);
    const auto sdk = engine::JsonLinesAnalytics::SdkEvents(dataFolder);
    return {engine::Files::JoinPath(custom.folder, custom.fileName),
            engine::Files::JoinPath(sdk.folder, sdk.fileName)};
}

std::string RecordedEvents::ExportPath(const std::string& dataFolder) {
    return engine::Files::JoinPath(dataFolder, "analytics_export.jsonl");
}

RecordedEvents RecordedEvents::Read(const Files& files) {
    RecordedEvents events;
    std::deque<Event> latest;
    for (const std::string& line : Lines(files.custom)) {
        const Json parsed = Json::parse(line, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("event") ||
            !parsed["event"].is_string()) {
            ++events.m_unreadable;
            continue;
        }
        Event event;
        event.name = parsed["event"].get<std::string>();
        if (const auto time = parsed.find("time"); time != parsed.end() && time->is_string()) {
            event.time = time->get<std::string>();
        }
        if (const auto params = parsed.find("params");
            params != parsed.end() && params->is_object()) {
            for (const auto& [name, value] : params->items()) {
                event.params += (event.params.empty() ? "" : ", ") + name + " " + ValueText(value);
            }
        }
        auto counted = std::find_if(events.m_counts.begin(), events.m_counts.end(),
                                    [&](const auto& entry) { return entry.first == event.name; });
        if (counted == events.m_counts.end()) {
            events.m_counts.emplace_back(event.name, 1);
        } else {
            ++counted->second;
        }
        ++events.m_total;
        latest.push_back(std::move(event));
        if (latest.size() > kLatestCount) {
            latest.pop_front();
        }
    }
    events.m_latest.assign(latest.begin(), latest.end());
    return events;
}

bool RecordedEvents::Export(const Files& files, const std::string& path) {
    std::string out;
    for (const auto& [service, file] :
         {std::pair{"custom", &files.custom}, std::pair{"sdk", &files.sdk}}) {
        for (const std::string& line : Lines(*file)) {
            const Json parsed = Json::parse(line, nullptr, false);
            if (parsed.is_discarded() || !parsed.is_object()) {
                continue;
            }
            Json tagged;
            tagged["service"] = service;
            for (const auto& [key, value] : parsed.items()) {
                tagged[key] = value;
            }
            out += tagged.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
        }
    }
    return engine::Files::WriteTextAtomic(path, out);
}

bool RecordedEvents::Delete(const Files& files, const std::string& exportPath) {
    bool gone = true;
    for (const std::string* path : {&files.custom, &files.sdk, &exportPath}) {
        std::error_code error;
        std::filesystem::remove(*path, error);
        gone = gone && !std::filesystem::exists(*path, error);
    }
    return gone;
}

std::string RecordedEvents::Describe(const Event& event) {
    // "2026-12-22T19:13:59+01:00": month-day and the clock time are what a player reads.
    std::string when;
    if (event.time.size() >= 19 && event.time[10] == 'T') {
        when = event.time.substr(5, 5) + " " + event.time.substr(11, 8) + "  ";
    }
    return when + event.name + (event.params.empty() ? "" : "  " + event.params);
}

}  // namespace Vendra::AnalyticsStuff
