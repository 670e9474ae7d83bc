#pragma once
// TextLayouter: the text layout engine. Turns a UTF-8 string with colour markup into glyph quads
// and line metrics for a box (TextLayout). Pure: it draws nothing and needs no renderer, only a
// GlyphProvider for the font and size. Text widgets call it whenever their text, box or settings
// change; the reveal effect recolours the finished layout (TextLayout::Recolor) every frame.
//
// Rules, in the order they apply:
//   - Markup is removed first (RichTextParser); positions are computed from the visible
//     characters only, so colours never move anything. The language rules of LineBreakRules then
//     turn some of their spaces into no-break spaces (plainText keeps the text as given).
//   - Each paragraph (the text between "\n"s) is shaped as a whole (GlyphProvider::Shape:
//     kerning, marks, ligatures), split only at tabs and control characters, so a character's
//     place never depends on where the lines break. Kerning between the last character of a line
//     and the first of the next does not count.
//   - "\n" always ends a line. With HorizontalOverflow::Wrap a line also breaks after the last
//     space that keeps it within the box width; spaces that end a line hang past the box and do
//     not count towards its width. Given TextSettings::lineStarts, lines break there instead. A
//     no-break space (U+00A0) is no place to break. A soft hyphen (U+00AD) is invisible unless the
//     line breaks at it, and then a hyphen ends the line (it must fit the box too). A word wider
//     than the box on its own breaks between letters, never inside a cluster (a letter and its
//     combining marks stay together). A tab advances four spaces; other control characters take no
//     room.
//   - Lines are a line height x lineSpacing apart; the first line's top is its ascender above its
//     baseline, the last line's bottom its descender below. With VerticalOverflow::Truncate the
//     lines that do not fit the box height are dropped, but the first line is always kept: a one
//     line label whose box is a little shorter than the font's line still shows.
//   - The shown lines are placed by the anchor: each line horizontally (left, centre, right
//     within the box width), the block vertically (top, middle, bottom within the box height).
//     Line origins and baselines are whole pixels, so glyphs drawn 1:1 stay crisp.
//
// Buffers are reused between calls; laying out every frame allocates nothing once warm.
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/GlyphProvider.h"
#include "engine/render/RichTextParser.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextSettings.h"

namespace engine {

class TextLayouter {
public:
    void Layout(std::string_view text, const TextSettings& settings, GlyphProvider& glyphs,
                TextLayout& out);

private:
    struct LineRange {
        int start = 0;
        int end = 0;              // one past the last character on the line, "\n" excluded
        bool hyphenated = false;  // broken at a soft hyphen, which shows as a hyphen
    };
    // A shaped glyph with its character and its place from that character's pen.
    struct PlacedGlyph {
        const GlyphInfo* glyph = nullptr;
        int charIndex = 0;
        Vector2 offset;
    };
    void ShapeText(GlyphProvider& glyphs);
    void ShapeSegment(GlyphProvider& glyphs, int start, int end);
    float StepBefore(int index, int lineStart) const;
    float OriginOf(int index, int lineStart) const;
    void BreakLines(bool wrap, float width);
    // Lines starting exactly where TextSettings::lineStarts says.
    void KeepLineStarts(std::span<const int> starts);
    float LineWidth(const LineRange& range) const;
    void EmitGlyph(const GlyphInfo& glyph, Vector2 pen, int charIndex, TextLayout& out) const;
    void EmitLine(const LineRange& range, float x, float baseline, TextLayout& out) const;

    RichTextParser m_parser;
    RichTextParser::Result m_parsed;
    std::vector<ShapedGlyph> m_shaped;  // scratch for one segment
    std::vector<PlacedGlyph> m_placed;  // every glyph, in character order
    // Per character: the ink advance of its cluster (0 for a character inside a cluster), the
    // kerning to the next character, and whether a line may start at it.
    std::vector<float> m_advances;
    std::vector<float> m_kerning;
    std::vector<bool> m_clusterStart;
    const GlyphInfo* m_hyphen = nullptr;
    std::vector<float> m_pen;  // each character's origin from its line's start
    std::vector<LineRange> m_lines;
};

}  // namespace engine
