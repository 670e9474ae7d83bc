#pragma once
// Base64: the standard alphabet with '=' padding (RFC 4648), for the binary files a bundle carries
// ("base64": "..."). Decoding skips whitespace, so long values may be wrapped.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    // nullopt for a character outside the alphabet, misplaced padding or a truncated last group.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace engine
