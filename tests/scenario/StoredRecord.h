#pragma once
// StoredRecord: the saved progress as a scenario test sees it - read straight from the game's
// preferences file after the game is gone, or from the record a log line of the game carries -
// reduced to the scenes recorded as successes.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace scenario {

// (category type, level id) of every level whose Success is true.
using Successes = std::set<std::pair<int, int>>;

struct StoreReading {
    bool readable = false;  // the file opened, passed the integrity check and has the prefs table
    std::string problem;    // why not
    std::optional<std::string> record;  // the "KQData" value, when there is one
};

class StoredRecord {
public:
    static StoreReading ReadStore(const std::filesystem::path& dataFolder);
    // The successes of a record text; none when it is not a record.
    static std::optional<Successes> Parse(const std::string& json);
    // The record carried by the last log line holding `prefix` ("Save data: "), if any.
    static std::optional<std::string> FromLog(const std::vector<std::string>& lines,
                                              const std::string& prefix);
};

}  // namespace scenario
