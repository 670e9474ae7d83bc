#pragma once
// RichTextParser: splits a text widget's string into its visible characters and the colour of
// each. The markup is the colour span the game's reveal effect writes:
//   <color=#RRGGBB> ... </color>     <color=#RRGGBBAA> ... </color>
// Spans nest; a span's colour replaces the colour outside it (alpha included) until its closing
// tag. Anything else that looks like a tag, a malformed colour, or a </color> with no open span is
// ordinary text and shown as written. A span left open runs to the end of the text.
//
// Called by TextLayouter. Buffers are reused between calls.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class RichTextParser {
public:
    struct Result {
        std::u32string chars;       // visible characters, markup removed
        std::vector<Color> colors;  // one per character
        std::string plainText;      // `chars` as UTF-8
    };

    // With `richText` false every character is visible and takes `baseColor`.
    void Parse(std::string_view text, Color baseColor, bool richText, Result& out);

private:
    std::vector<Color> m_spans;
};

}  // namespace engine
