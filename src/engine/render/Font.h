#pragma once
// Font: one FreeType face (a font file or font bytes from a bundle). It answers metrics at a pixel
// size, hands HarfBuzz its tables for shaping (each GlyphAtlas shapes through its TextShaper, so
// kerning and marks come from the font's GPOS table) and rasterises glyphs; its GlyphAtlas per
// pixel size keeps every glyph it has drawn. FontLibrary makes the system fonts; the content layer
// may make one from bytes.
//
// Pixel sizes are clamped to 1..kMaxPixelSize. Main thread only (a face has one active size).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/FontHandles.h"
#include "engine/render/GlyphProvider.h"

namespace engine {

class GlyphAtlas;

// A rasterised glyph: 8-bit coverage rows, top to bottom, and its placement.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // pen to the bitmap's left edge
    int top = 0;   // baseline up to the bitmap's top edge
    float advance = 0.0f;
    std::vector<uint8_t> coverage;
};

class Font : public Object {
public:
    static constexpr int kMaxPixelSize = 512;

    // Null (with an error line) when the file or bytes are not a font FreeType can read.
    static std::shared_ptr<Font> FromFile(FreeTypeLibraryHandle library, const std::string& path,
                                          int faceIndex = 0);
    static std::shared_ptr<Font> FromBytes(FreeTypeLibraryHandle library,
                                           std::vector<uint8_t> bytes, std::string name);
    ~Font() override;

    std::string FamilyName() const;
    bool IsBold() const;

    FontMetrics Metrics(int pixelSize);
    uint32_t GlyphIndex(char32_t codepoint) const;
    // The face as HarfBuzz reads it, made on first use; null when HarfBuzz cannot read it.
    hb_face_t* ShapingFace();
    // Fills `out` with the glyph's bitmap and placement; false (out empty) when FreeType fails.
    bool Rasterize(uint32_t glyph, int pixelSize, GlyphBitmap& out);

    // The atlas for this font at `pixelSize` (clamped), made on first use and owned by the font.
    GlyphAtlas& Atlas(int pixelSize);
    // The size of the atlas the font already has closest to `pixelSize`, when it is within
    // `tolerance` (a fraction of `pixelSize`) of it; else `pixelSize` (clamped). A text drawn a
    // little larger or smaller than its own size (under a zoom) shares it rather than fill
    // one more atlas with the same glyphs.
    int NearbyAtlasSize(int pixelSize, float tolerance) const;

    static int ClampPixelSize(int pixelSize);

private:
    Font(FreeTypeLibraryHandle library, FreeTypeFaceHandle face, std::vector<uint8_t> bytes,
         std::string name);
    bool UseSize(int pixelSize);

    // Destroyed bottom-up: atlases, the shaping face, then the face, then the bytes it reads,
    // then the library.
    FreeTypeLibraryHandle m_library;
    std::vector<uint8_t> m_bytes;
    FreeTypeFaceHandle m_face;
    int m_activeSize = 0;
    HarfBuzzFaceHandle m_shapingFace;
    std::map<int, std::unique_ptr<GlyphAtlas>> m_atlases;
};

}  // namespace engine
