#include "TextCheck.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/render/LineBreakRules.h"
#include "engine/render/Utf8.h"

namespace kq_content {
namespace {

std::u32string Decode(std::string_view text) {
    std::u32string chars;
    for (size_t pos = 0; pos < text.size();) {
        chars.push_back(engine::Utf8::Next(text, pos));
    }
    return chars;
}

std::string Encode(std::u32string_view chars) {
    std::string out;
    for (char32_t c : chars) {
        engine::Utf8::Append(out, c);
    }
    return out;
}

std::string CodePoint(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' ||
           c == engine::LineBreakRules::kNoBreakSpace ||
           c == engine::LineBreakRules::kNarrowNoBreakSpace;
}

// Letters and digits: what a word is made of, in any script we write.
bool IsWordCharacter(char32_t c) {
    if (c < 0x80) {
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
    }
    return !IsBlank(c) && c != engine::LineBreakRules::kSoftHyphen && c != 0x2014 && c != 0x2013 &&
           (c < 0x2000 || c > 0x206F) && c != 0x00AB && c != 0x00BB;
}

}  // namespace

std::vector<std::string> TextCheck::MissingGlyphs(std::string_view text, const engine::Font& font) {
    std::vector<std::string> faults;
    std::set<char32_t> reported;
    for (char32_t c : Decode(text)) {
        if (c < 0x20 || c == 0x7F || font.GlyphIndex(c) != 0 || !reported.insert(c).second) {
            continue;
        }
        faults.push_back("holds " + CodePoint(c) + " (" + Encode(std::u32string(1, c)) +
                         "), which " + font.FamilyName() + " has no glyph for");
    }
    return faults;
}

std::vector<std::string> TextCheck::LineEnds(const engine::TextLayout& layout) {
    std::vector<std::string> faults;
    const std::u32string chars = Decode(layout.plainText);
    const int count = static_cast<int>(chars.size());
    const auto blank = [&](int i) { return IsBlank(chars[static_cast<size_t>(i)]); };
    bool inCutWord = false;  // the previous line ended inside a word that goes on here
    for (size_t n = 0; n + 1 < layout.lines.size(); ++n) {
        const engine::TextLine& line = layout.lines[n];
        int end = std::min(line.firstChar + line.charCount, count);  // one past the line
        const bool cut = end > line.firstChar && end < count &&
                         IsWordCharacter(chars[static_cast<size_t>(end - 1)]) &&
                         IsWordCharacter(chars[static_cast<size_t>(end)]);
        const std::string where = "line " + std::to_string(n + 1);
        if (cut) {
            if (!inCutWord) {
                int start = end;
                while (start > 0 && !blank(start - 1)) {
                    --start;
                }
                int after = end;
                while (after < count && !blank(after)) {
                    ++after;
                }
                const std::u32string_view word(chars.data() + start,
                                               static_cast<size_t>(after - start));
                faults.push_back(where + " ends inside the word \"" + Encode(word) +
                                 "\", which is wider than its box");
            }
            inCutWord = true;
            continue;
        }
        inCutWord = false;
        while (end > line.firstChar && blank(end - 1)) {
            --end;
        }
        int start = end;
        while (start > line.firstChar && !blank(start - 1)) {
            --start;
        }
        const std::u32string_view word(chars.data() + start, static_cast<size_t>(end - start));
        if (engine::LineBreakRules::IsGluedWord(word)) {
            faults.push_back(where + " ends with the one-letter word \"" + Encode(word) + "\"");
        }
    }
    return faults;
}

}  // namespace kq_content
