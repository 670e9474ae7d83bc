#include "game/data/ECategoryMenu.h"

#include "engine/content/TypeRegistry.h"

namespace Vendra::Data {

std::string CategoryName(ECategoryMenu category) {
    switch (category) {
        case ECategoryMenu::HandlingEmotions:
            return "HandlingEmotions";
        case ECategoryMenu::EngagingCooperation:
            return "EngagingCooperation";
        case ECategoryMenu::ResolvingConflicts:
            return "ResolvingConflicts";
        case ECategoryMenu::PraiseAndAppreciation:
            return "PraiseAndAppreciation";
    }
    return std::to_string(static_cast<int32_t>(category));
}

KQ_REGISTER_ENUM(ECategoryMenu, {{"HandlingEmotions", ECategoryMenu::HandlingEmotions},
                                 {"EngagingCooperation", ECategoryMenu::EngagingCooperation},
                                 {"ResolvingConflicts", ECategoryMenu::ResolvingConflicts},
                                 {"PraiseAndAppreciation", ECategoryMenu::PraiseAndAppreciation}});

}  // namespace Vendra::Data
