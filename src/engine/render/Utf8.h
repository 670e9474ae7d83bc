#pragma once
// Utf8: decoding and encoding of UTF-8 for the text code. Decoding never fails: a malformed or
// truncated sequence, an overlong form or a surrogate becomes U+FFFD and decoding goes on with the
// next byte, so any byte string from content or a download lays out without harm.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code point starting at text[pos]; advances pos past it (by at least one byte).
    static char32_t Next(std::string_view text, size_t& pos);
    // Appends the UTF-8 form of `codepoint` (U+FFFD for a value that is not a scalar value).
    static void Append(std::string& out, char32_t codepoint);
};

}  // namespace engine
