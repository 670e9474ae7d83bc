#include "game/translations/LiveTableCache.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"

namespace Vendra::Translations {
namespace {

using Json = nlohmann::json;

// The table of `document`, or none when any part of it is not of the written form.
std::optional<LiveTableCache::Table> ParseTable(const Json& document, int languages) {
    if (!document.is_object()) {
        return std::nullopt;
    }
    const auto count = document.find("languages");
    const auto table = document.find("table");
    if (count == document.end() || !count->is_number_integer() || *count != languages ||
        table == document.end() || !table->is_object()) {
        return std::nullopt;
    }
    LiveTableCache::Table result;
    for (const auto& [key, texts] : table->items()) {
        if (key.empty() || !texts.is_array() || texts.size() != static_cast<size_t>(languages)) {
            return std::nullopt;
        }
        std::vector<std::string>& row = result[key];
        for (const Json& text : texts) {
            if (!text.is_string()) {
                return std::nullopt;
            }
            row.push_back(text.get<std::string>());
        }
    }
    return result;
}

}  // namespace

std::optional<std::string> LiveTableCache::FilePath(const engine::Platform& platform) {
    const auto& files = platform.files;
    if (!files) {
        return std::nullopt;
    }
    return files->DataPath(kFileName);
}

std::optional<LiveTableCache::Table> LiveTableCache::Read(const engine::Platform& platform,
                                                          int languages) {
    const std::optional<std::string> path = FilePath(platform);
    const std::optional<std::string> text = path ? engine::Files::ReadText(*path) : std::nullopt;
    if (!text) {
        return std::nullopt;  // never written: the first start, or a live load never succeeded
    }
    const Json document = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    std::optional<Table> table =
        document.is_discarded() ? std::nullopt : ParseTable(document, languages);
    if (!table || table->empty()) {
        engine::Log::Warning("[Translations] The cached live table " + *path +
                             " is not usable; it is left unused until the next good live load");
        return std::nullopt;
    }
    return table;
}

bool LiveTableCache::Write(const engine::Platform& platform, const Table& table, int languages) {
    const std::optional<std::string> path = FilePath(platform);
    if (!path) {
        engine::Log::Error("[Translations] No data folder to keep the live table in");
        return false;
    }
    Json document = Json::object();
    document["languages"] = languages;
    Json rows = Json::object();
    for (const auto& [key, texts] : table) {
        rows[key] = texts;
    }
    document["table"] = std::move(rows);
    const std::string folder = platform.files->DataFolder();
    return engine::Files::EnsureFolder(folder) &&
           engine::Files::WriteTextAtomic(
               *path, document.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace Vendra::Translations
