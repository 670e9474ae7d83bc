#pragma once
// DataBase: the saved progress record, one compact JSON text under the preferences key "KQData".
// Written without any whitespace, keys in exactly this order, flags as true/false:
//
//   {"Categories":[{"Type":0,"Levels":[{"Id":0,"Success":true,"IsFavorite":false},...]},...]}
//
// Reading is tolerant of what a newer or older game may write: a missing key (or a null) takes its
// default (0, false, an empty list) and any other key is ignored. A text that is not JSON or not a
// JSON object is not a record: FromJson then says why and gives none.
//
// A key holding a value of the wrong kind (a string for a flag, a number outside 32 bits for an
// integer, a category or level that is not an object, ...) depends on the caller:
//   - given a list for the dropped fields (the game's loader), the field keeps its default, its
//     path ("Categories[1].Levels[0].Success") goes on the list, and every other field is read;
//     an entry that is not an object keeps its place, so later positions still match;
//   - without one (checks of what the game wrote), the whole text is refused with the reason.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/CategoryData.h"

namespace Vendra::Data {

class DataBase {
public:
    std::vector<CategoryData> Categories;

    std::string ToJson() const;
    // The record, or none with `error` saying what is wrong with the text (see above).
    static std::optional<DataBase> FromJson(std::string_view text, std::string& error,
                                            std::vector<std::string>* droppedFields = nullptr);
};

}  // namespace Vendra::Data
