#include "engine/events/ListenerArgument.h"

#include <sstream>

namespace engine {

std::string ListenerArgumentText(const ListenerArgument& argument) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            std::ostringstream out;
            out << f;
            return out.str();
        }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const Ref<Object>& o) const { return o ? o->GetName() : "null"; }
    };
    return std::visit(Visitor{}, argument);
}

}  // namespace engine
