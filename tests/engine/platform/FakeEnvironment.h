#pragma once
// EnvironmentOf: an environment lookup over a fixed set of variables, so that a test never reads
// or changes the process's own environment.
#include <map>
#include <optional>
#include <string>

#include "engine/platform/SystemLanguage.h"

namespace engine {

inline SystemLanguage::Environment EnvironmentOf(std::map<std::string, std::string> variables) {
    return
        [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
            auto found = variables.find(name);
            if (found == variables.end()) {
                return std::nullopt;
            }
            return found->second;
        };
}

}  // namespace engine
