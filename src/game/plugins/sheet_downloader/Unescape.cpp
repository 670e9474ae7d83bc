#include "game/plugins/sheet_downloader/Unescape.h"

#include <cstdint>
#include <optional>

namespace Vendra::Plugins::SheetDownloader {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsOctalDigit(char c) { return c >= '0' && c <= '7'; }
bool IsWordCharacter(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_'; }

int HexValue(char c) {
    if (IsAsciiDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The value of exactly `digits` hex digits at `at`; nullopt when there are fewer.
std::optional<uint32_t> ReadHex(std::string_view text, size_t at, size_t digits) {
    if (at + digits > text.size()) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (size_t i = 0; i < digits; ++i) {
        const int digit = HexValue(text[at + i]);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return value;
}

void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsHighSurrogate(uint32_t code) { return code >= 0xD800 && code <= 0xDBFF; }
bool IsLowSurrogate(uint32_t code) { return code >= 0xDC00 && code <= 0xDFFF; }

std::optional<char> SimpleEscape(char c) {
    switch (c) {
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        case 'f': return '\f';
        case 'v': return '\v';
        case 'a': return '\a';
        case 'b': return '\b';
        case 'e': return '\x1B';
        default: return std::nullopt;
    }
}

std::optional<char> ControlEscape(char c) {
    if (c >= 'a' && c <= 'z') {
        c = static_cast<char>(c - 'a' + 'A');
    }
    if ((c >= 'A' && c <= 'Z') || c == '@' || c == '[' || c == '\\' || c == ']' || c == '^' ||
        c == '_') {
        return static_cast<char>(c - 64);
    }
    return std::nullopt;
}

// Decodes the escape whose backslash is at `at` into `out`; returns how many characters of
// `text` it used, or 0 when the text at `at` is not an escape of the table.
size_t DecodeEscape(std::string_view text, size_t at, std::string& out) {
    if (at + 1 >= text.size()) {
        return 0;
    }
    const char c = text[at + 1];
    if (const std::optional<char> simple = SimpleEscape(c)) {
        out += *simple;
        return 2;
    }
    if (IsOctalDigit(c)) {
        uint32_t value = 0;
        size_t length = 0;
        while (length < 3 && at + 1 + length < text.size() && IsOctalDigit(text[at + 1 + length])) {
            value = value * 8 + static_cast<uint32_t>(text[at + 1 + length] - '0');
            ++length;
        }
        AppendUtf8(out, value % 256);
        return 1 + length;
    }
    if (c == 'x') {
        const std::optional<uint32_t> value = ReadHex(text, at + 2, 2);
        if (!value) {
            return 0;
        }
        AppendUtf8(out, *value);
        return 4;
    }
    if (c == 'u') {
        const std::optional<uint32_t> value = ReadHex(text, at + 2, 4);
        if (!value) {
            return 0;
        }
        // A surrogate pair written as two escapes is one character; a lone half has no UTF-8
        // form and becomes the replacement character.
        if (IsHighSurrogate(*value) && at + 7 < text.size() && text[at + 6] == '\\' &&
            text[at + 7] == 'u') {
            const std::optional<uint32_t> low = ReadHex(text, at + 8, 4);
            if (low && IsLowSurrogate(*low)) {
                AppendUtf8(out, 0x10000 + ((*value - 0xD800) << 10) + (*low - 0xDC00));
                return 12;
            }
        }
        AppendUtf8(out, IsHighSurrogate(*value) || IsLowSurrogate(*value) ? 0xFFFD : *value);
        return 6;
    }
    if (c == 'c') {
        if (at + 2 >= text.size()) {
            return 0;
        }
        const std::optional<char> control = ControlEscape(text[at + 2]);
        if (!control) {
            return 0;
        }
        out += *control;
        return 3;
    }
    // A byte from 0x80 up starts a multi-byte character, which is outside the table.
    if (static_cast<unsigned char>(c) < 0x80 && !IsWordCharacter(c)) {
        out += c;
        return 2;
    }
    return 0;
}

}  // namespace

std::string Unescape(std::string_view cell) {
    std::string out;
    out.reserve(cell.size());
    size_t i = 0;
    while (i < cell.size()) {
        if (cell[i] == '\\') {
            if (const size_t used = DecodeEscape(cell, i, out)) {
                i += used;
                continue;
            }
        }
        out += cell[i];
        ++i;
    }
    return out;
}

}  // namespace Vendra::Plugins::SheetDownloader
