#include "game/data/DataBase.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace Vendra::Data {
namespace {

using Json = nlohmann::ordered_json;

// Each reader leaves `out` at its default when the key is missing or null and returns false (with
// `error` set) when the key holds a value of another kind.
bool ReadInt(const Json& object, const char* key, int32_t& out, std::string& error) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return true;
    }
    if (found->is_number_integer()) {
        if (found->is_number_unsigned()) {
            const auto value = found->get<uint64_t>();
            if (value <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                out = static_cast<int32_t>(value);
                return true;
            }
        } else {
            const auto value = found->get<int64_t>();
            if (value >= std::numeric_limits<int32_t>::min() &&
                value <= std::numeric_limits<int32_t>::max()) {
                out = static_cast<int32_t>(value);
                return true;
            }
        }
    }
    error = std::string("\"") + key + "\" is not a 32-bit integer: " + found->dump();
    return false;
}

bool ReadBool(const Json& object, const char* key, bool& out, std::string& error) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return true;
    }
    if (!found->is_boolean()) {
        error = std::string("\"") + key + "\" is not true or false: " + found->dump();
        return false;
    }
    out = found->get<bool>();
    return true;
}

// Calls `readItem` for each element of the array under `key` (an object each).
template <class ReadItem>
bool ReadObjects(const Json& object, const char* key, std::string& error, ReadItem&& readItem) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return true;
    }
    if (!found->is_array()) {
        error = std::string("\"") + key + "\" is not a list";
        return false;
    }
    for (const Json& item : *found) {
        if (!item.is_object()) {
            error = std::string("an entry of \"") + key + "\" is not an object: " + item.dump();
            return false;
        }
        if (!readItem(item)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string DataBase::ToJson() const {
    Json categories = Json::array();
    for (const CategoryData& category : Categories) {
        Json levels = Json::array();
        for (const LevelData& level : category.Levels) {
            Json entry = Json::object();
            entry["Id"] = level.Id;
            entry["Success"] = level.Success;
            entry["IsFavorite"] = level.IsFavorite;
            levels.push_back(std::move(entry));
        }
        Json entry = Json::object();
        entry["Type"] = static_cast<int32_t>(category.Type);
        entry["Levels"] = std::move(levels);
        categories.push_back(std::move(entry));
    }
    Json record = Json::object();
    record["Categories"] = std::move(categories);
    return record.dump();
}

std::optional<DataBase> DataBase::FromJson(std::string_view text, std::string& error) {
    const Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    DataBase record;
    const bool ok = ReadObjects(json, "Categories", error, [&](const Json& categoryJson) {
        int32_t type = 0;
        if (!ReadInt(categoryJson, "Type", type, error)) {
            return false;
        }
        CategoryData category(static_cast<ECategoryMenu>(type));
        const bool levelsOk =
            ReadObjects(categoryJson, "Levels", error, [&](const Json& levelJson) {
                LevelData level;
                if (!ReadInt(levelJson, "Id", level.Id, error) ||
                    !ReadBool(levelJson, "Success", level.Success, error) ||
                    !ReadBool(levelJson, "IsFavorite", level.IsFavorite, error)) {
                    return false;
                }
                category.Levels.push_back(level);
                return true;
            });
        if (!levelsOk) {
            return false;
        }
        record.Categories.push_back(std::move(category));
        return true;
    });
    if (!ok) {
        return std::nullopt;
    }
    return record;
}

}  // namespace Vendra::Data
