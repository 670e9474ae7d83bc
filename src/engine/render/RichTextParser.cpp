#include "engine/render/RichTextParser.h"

#include <optional>

#include "engine/render/Utf8.h"

namespace engine {
namespace {

constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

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
    const std::optional<Color> color = Color::FromHex(text.substr(digitsStart, end - digitsStart));
    if (color) {
        length = end + 1;
    }
    return color;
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
