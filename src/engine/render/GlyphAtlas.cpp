#include "engine/render/GlyphAtlas.h"

#include <cmath>

#include <algorithm>
#include <bit>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Transparent gap around every glyph, so that sampling at a quad's edge never picks up a
// neighbour.
constexpr int kPadding = 1;
// Pages grow to this side; only a glyph larger than it gets a larger page.
constexpr int kUsualMaxSide = 1024;
constexpr int kMaxSide = 2048;

int FirstPageSideFor(int pixelSize) {
    // About 4 x 4 cells of the em size: a title or a label fits on the first page.
    const unsigned wanted = static_cast<unsigned>(pixelSize) * 4u;
    return static_cast<int>(std::clamp(std::bit_ceil(wanted), 64u, unsigned(kUsualMaxSide)));
}

}  // namespace

GlyphAtlas::GlyphAtlas(Font& font, int pixelSize)
    : m_font(font),
      m_pixelSize(Font::ClampPixelSize(pixelSize)),
      m_firstPageSide(FirstPageSideFor(m_pixelSize)),
      m_metrics(font.Metrics(m_pixelSize)) {}

GlyphAtlas::~GlyphAtlas() = default;

const GlyphInfo& GlyphAtlas::Glyph(char32_t codepoint) {
    auto it = m_glyphs.find(codepoint);
    if (it == m_glyphs.end()) {
        it = m_glyphs.emplace(codepoint, &GlyphByIndex(m_font.GlyphIndex(codepoint))).first;
    }
    return *it->second;
}

const GlyphInfo& GlyphAtlas::GlyphByIndex(uint32_t glyphIndex) {
    auto it = m_byGlyphIndex.find(glyphIndex);
    if (it == m_byGlyphIndex.end()) {
        it = m_byGlyphIndex.emplace(glyphIndex, Rasterize(glyphIndex)).first;
    }
    return it->second;
}

void GlyphAtlas::Shape(std::u32string_view text, size_t start, size_t length,
                       std::vector<ShapedGlyph>& out) {
    if (!m_shaper) {
        m_shaper = std::make_unique<TextShaper>(m_font.ShapingFace(), m_pixelSize, *this);
    }
    m_shaper->Shape(text, start, length, out);
}

GlyphInfo GlyphAtlas::Rasterize(uint32_t glyphIndex) {
    GlyphInfo info;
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
    Page& target = m_pages[page];
    const size_t side = static_cast<size_t>(target.side);
    const size_t rowsNeeded = static_cast<size_t>(y + m_bitmap.height);
    if (target.coverage.size() < rowsNeeded * side) {
        // Exactly the rows in use: a new shelf is rare, and doubling would hold rows never drawn.
        target.coverage.reserve(rowsNeeded * side);
        target.coverage.resize(rowsNeeded * side, 0);
    }
    for (int row = 0; row < m_bitmap.height; ++row) {
        std::copy_n(m_bitmap.coverage.begin() + static_cast<ptrdiff_t>(row) * m_bitmap.width,
                    m_bitmap.width, target.coverage.begin() + (y + row) * side + x);
    }
    target.cells.push_back({x, y, m_bitmap.width, m_bitmap.height});
    target.dirty = true;
    const float pageSide = static_cast<float>(target.side);
    info.size = {static_cast<float>(m_bitmap.width), static_cast<float>(m_bitmap.height)};
    info.page = page;
    info.uvMin = {x / pageSide, y / pageSide};
    info.uvMax = {(x + m_bitmap.width) / pageSide, (y + m_bitmap.height) / pageSide};
    return info;
}

void GlyphAtlas::AddPage(int paddedWidth, int paddedHeight) {
    int side = m_pages.empty() ? m_firstPageSide : std::min(m_pages.back().side * 2, kUsualMaxSide);
    const unsigned needed =
        std::bit_ceil(static_cast<unsigned>(std::max(paddedWidth, paddedHeight)));
    side = std::max(side, static_cast<int>(needed));
    m_pages.emplace_back().side = side;
}

// Shelf packing: glyphs go left to right along a shelf as tall as its tallest glyph; a glyph that
// does not fit starts a new shelf below, and one that does not fit below starts a new page.
bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    const int paddedW = width + 2 * kPadding;
    const int paddedH = height + 2 * kPadding;
    if (paddedW > kMaxSide || paddedH > kMaxSide) {
        return false;
    }
    if (m_pages.empty()) {
        AddPage(paddedW, paddedH);
    }
    Page* current = &m_pages.back();
    if (current->shelfX + paddedW > current->side) {
        current->shelfY += current->shelfHeight;
        current->shelfX = 0;
        current->shelfHeight = 0;
    }
    if (current->shelfY + paddedH > current->side || paddedW > current->side) {
        AddPage(paddedW, paddedH);
        current = &m_pages.back();
    }
    page = static_cast<int>(m_pages.size()) - 1;
    x = current->shelfX + kPadding;
    y = current->shelfY + kPadding;
    current->shelfX += paddedW;
    current->shelfHeight = std::max(current->shelfHeight, paddedH);
    return true;
}

int GlyphAtlas::PageSide(int page) const {
    return page >= 0 && page < PageCount() ? m_pages[page].side : 0;
}

ImageData GlyphAtlas::PageImage(int page) const {
    if (page < 0 || page >= PageCount()) {
        return {};
    }
    const Page& p = m_pages[page];
    ImageData image(p.side, p.side);
    const size_t side = static_cast<size_t>(p.side);
    for (const Page::Cell& cell : p.cells) {
        for (int row = cell.y; row < cell.y + cell.height; ++row) {
            for (int col = cell.x; col < cell.x + cell.width; ++col) {
                image.SetPixel(col, row, {255, 255, 255, p.coverage[row * side + col]});
            }
        }
    }
    return image;
}

float GlyphAtlas::CoverageAt(int page, float x, float y) const {
    if (page < 0 || page >= PageCount() || !std::isfinite(x) || !std::isfinite(y)) {
        return 0.0f;
    }
    const Page& p = m_pages[page];
    const int rows = p.side > 0 ? static_cast<int>(p.coverage.size()) / p.side : 0;
    const auto at = [&](int col, int row) -> float {
        if (col < 0 || row < 0 || col >= p.side || row >= rows) {
            return 0.0f;
        }
        return p.coverage[static_cast<size_t>(row) * p.side + col] / 255.0f;
    };
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int col = static_cast<int>(fx);
    const int row = static_cast<int>(fy);
    const float tx = x - fx;
    const float ty = y - fy;
    const float top = at(col, row) * (1 - tx) + at(col + 1, row) * tx;
    const float bottom = at(col, row + 1) * (1 - tx) + at(col + 1, row + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

size_t GlyphAtlas::CoverageBytes() const {
    size_t bytes = 0;
    for (const Page& p : m_pages) {
        bytes += p.coverage.capacity();
    }
    return bytes;
}

Texture* GlyphAtlas::PageTexture(Renderer& renderer, int page) {
    if (page < 0 || page >= PageCount()) {
        return nullptr;
    }
    Page& p = m_pages[page];
    if (!p.texture || !p.texture->BelongsTo(renderer) || !p.texture->Handle()) {
        p.texture = Texture::FromImage(renderer, PageImage(page),
                                       m_font.GetName() + " " + std::to_string(m_pixelSize) + "px",
                                       TextureAccess::Streaming);
        p.dirty = false;
    } else if (p.dirty) {
        p.texture->Upload(PageImage(page));
        p.dirty = false;
    }
    return p.texture.get();
}

}  // namespace engine
