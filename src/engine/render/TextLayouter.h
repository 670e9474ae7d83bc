#pragma once
// TextLayouter: the text layout engine. Turns a UTF-8 string with colour markup into glyph quads
// and line metrics for a box (TextLayout). Pure: it draws nothing and needs no renderer, only a
// GlyphProvider for the font and size. Text widgets call it whenever their text, box or settings
// change; the reveal effect changes span colours every frame and relies on nothing moving.
//
// Rules, in the order they apply:
//   - Markup is removed first (RichTextParser); positions are computed from the visible
//     characters only, so colours never move anything. The language rules of LineBreakRules then
//     turn some of their spaces into no-break spaces (plainText keeps the text as given).
//   - "\n" always ends a line. With HorizontalOverflow::Wrap a line also breaks after the last
//     space that keeps it within the box width; spaces that end a line hang past the box and do
//     not count towards its width. A word wider than the box on its own breaks between letters.
//     A tab advances four spaces; other control characters take no room.
//   - Lines are a line height x lineSpacing apart; the first line's top is its ascender above its
//     baseline, the last line's bottom its descender below. With VerticalOverflow::Truncate the
//     lines that do not fit the box height are dropped, but the first line is always kept: a one
//     line label whose box is a little shorter than the font's line still shows.
//   - The shown lines are placed by the anchor: each line horizontally (left, centre, right
//     within the box width), the block vertically (top, middle, bottom within the box height).
//     Line origins and baselines are whole pixels, so glyphs drawn 1:1 stay crisp.
//
// Buffers are reused between calls; laying out every frame allocates nothing once warm.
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
        int end = 0;  // one past the last character on the line, "\n" excluded
    };
    void LookUpGlyphs(GlyphProvider& glyphs);
    float StepBefore(int index, int lineStart, GlyphProvider& glyphs) const;
    float OriginOf(int index, int lineStart, GlyphProvider& glyphs) const;
    void BreakLines(bool wrap, float width, GlyphProvider& glyphs);
    void EmitLine(const LineRange& range, float x, float baseline, TextLayout& out) const;

    RichTextParser m_parser;
    RichTextParser::Result m_parsed;
    std::vector<const GlyphInfo*> m_glyphs;  // null for "\n" and other control characters
    std::vector<float> m_advances;
    std::vector<float> m_pen;  // each character's origin from its line's start
    std::vector<LineRange> m_lines;
};

}  // namespace engine
