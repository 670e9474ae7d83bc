#include "engine/core/LogQuote.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// The length of the well-formed UTF-8 sequence at `text[at]` (two to four bytes), or 0 when the
// bytes there are not one (a stray continuation byte, an overlong form, a surrogate, a sequence
// cut off).
size_t Utf8SequenceLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[at + i]); };
    const uint8_t lead = byte(0);
    size_t length = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf) {
            return 0;
        }
    }
    return length;
}

void AppendEscapedByte(std::string& out, uint8_t byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (byte) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
    }
}

}  // namespace

std::string LogQuote(std::string_view text, size_t limit) {
    std::string out;
    out.reserve(std::min(text.size(), limit) + 32);
    size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<uint8_t>(text[at]);
        if (byte >= 0x80) {
            const size_t length = Utf8SequenceLength(text, at);
            if (length > 0) {
                if (at + length > limit) {
                    break;
                }
                out.append(text.substr(at, length));
                at += length;
                continue;
            }
        }
        if (at + 1 > limit) {
            break;
        }
        if (byte < 0x20 || byte >= 0x7f) {
            AppendEscapedByte(out, byte);
        } else {
            out += static_cast<char>(byte);
        }
        ++at;
    }
    if (at < text.size()) {
        out += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return out;
}

}  // namespace engine
