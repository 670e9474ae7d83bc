#pragma once
// TextShaper: turns characters into positioned glyphs with HarfBuzz for one font at one pixel
// size, so kerning and mark placement come from the font's OpenType GPOS table (where Noto Sans
// keeps them) and ligatures from GSUB. Each GlyphAtlas owns one and shapes through it; the text
// layout engine reaches it through GlyphProvider::Shape.
//
// HarfBuzz reads the font's tables from the FreeType face (Font::ShapingFace) at this size's
// scale, but takes each glyph's advance from the atlas: the hinted advance the rasteriser draws
// with. Kerning and offsets are rounded to whole pixels, so glyphs stay on the pixel grid and drawn
// 1:1 stay crisp. The game's languages run left to right; the script is guessed from the text
// (the first letter that has one), which suits a text written in one alphabet.
//
// Main thread only, like the face and the atlas.
#include <string_view>
#include <vector>

#include "engine/render/FontHandles.h"
#include "engine/render/GlyphProvider.h"

namespace engine {

class TextShaper {
public:
    // `advances` answers the glyph advances; it must outlive the shaper. A null face makes a
    // shaper whose Shape appends nothing.
    TextShaper(hb_face_t* face, int pixelSize, GlyphProvider& advances);
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // Appends the glyphs of text[start, start + length) in drawing order; the rest of `text` is
    // context only (it shapes nothing but may decide a contextual form). Clusters index `text`.
    void Shape(std::u32string_view text, size_t start, size_t length,
               std::vector<ShapedGlyph>& out);

private:
    HarfBuzzFontHandle m_font;
    HarfBuzzBufferHandle m_buffer;
};

}  // namespace engine
