#include "engine/render/RichTextParser.h"

#include <optional>

#include "engine/render/Utf8.h"

namespace engine {
namespace {

constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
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

// "<color=#RRGGBB>" or "<color=#RRGGBBAA>" at the start of `text`: its colour and length.
std::optional<Color> ReadOpenTag(std::string_view text, size_t& length) {
    if (!text.starts_with(kOpen)) {
        return std::nullopt;
    }
    const size_t digitsStart = kOpen.size();
    const size_t end = text.find('>', digitsStart);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view digits = text.substr(digitsStart, end - digitsStart);
    if (digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexDigit(digits[i]);
        const int low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes[i / 2] = static_cast<uint8_t>(high * 16 + low);
    }
    length = end + 1;
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace

void RichTextParser::Parse(std::string_view text, Color baseColor, bool richText, Result& out) {
    out.chars.clear();
    out.colors.clear();
    out.plainText.clear();
    m_spans.clear();
    size_t pos = 0;
    while (pos < text.size()) {
        if (richText && text[pos] == '<') {
            const std::string_view rest = text.substr(pos);
            size_t length = 0;
            if (std::optional<Color> color = ReadOpenTag(rest, length)) {
                m_spans.push_back(*color);
                pos += length;
                continue;
            }
            if (rest.starts_with(kClose) && !m_spans.empty()) {
                m_spans.pop_back();
                pos += kClose.size();
                continue;
            }
        }
        const size_t start = pos;
        const char32_t c = Utf8::Next(text, pos);
        out.chars.push_back(c);
        out.colors.push_back(m_spans.empty() ? baseColor : m_spans.back());
        if (c == Utf8::kReplacement) {
            Utf8::Append(out.plainText, c);
        } else {
            out.plainText.append(text.substr(start, pos - start));
        }
    }
}

}  // namespace engine
