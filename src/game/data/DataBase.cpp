#include "game/data/DataBase.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace Vendra::Data {
namespace {

using Json = nlohmann::ordered_json;

// Reads a record field by field. A field of the wrong kind (a string for a flag, a number outside
// 32 bits, a category that is not an object, ...) keeps its default and is noted by its path, so
// that one bad field costs that field only; a missing key or a null simply takes its default.
class RecordReader {
public:
    DataBase Read(const Json& json) {
        DataBase record;
        ForEachObject(
            json, "Categories", "Categories", [&](const Json* categoryJson, const std::string& at) {
                CategoryData category(ECategoryMenu::HandlingEmotions);
                if (categoryJson) {
                    int32_t type = 0;
                    ReadInt(*categoryJson, "Type", at, type);
                    category.Type = static_cast<ECategoryMenu>(type);
                    ForEachObject(*categoryJson, "Levels", at + ".Levels",
                                  [&](const Json* levelJson, const std::string& levelAt) {
                                      LevelData level(0, false, false);
                                      if (levelJson) {
                                          ReadInt(*levelJson, "Id", levelAt, level.Id);
                                          ReadBool(*levelJson, "Success", levelAt, level.Success);
                                          ReadBool(*levelJson, "IsFavorite", levelAt,
                                                   level.IsFavorite);
                                      }
                                      category.Levels.push_back(level);
                                  });
                }
                record.Categories.push_back(std::move(category));
            });
        return record;
    }

    // "Categories[0].Levels[2].Success: is not true or false", one per field that did not read.
    const std::vector<std::string>& Problems() const { return m_problems; }
    const std::vector<std::string>& DroppedFields() const { return m_dropped; }

private:
    static const Json* Find(const Json& object, const char* key) {
        const auto found = object.find(key);
        return found == object.end() || found->is_null() ? nullptr : &*found;
    }

    void Drop(const std::string& field, const std::string& why) {
        m_dropped.push_back(field);
        m_problems.push_back("\"" + field + "\" " + why);
    }

    void ReadInt(const Json& object, const char* key, const std::string& at, int32_t& out) {
        const Json* value = Find(object, key);
        if (!value) {
            return;
        }
        if (value->is_number_unsigned()) {
            const auto number = value->get<uint64_t>();
            if (number <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                out = static_cast<int32_t>(number);
                return;
            }
        } else if (value->is_number_integer()) {
            const auto number = value->get<int64_t>();
            if (number >= std::numeric_limits<int32_t>::min() &&
                number <= std::numeric_limits<int32_t>::max()) {
                out = static_cast<int32_t>(number);
                return;
            }
        }
        Drop(at + "." + key, "is not a 32-bit integer");
    }

    void ReadBool(const Json& object, const char* key, const std::string& at, bool& out) {
        const Json* value = Find(object, key);
        if (!value) {
            return;
        }
        if (!value->is_boolean()) {
            Drop(at + "." + key, "is not true or false");
            return;
        }
        out = value->get<bool>();
    }

    // Calls `readItem(item, path)` for each element of the list under `key`, in order; an element
    // that is not an object still takes its place (as null), so later positions stay where they
    // were.
    template <class ReadItem>
    void ForEachObject(const Json& object, const char* key, const std::string& at,
                       ReadItem&& readItem) {
        const Json* list = Find(object, key);
        if (!list) {
            return;
        }
        if (!list->is_array()) {
            Drop(at, "is not a list");
            return;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& item = (*list)[i];
            const std::string itemAt = at + "[" + std::to_string(i) + "]";
            if (!item.is_object()) {
                Drop(itemAt, "is not an object");
            }
            readItem(item.is_object() ? &item : nullptr, itemAt);
        }
    }

    std::vector<std::string> m_problems;
    std::vector<std::string> m_dropped;
};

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

std::optional<DataBase> DataBase::FromJson(std::string_view text, std::string& error,
                                           std::vector<std::string>* droppedFields) {
    const Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    RecordReader reader;
    DataBase record = reader.Read(json);
    if (droppedFields) {
        *droppedFields = reader.DroppedFields();
    } else if (!reader.Problems().empty()) {
        error = reader.Problems().front();
        return std::nullopt;
    }
    return record;
}

}  // namespace Vendra::Data
