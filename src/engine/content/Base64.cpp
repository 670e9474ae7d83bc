#include "engine/content/Base64.h"

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        const uint32_t group = (uint32_t{bytes[i]} << 16) |
                               (left > 1 ? uint32_t{bytes[i + 1]} << 8 : 0) |
                               (left > 2 ? uint32_t{bytes[i + 2]} : 0);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    int values[4];
    int count = 0;
    int padding = 0;
    for (const char c : text) {
        if (IsSpace(c)) {
            continue;
        }
        if (padding > 0 && c != '=') {
            return std::nullopt;  // data after the padding
        }
        if (c == '=') {
            if (count < 2) {
                return std::nullopt;
            }
            ++padding;
            values[count++] = 0;
        } else {
            const int value = ValueOf(c);
            if (value < 0) {
                return std::nullopt;
            }
            values[count++] = value;
        }
        if (count == 4) {
            const uint32_t group = (uint32_t(values[0]) << 18) | (uint32_t(values[1]) << 12) |
                                   (uint32_t(values[2]) << 6) | uint32_t(values[3]);
            bytes.push_back(static_cast<uint8_t>(group >> 16));
            if (padding < 2) {
                bytes.push_back(static_cast<uint8_t>(group >> 8));
            }
            if (padding < 1) {
                bytes.push_back(static_cast<uint8_t>(group));
            }
            count = 0;
            if (padding > 0) {
                padding = 3;  // only whitespace may follow a padded group
            }
        }
    }
    if (count != 0) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
