#include "engine/platform/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

Json ValueToJson(const AnalyticsValue& value, JsonLinesAnalytics::FlagForm flags) {
    if (const bool* flag = std::get_if<bool>(&value)) {
        if (flags == JsonLinesAnalytics::FlagForm::TrueFalseString) {
            return *flag ? "True" : "False";
        }
        return *flag;
    }
    if (const int64_t* number = std::get_if<int64_t>(&value)) {
        return *number;
    }
    return std::get<std::string>(value);
}

// One write per line, so that a line is never interleaved with another writer's.
int AppendLine(const std::string& path, const std::string& line) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return errno;
    }
    int error = 0;
    const ssize_t written = ::write(fd, line.data(), line.size());
    if (written < 0) {
        error = errno;
    } else if (static_cast<size_t>(written) != line.size()) {
        error = EIO;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

bool FolderIsWritable(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return std::filesystem::is_directory(folder, ignored) && ::access(folder.c_str(), W_OK) == 0;
}

}  // namespace

JsonLinesAnalytics::Options JsonLinesAnalytics::CustomEvents(const std::string& dataFolder) {
    return {Files::JoinPath(dataFolder, "analytics"), "custom_events.jsonl", FlagForm::Boolean};
}

JsonLinesAnalytics::Options JsonLinesAnalytics::SdkEvents(const std::string& dataFolder) {
    return {Files::JoinPath(dataFolder, "analytics"), "sdk_events.jsonl",
            FlagForm::TrueFalseString};
}

JsonLinesAnalytics::JsonLinesAnalytics(Options options) : m_options(std::move(options)) {
    if (!m_options.clock) {
        m_options.clock = LocalTime::Now;
    }
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (m_dependencyCheck.joinable()) {
        m_dependencyCheck.join();
    }
}

std::string JsonLinesAnalytics::FilePath() const {
    return Files::JoinPath(m_options.folder, m_options.fileName);
}

std::string JsonLinesAnalytics::FormatTime(const LocalTime& time) {
    const int offset = std::abs(time.utcOffsetMinutes);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", time.year,
                  time.month, time.day, time.hour, time.minute, time.second,
                  time.utcOffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

void JsonLinesAnalytics::LogEvent(const std::string& name,
                                  const std::vector<AnalyticsParameter>& parameters) {
    Append(FormatLine(name, parameters));
}

std::string JsonLinesAnalytics::FormatLine(
    const std::string& name, const std::vector<AnalyticsParameter>& parameters) const {
    Json line;
    line["time"] = FormatTime(m_options.clock());
    line["event"] = name;
    if (!parameters.empty()) {
        Json params = Json::object();
        for (const AnalyticsParameter& parameter : parameters) {
            params[parameter.name] = ValueToJson(parameter.value, m_options.flags);
        }
        line["params"] = std::move(params);
    }
    return line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

void JsonLinesAnalytics::Append(const std::string& line) {
    const std::string path = FilePath();
    int error = AppendLine(path, line);
    if (error == ENOENT) {
        std::error_code ignored;
        std::filesystem::create_directories(m_options.folder, ignored);
        error = AppendLine(path, line);
    }
    if (error == 0) {
        m_failing = false;
        return;
    }
    if (!m_failing) {
        Log::Error("[Analytics] cannot write " + path + ": " +
                   std::system_category().message(error) + "; events are dropped until it can");
    }
    m_failing = true;
}

void JsonLinesAnalytics::CheckDependencies(DependencyCallback onDone) {
    if (m_dependencyCheck.joinable()) {
        m_dependencyCheck.join();
    }
    m_dependencyCheck = std::thread([folder = m_options.folder, onDone = std::move(onDone)] {
        const int status =
            FolderIsWritable(folder) ? kDependenciesAvailable : kDependenciesUnavailable;
        if (onDone) {
            onDone(status);
        }
    });
}

}  // namespace engine
