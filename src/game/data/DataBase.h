#pragma once
// DataBase: the saved progress record, one compact JSON text under the preferences key "KQData".
// Written without any whitespace, keys in exactly this order, flags as true/false:
//
//   {"Categories":[{"Type":0,"Levels":[{"Id":0,"Success":true,"IsFavorite":false},...]},...]}
//
// Reading is tolerant of what a newer or older game may write: a missing key (or a null) takes its
// default (0, false, an empty list) and any other key is ignored. A text that is not JSON, or
// whose keys hold values of the wrong kind (a string for a flag, a number outside 32 bits for an
// integer, ...), is not a record: FromJson then says why and gives none.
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
    // The record, or none with `error` saying what is wrong with the text.
    static std::optional<DataBase> FromJson(std::string_view text, std::string& error);
};

}  // namespace Vendra::Data
