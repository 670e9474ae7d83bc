#pragma once
// CategoryData: one category in the saved progress record (see DataBase for the JSON form): its
// type, written as the enumerator's number and never read back, and its levels in display order.
#include <vector>

#include "game/data/ECategoryMenu.h"
#include "game/data/LevelData.h"

namespace Vendra::Data {

class CategoryData {
public:
    CategoryData() = default;
    explicit CategoryData(ECategoryMenu type) : Type(type) {}

    ECategoryMenu Type = ECategoryMenu::HandlingEmotions;
    std::vector<LevelData> Levels;
};

}  // namespace Vendra::Data
