#include "game/ui/PadButtonName.h"

#include <utility>

#include "game/translations/I18n.h"

namespace Vendra::UI {

std::string PadButtonName(const engine::Component& at, const std::string& sdlName) {
    static const std::pair<const char*, const char*> kPrinted[] = {{"a", "A"},
                                                                   {"b", "B"},
                                                                   {"x", "X"},
                                                                   {"y", "Y"},
                                                                   {"back", "Back"},
                                                                   {"start", "Start"},
                                                                   {"guide", "Guide"},
                                                                   {"leftshoulder", "LB"},
                                                                   {"rightshoulder", "RB"},
                                                                   {"leftstick", "L3"},
                                                                   {"rightstick", "R3"}};
    for (const auto& [name, printed] : kPrinted) {
        if (sdlName == name) {
            return printed;
        }
    }
    if (sdlName == "dpup" || sdlName == "dpdown" || sdlName == "dpleft" || sdlName == "dpright") {
        const std::string key = "Controls_Pad_" + sdlName;
        const Translations::I18n* i18n = Translations::I18n::Of(at);
        return i18n ? i18n->GetTranslation(key) : key;
    }
    return sdlName;
}

}  // namespace Vendra::UI
