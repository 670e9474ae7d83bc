#pragma once
// ECategoryMenu: the four categories of scenes. A value is also the category's position in every
// list of categories (the registry's CategoriesData, the saved record's Categories), and the
// enumerator's name is the category's name wherever it needs one as text (node names such as
// "HandlingEmotionsData", translation keys "Category_<name>", shortcut types).
#include <cstdint>
#include <string>

namespace Vendra::Data {

enum class ECategoryMenu : int32_t {
    HandlingEmotions = 0,
    EngagingCooperation = 1,
    ResolvingConflicts = 2,
    PraiseAndAppreciation = 3,
};

// The enumerator's name; a value without one is written as its number ("7").
std::string CategoryName(ECategoryMenu category);

}  // namespace Vendra::Data
