#pragma once
// GlyphAtlas: every glyph of one font at one pixel size that has been asked for, rasterised once
// and packed into texture pages. The text layout engine shapes text and reads glyph metrics
// through it (it is the real GlyphProvider, shaping with its own TextShaper); the painter draws
// from its pages. Made by Font::Atlas and owned by the font.
//
// A glyph never moves once placed, so quads laid out earlier stay valid when more glyphs arrive:
// a new page is added instead of growing one. Most atlases hold a handful of glyphs (a title at
// one size, a button label), so the first page is small - room for about 4 x 4 glyphs of the em
// size - and each further page has twice the side of the one before, up to 1024 px (larger only
// when one glyph needs it). An atlas's pages thus stay within a few times what its glyphs cover,
// and a page count stays small for the few atlases that hold whole alphabets.
//
// The atlas keeps only the coverage (one byte a pixel) of the rows its glyphs use; the page
// texture is white with that coverage as alpha, so a quad's vertex colour is the text colour. The
// RGBA picture a texture upload needs is built for the upload and dropped after it.
//
// Laying out the same text again rasterises nothing; RasterCount() makes that checkable.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphProvider.h"
#include "engine/render/ImageData.h"
#include "engine/render/TextShaper.h"
#include "engine/render/Texture.h"

namespace engine {

class Renderer;

class GlyphAtlas : public GlyphProvider {
public:
    GlyphAtlas(Font& font, int pixelSize);
    ~GlyphAtlas() override;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const FontMetrics& Metrics() const override { return m_metrics; }
    const GlyphInfo& Glyph(char32_t codepoint) override;
    const GlyphInfo& GlyphByIndex(uint32_t glyphIndex) override;
    void Shape(std::u32string_view text, size_t start, size_t length,
               std::vector<ShapedGlyph>& out) override;

    int PixelSize() const { return m_pixelSize; }
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    // Side of a square page in pixels; 0 for a page that does not exist.
    int PageSide(int page) const;
    // The page as the texture sees it (white, coverage as alpha); empty for a page that does not
    // exist. Built on each call.
    ImageData PageImage(int page) const;
    // The coverage (0..1) at (x, y) of a page in its pixels, bilinear between pixel centres (the
    // centre of pixel (i, j) is (i, j)); 0 outside the page or its rows in use.
    float CoverageAt(int page, float x, float y) const;
    // Bytes the atlas holds for its pages outside the textures: the coverage rows in use.
    size_t CoverageBytes() const;
    // The page as a texture of `renderer`, uploaded again only when glyphs were added since; null
    // for a page that does not exist.
    Texture* PageTexture(Renderer& renderer, int page);

    // How many glyphs have been rasterised so far.
    int RasterCount() const { return m_rasterCount; }

private:
    struct Page {
        int side = 0;
        std::vector<uint8_t> coverage;  // side bytes a row, only as many rows as glyphs reach
        struct Cell {
            int x, y, width, height;
        };
        std::vector<Cell> cells;  // where glyphs are: their pixels are white in the texture
        std::unique_ptr<Texture> texture;
        bool dirty = true;
        int shelfX = 0;  // next free column on the current shelf
        int shelfY = 0;  // top of the current shelf
        int shelfHeight = 0;
    };
    GlyphInfo Rasterize(uint32_t glyphIndex);
    bool Place(int width, int height, int& page, int& x, int& y);
    void AddPage(int paddedWidth, int paddedHeight);

    Font& m_font;
    int m_pixelSize;
    int m_firstPageSide;
    FontMetrics m_metrics;
    std::unordered_map<char32_t, const GlyphInfo*> m_glyphs;
    // Every raster by glyph; characters the font draws with the same glyph (every missing one: the
    // box) share one. Its nodes never move, so references to them stay valid.
    std::unordered_map<uint32_t, GlyphInfo> m_byGlyphIndex;
    std::vector<Page> m_pages;
    std::unique_ptr<TextShaper> m_shaper;  // made on the first Shape
    GlyphBitmap m_bitmap;                  // reused for every rasterisation
    int m_rasterCount = 0;
};

}  // namespace engine
