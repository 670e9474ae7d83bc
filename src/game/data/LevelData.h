#pragma once
// LevelData: one level in the saved progress record (see DataBase for the JSON form). `Id` is the
// level's position in its category, from 0; it is written for readers of the record and never read
// back (the record is matched by position).
#include <cstdint>

namespace Vendra::Data {

class LevelData {
public:
    LevelData() = default;
    LevelData(int32_t id, bool success, bool isFavorite)
        : Id(id), Success(success), IsFavorite(isFavorite) {}

    int32_t Id = 0;
    bool Success = false;
    bool IsFavorite = false;
};

}  // namespace Vendra::Data
