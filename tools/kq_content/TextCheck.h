#pragma once
// TextCheck: what the content check finds wrong in one text as a widget shows it, beyond its size:
// a character the font has no glyph for (it would show as an empty box), and a laid-out line that
// ends badly: with a one-letter word that LineBreakRules keeps off a line's end ("z" left alone
// before a line break the author typed, or a breaker that broke at a no-break space), or inside a
// word that did not fit its box and was cut between letters (shorten it or give it a soft hyphen).
//
// Who calls it: ContentCheck, for every language of every text of the packaged table (glyphs) and
// of every translated text of the levels (lines). Each fault is one sentence without a file name;
// the caller puts the file, the key and the language in front.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace kq_content {

class TextCheck {
public:
    // "holds U+0491 (ґ), which Noto Sans has no glyph for", once per missing character.
    static std::vector<std::string> MissingGlyphs(std::string_view text, const engine::Font& font);
    // "line 2 ends with the one-letter word \"z\"", "line 1 ends inside the word \"Kinder...\"".
    static std::vector<std::string> LineEnds(const engine::TextLayout& layout);
};

}  // namespace kq_content
