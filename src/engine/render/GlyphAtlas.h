#pragma once
// GlyphAtlas: every glyph of one font at one pixel size that has been asked for, rasterised once
// and packed into texture pages. The text layout engine reads glyph metrics from it (it is the
// real GlyphProvider); the painter draws from its pages. Made by Font::Atlas and owned by the font.
//
// Pages have a fixed size chosen from the pixel size (room for a few hundred glyphs), and a glyph
// never moves once placed, so quads laid out earlier stay valid when more glyphs arrive: a new
// page is added instead of growing one. Page pixels are white with the glyph's coverage as alpha,
// so a quad's vertex colour is the text colour.
//
// Laying out the same text again rasterises nothing; RasterCount() makes that checkable.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphProvider.h"
#include "engine/render/ImageData.h"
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
    float Kerning(const GlyphInfo& left, const GlyphInfo& right) override;

    int PixelSize() const { return m_pixelSize; }
    int PageSize() const { return m_pageSize; }
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    const ImageData& PageImage(int page) const;
    // The page as a texture of `renderer`, uploaded again only when glyphs were added since; null
    // for a page that does not exist.
    Texture* PageTexture(Renderer& renderer, int page);

    // How many glyphs have been rasterised so far.
    int RasterCount() const { return m_rasterCount; }

private:
    struct Page {
        ImageData pixels;
        std::unique_ptr<Texture> texture;
        bool dirty = true;
        int shelfX = 0;  // next free column on the current shelf
        int shelfY = 0;  // top of the current shelf
        int shelfHeight = 0;
    };
    GlyphInfo Rasterize(char32_t codepoint);
    bool Place(int width, int height, int& page, int& x, int& y);

    Font& m_font;
    int m_pixelSize;
    int m_pageSize;
    FontMetrics m_metrics;
    std::unordered_map<char32_t, GlyphInfo> m_glyphs;
    // Characters the font draws with the same glyph (every missing one: the box) share a raster.
    std::unordered_map<uint32_t, GlyphInfo> m_byGlyphIndex;
    std::unordered_map<uint64_t, float> m_kerning;
    std::vector<Page> m_pages;
    GlyphBitmap m_bitmap;  // reused for every rasterisation
    int m_rasterCount = 0;
};

}  // namespace engine
