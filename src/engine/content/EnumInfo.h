#pragma once
// EnumInfo: the names of a registered enum's values, so that content may write an enum field by
// name ("Middle") as well as by number (1). Registered with TypeRegistry::RegisterEnum; read by the
// enum field codec.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> values;  // in declaration order

    std::optional<int64_t> ValueOf(std::string_view valueName) const {
        for (const auto& [n, v] : values) {
            if (n == valueName) {
                return v;
            }
        }
        return std::nullopt;
    }
    const std::string* NameOf(int64_t value) const {
        for (const auto& [n, v] : values) {
            if (v == value) {
                return &n;
            }
        }
        return nullptr;
    }
};

}  // namespace engine
