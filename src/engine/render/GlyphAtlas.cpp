#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <bit>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Transparent gap around every glyph, so that sampling at a quad's edge never picks up a
// neighbour.
constexpr int kPadding = 1;

int PageSizeFor(int pixelSize) {
    // About 12 x 12 cells of the em size: a Latin alphabet with accents fits on one page.
    const unsigned wanted = static_cast<unsigned>(pixelSize) * 12u;
    return static_cast<int>(std::clamp(std::bit_ceil(wanted), 256u, 2048u));
}

}  // namespace

GlyphAtlas::GlyphAtlas(Font& font, int pixelSize)
    : m_font(font),
      m_pixelSize(Font::ClampPixelSize(pixelSize)),
      m_pageSize(PageSizeFor(m_pixelSize)),
      m_metrics(font.Metrics(m_pixelSize)) {}

GlyphAtlas::~GlyphAtlas() = default;

const GlyphInfo& GlyphAtlas::Glyph(char32_t codepoint) {
    auto it = m_glyphs.find(codepoint);
    if (it == m_glyphs.end()) {
        it = m_glyphs.emplace(codepoint, Rasterize(codepoint)).first;
    }
    return it->second;
}

float GlyphAtlas::Kerning(const GlyphInfo& left, const GlyphInfo& right) {
    const uint64_t key = (static_cast<uint64_t>(left.glyphIndex) << 32) | right.glyphIndex;
    auto it = m_kerning.find(key);
    if (it == m_kerning.end()) {
        it = m_kerning.emplace(key, m_font.Kerning(left.glyphIndex, right.glyphIndex, m_pixelSize))
                 .first;
    }
    return it->second;
}

GlyphInfo GlyphAtlas::Rasterize(char32_t codepoint) {
    const uint32_t glyphIndex = m_font.GlyphIndex(codepoint);
    if (auto it = m_byGlyphIndex.find(glyphIndex); it != m_byGlyphIndex.end()) {
        return it->second;
    }
    GlyphInfo& info = m_byGlyphIndex[glyphIndex];
    info.glyphIndex = glyphIndex;
    ++m_rasterCount;
    if (!m_font.Rasterize(info.glyphIndex, m_pixelSize, m_bitmap)) {
        return info;
    }
    info.advance = m_bitmap.advance;
    info.offset = {static_cast<float>(m_bitmap.left), static_cast<float>(-m_bitmap.top)};
    if (m_bitmap.width == 0 || m_bitmap.height == 0) {
        return info;
    }
    int page = 0;
    int x = 0;
    int y = 0;
    if (!Place(m_bitmap.width, m_bitmap.height, page, x, y)) {
        Log::Warning("Fonts: a glyph of " + std::to_string(m_bitmap.width) + " x " +
                     std::to_string(m_bitmap.height) + " px does not fit an atlas page");
        return info;
    }
    ImageData& pixels = m_pages[page].pixels;
    for (int row = 0; row < m_bitmap.height; ++row) {
        for (int col = 0; col < m_bitmap.width; ++col) {
            const uint8_t coverage =
                m_bitmap.coverage[static_cast<size_t>(row) * m_bitmap.width + col];
            pixels.SetPixel(x + col, y + row, {255, 255, 255, coverage});
        }
    }
    m_pages[page].dirty = true;
    const float side = static_cast<float>(m_pageSize);
    info.size = {static_cast<float>(m_bitmap.width), static_cast<float>(m_bitmap.height)};
    info.page = page;
    info.uvMin = {x / side, y / side};
    info.uvMax = {(x + m_bitmap.width) / side, (y + m_bitmap.height) / side};
    return info;
}

// Shelf packing: glyphs go left to right along a shelf as tall as its tallest glyph; a glyph that
// does not fit starts a new shelf below, and one that does not fit below starts a new page.
bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    const int paddedW = width + 2 * kPadding;
    const int paddedH = height + 2 * kPadding;
    if (paddedW > m_pageSize || paddedH > m_pageSize) {
        return false;
    }
    if (m_pages.empty()) {
        m_pages.emplace_back().pixels = ImageData(m_pageSize, m_pageSize);
    }
    Page* current = &m_pages.back();
    if (current->shelfX + paddedW > m_pageSize) {
        current->shelfY += current->shelfHeight;
        current->shelfX = 0;
        current->shelfHeight = 0;
    }
    if (current->shelfY + paddedH > m_pageSize) {
        m_pages.emplace_back().pixels = ImageData(m_pageSize, m_pageSize);
        current = &m_pages.back();
    }
    page = static_cast<int>(m_pages.size()) - 1;
    x = current->shelfX + kPadding;
    y = current->shelfY + kPadding;
    current->shelfX += paddedW;
    current->shelfHeight = std::max(current->shelfHeight, paddedH);
    return true;
}

const ImageData& GlyphAtlas::PageImage(int page) const {
    static const ImageData kEmpty;
    return page >= 0 && page < PageCount() ? m_pages[page].pixels : kEmpty;
}

Texture* GlyphAtlas::PageTexture(Renderer& renderer, int page) {
    if (page < 0 || page >= PageCount()) {
        return nullptr;
    }
    Page& p = m_pages[page];
    if (!p.texture || !p.texture->BelongsTo(renderer) || !p.texture->Handle()) {
        p.texture = Texture::FromImage(renderer, p.pixels,
                                       m_font.GetName() + " " + std::to_string(m_pixelSize) + "px",
                                       TextureAccess::Streaming);
        p.dirty = false;
    } else if (p.dirty) {
        p.texture->Upload(p.pixels);
        p.dirty = false;
    }
    return p.texture.get();
}

}  // namespace engine
