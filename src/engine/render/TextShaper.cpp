#include "engine/render/TextShaper.h"

#include <hb-ot.h>

#include <cmath>

namespace engine {
namespace {

// HarfBuzz positions are in 1/64 pixel at the scale the shaper sets.
constexpr int kUnitsPerPixel = 64;

float WholePixels(hb_position_t value) {
    return std::round(static_cast<float>(value) / kUnitsPerPixel);
}

hb_position_t AtlasAdvance(hb_font_t*, void* fontData, hb_codepoint_t glyph, void*) {
    GlyphProvider& advances = *static_cast<GlyphProvider*>(fontData);
    return static_cast<hb_position_t>(
        std::lround(advances.GlyphByIndex(glyph).advance * kUnitsPerPixel));
}

// Every other query goes to the parent font, which reads the font's own tables.
hb_font_funcs_t* AtlasAdvanceFuncs() {
    static hb_font_funcs_t* const funcs = [] {
        hb_font_funcs_t* made = hb_font_funcs_create();
        hb_font_funcs_set_glyph_h_advance_func(made, AtlasAdvance, nullptr, nullptr);
        hb_font_funcs_make_immutable(made);
        return made;
    }();
    return funcs;
}

}  // namespace

TextShaper::TextShaper(hb_face_t* face, int pixelSize, GlyphProvider& advances)
    : m_buffer(hb_buffer_create()) {
    if (!face) {
        return;
    }
    const HarfBuzzFontHandle tables(hb_font_create(face));
    hb_ot_font_set_funcs(tables.get());
    const int scale = pixelSize * kUnitsPerPixel;
    hb_font_set_scale(tables.get(), scale, scale);
    hb_font_set_ppem(tables.get(), static_cast<unsigned>(pixelSize),
                     static_cast<unsigned>(pixelSize));
    // The sub-font keeps its parent alive.
    m_font.reset(hb_font_create_sub_font(tables.get()));
    hb_font_set_funcs(m_font.get(), AtlasAdvanceFuncs(), &advances, nullptr);
}

void TextShaper::Shape(std::u32string_view text, size_t start, size_t length,
                       std::vector<ShapedGlyph>& out) {
    if (!m_font || length == 0 || start + length > text.size()) {
        return;
    }
    hb_buffer_t* buffer = m_buffer.get();
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()),
                        static_cast<int>(text.size()), static_cast<unsigned>(start),
                        static_cast<int>(length));
    hb_buffer_guess_segment_properties(buffer);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_shape(m_font.get(), buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    out.reserve(out.size() + count);
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph& glyph = out.emplace_back();
        glyph.glyphIndex = infos[i].codepoint;
        glyph.cluster = static_cast<int>(infos[i].cluster);
        glyph.advance = WholePixels(positions[i].x_advance);
        glyph.offset = {WholePixels(positions[i].x_offset), -WholePixels(positions[i].y_offset)};
    }
}

}  // namespace engine
