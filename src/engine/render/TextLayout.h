#pragma once
// TextLayout: the result of laying out one text: a quad per visible glyph and the metrics of each
// line, in box-local pixels (origin at the box's top-left, x right, y down). TextLayouter fills
// it; text widgets turn the quads into their mesh (CurvedText bends them), TextPainter draws them.
//
// Positions depend only on the visible characters and the settings, never on colours: changing
// only the colours of markup spans changes only GlyphQuad::color, and Recolor paints colour spans
// over a finished layout without laying it out again (the reveal does, every frame). Fully
// transparent glyphs keep their quads. Vectors are cleared, not freed, by each layout, so a text
// laid out every frame reuses them.
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

struct GlyphQuad {
    // Corners in order top-left, top-right, bottom-right, bottom-left, with matching uvs.
    Vector2 corners[4];
    Vector2 uvs[4];
    Color color;
    int charIndex = 0;  // index in the plain text's characters (code points, markup removed)
    int page = 0;       // atlas page holding the glyph
};

// A colour for `charCount` characters of the plain text from `firstChar` on, over what the markup
// gives them. A fade span (Fade) keeps the characters' own colour and only scales its alpha by
// `color.a`: a word fading in this way never shows in any colour but its own.
struct ColorSpan {
    int firstChar = 0;
    int charCount = 0;
    Color color;
    bool keepsOwnColor = false;
    bool operator==(const ColorSpan&) const = default;

    static ColorSpan Fade(int firstChar, int charCount, float alpha) {
        return {firstChar, charCount, Color{1.0f, 1.0f, 1.0f, alpha}, true};
    }
    // The colour this span gives a character that would otherwise show `below`.
    Color Over(Color below) const {
        return keepsOwnColor ? Color{below.r, below.g, below.b, below.a * color.a} : color;
    }
};

struct TextLine {
    int firstChar = 0;  // index of the line's first character in the plain text's characters
    int charCount = 0;  // characters on the line, including trailing spaces but not the "\n"
    float x = 0.0f;     // left end of the line (after alignment)
    float baseline = 0.0f;
    float width = 0.0f;  // pen extent without trailing spaces
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;    // the lines shown (after truncation)
    std::string plainText;          // the text without markup
    std::vector<Color> charColors;  // each plain character's colour from the markup
    float width = 0.0f;             // widest shown line
    float height = 0.0f;            // from the first line's top to the last shown line's bottom
    float fullHeight = 0.0f;        // the same for every line, truncated or not (preferred height)
    bool truncated = false;         // lines were dropped to fit the box

    int LineCount() const { return static_cast<int>(lines.size()); }
    // Each quad takes its character's markup colour, or the colour of the last span holding it.
    void Recolor(std::span<const ColorSpan> spans);
};

}  // namespace engine
