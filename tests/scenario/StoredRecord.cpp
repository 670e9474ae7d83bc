#include "scenario/StoredRecord.h"

#include <sqlite3.h>

#include <memory>

#include <nlohmann/json.hpp>

namespace scenario {

StoreReading StoredRecord::ReadStore(const std::filesystem::path& dataFolder) {
    StoreReading reading;
    const std::string path = (dataFolder / "prefs.sqlite3").string();
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> database(raw, sqlite3_close_v2);
    if (opened != SQLITE_OK) {
        reading.problem = "cannot open " + path + ": " + sqlite3_errstr(opened);
        return reading;
    }
    auto firstText = [&](const char* sql, std::string& text) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
            reading.problem = std::string(sql) + ": " + sqlite3_errmsg(database.get());
            return false;
        }
        const int step = sqlite3_step(statement);
        bool ok = step == SQLITE_ROW || step == SQLITE_DONE;
        if (step == SQLITE_ROW && sqlite3_column_text(statement, 0)) {
            text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        } else if (step == SQLITE_DONE) {
            text.clear();
        }
        if (!ok) {
            reading.problem = std::string(sql) + ": " + sqlite3_errmsg(database.get());
        }
        sqlite3_finalize(statement);
        return ok;
    };
    std::string check;
    if (!firstText("PRAGMA integrity_check", check)) {
        return reading;
    }
    if (check != "ok") {
        reading.problem = "integrity check: " + check;
        return reading;
    }
    std::string value;
    if (!firstText("SELECT count(*) FROM prefs", value)) {
        return reading;
    }
    reading.readable = true;
    if (firstText("SELECT value FROM prefs WHERE key = 'KQData'", value) && !value.empty()) {
        reading.record = value;
    }
    return reading;
}

std::optional<Successes> StoredRecord::Parse(const std::string& json) {
    // A const object's operator[] must not be asked for a key it lacks.
    const auto field = [](const nlohmann::json& object, const char* key) {
        return object.is_object() && object.contains(key) ? object[key] : nlohmann::json();
    };
    const nlohmann::json record = nlohmann::json::parse(json, nullptr, false);
    if (!field(record, "Categories").is_array()) {
        return std::nullopt;
    }
    Successes successes;
    for (const nlohmann::json& category : record["Categories"]) {
        if (!field(category, "Type").is_number_integer() || !field(category, "Levels").is_array()) {
            return std::nullopt;
        }
        for (const nlohmann::json& level : category["Levels"]) {
            if (!field(level, "Id").is_number_integer()) {
                return std::nullopt;
            }
            if (field(level, "Success") == true) {
                successes.emplace(category["Type"].get<int>(), level["Id"].get<int>());
            }
        }
    }
    return successes;
}

std::optional<std::string> StoredRecord::FromLog(const std::vector<std::string>& lines,
                                                 const std::string& prefix) {
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (const size_t at = line->find(prefix); at != std::string::npos) {
            return line->substr(at + prefix.size());
        }
    }
    return std::nullopt;
}

}  // namespace scenario
