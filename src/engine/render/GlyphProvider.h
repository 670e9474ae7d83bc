#pragma once
// GlyphProvider: what the text layout engine needs to know about a font at one pixel size: line
// metrics, the shaped glyphs of a run of characters (with kerning and marks placed), and for each
// glyph its advance, its bitmap's placement and where its pixels are in the atlas. GlyphAtlas is
// the real one (shaping through TextShaper); tests give the layout a fixed-width fake so that wrap
// and alignment cases read as simple arithmetic.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

// Vertical metrics of a font at one size, in pixels, all positive.
struct FontMetrics {
    float ascender = 0.0f;    // baseline to the top of the tallest letters
    float descender = 0.0f;   // baseline to the bottom of the deepest letters
    float lineHeight = 0.0f;  // baseline to baseline at line spacing 1
};

struct GlyphInfo {
    uint32_t glyphIndex = 0;  // the font's own glyph number (kerning is by glyph)
    float advance = 0.0f;     // pen movement after the glyph, pixels
    Vector2 offset;           // bitmap's top-left from the pen on the baseline, pixels, y down
    Vector2 size;             // bitmap size in pixels; zero for spaces
    Vector2 uvMin;            // bitmap's corners in its atlas page, 0..1
    Vector2 uvMax;
    int page = 0;  // atlas page that holds the bitmap
    bool HasPixels() const { return size.x > 0 && size.y > 0; }
};

// One glyph of a shaped run, placed relative to the pen.
struct ShapedGlyph {
    uint32_t glyphIndex = 0;
    int cluster = 0;       // the first character the glyph stands for, an index into the run's text
    float advance = 0.0f;  // pen movement after the glyph, kerning included, whole pixels
    Vector2 offset;        // where the glyph sits from the pen (marks), whole pixels, y down
};

class GlyphProvider {
public:
    virtual ~GlyphProvider() = default;
    virtual const FontMetrics& Metrics() const = 0;
    // The glyph of `codepoint` (the font's missing-glyph box when it has none). The reference
    // stays valid for the provider's lifetime.
    virtual const GlyphInfo& Glyph(char32_t codepoint) = 0;
    // The glyph with the font's own number `glyphIndex`; valid for the provider's lifetime.
    virtual const GlyphInfo& GlyphByIndex(uint32_t glyphIndex) = 0;
    // Appends the glyphs of text[start, start + length), left to right, each cluster's glyphs
    // together; the rest of `text` is context. A character that starts no cluster is drawn by
    // the glyphs of the cluster before it (a ligature, a letter with its combining mark).
    virtual void Shape(std::u32string_view text, size_t start, size_t length,
                       std::vector<ShapedGlyph>& out) = 0;
};

}  // namespace engine
