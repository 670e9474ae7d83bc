#include "engine/render/Font.h"

#include <hb-ft.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/GlyphAtlas.h"

namespace engine {
namespace {

float FromFixed26_6(FT_Pos value) {
    return static_cast<float>(value) / 64.0f;
}

}  // namespace

Font::Font(FreeTypeLibraryHandle library, FreeTypeFaceHandle face, std::vector<uint8_t> bytes,
           std::string name)
    : Object(std::move(name)),
      m_library(std::move(library)),
      m_bytes(std::move(bytes)),
      m_face(std::move(face)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::FromFile(FreeTypeLibraryHandle library, const std::string& path,
                                     int faceIndex) {
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library.get(), path.c_str(), faceIndex, &face) != 0) {
        Log::Error("Fonts: cannot read the font file " + path);
        return nullptr;
    }
    FreeTypeFaceHandle handle(face);
    if (!FT_IS_SCALABLE(face)) {
        Log::Error("Fonts: " + path + " is not a scalable font");
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(std::move(library), std::move(handle), {}, path));
}

std::shared_ptr<Font> Font::FromBytes(FreeTypeLibraryHandle library, std::vector<uint8_t> bytes,
                                      std::string name) {
    FT_Face face = nullptr;
    if (!library || bytes.empty() ||
        FT_New_Memory_Face(library.get(), bytes.data(), static_cast<FT_Long>(bytes.size()), 0,
                           &face) != 0) {
        Log::Error("Fonts: '" + name + "' is not a font that can be read");
        return nullptr;
    }
    FreeTypeFaceHandle handle(face);
    if (!FT_IS_SCALABLE(face)) {
        Log::Error("Fonts: '" + name + "' is not a scalable font");
        return nullptr;
    }
    // The face reads from the vector's buffer, which a move keeps in place.
    return std::shared_ptr<Font>(
        new Font(std::move(library), std::move(handle), std::move(bytes), std::move(name)));
}

std::string Font::FamilyName() const {
    return m_face->family_name ? m_face->family_name : std::string();
}

bool Font::IsBold() const {
    return (m_face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}

int Font::ClampPixelSize(int pixelSize) {
    return std::clamp(pixelSize, 1, kMaxPixelSize);
}

bool Font::UseSize(int pixelSize) {
    pixelSize = ClampPixelSize(pixelSize);
    if (pixelSize == m_activeSize) {
        return true;
    }
    if (FT_Set_Pixel_Sizes(m_face.get(), 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        Log::Error("Fonts: '" + GetName() + "' cannot be drawn at " + std::to_string(pixelSize) +
                   " px");
        m_activeSize = 0;
        return false;
    }
    m_activeSize = pixelSize;
    return true;
}

FontMetrics Font::Metrics(int pixelSize) {
    if (!UseSize(pixelSize)) {
        return {};
    }
    const FT_Size_Metrics& m = m_face->size->metrics;
    FontMetrics metrics;
    metrics.ascender = FromFixed26_6(m.ascender);
    metrics.descender = std::abs(FromFixed26_6(m.descender));
    metrics.lineHeight = FromFixed26_6(m.height);
    return metrics;
}

uint32_t Font::GlyphIndex(char32_t codepoint) const {
    return FT_Get_Char_Index(m_face.get(), static_cast<FT_ULong>(codepoint));
}

hb_face_t* Font::ShapingFace() {
    if (!m_shapingFace) {
        // Reads the tables through FreeType and holds a reference to the face.
        m_shapingFace.reset(hb_ft_face_create_referenced(m_face.get()));
    }
    return m_shapingFace.get();
}

bool Font::Rasterize(uint32_t glyph, int pixelSize, GlyphBitmap& out) {
    out = GlyphBitmap();
    if (!UseSize(pixelSize) || FT_Load_Glyph(m_face.get(), glyph, FT_LOAD_RENDER) != 0) {
        return false;
    }
    const FT_GlyphSlot slot = m_face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.advance = FromFixed26_6(slot->advance.x);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) {
        return true;
    }
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.coverage.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        // A negative pitch stores rows bottom-up.
        const int stored = bitmap.pitch >= 0 ? y : out.height - 1 - y;
        const unsigned char* row =
            bitmap.buffer + static_cast<std::ptrdiff_t>(stored) * std::abs(bitmap.pitch);
        std::memcpy(&out.coverage[static_cast<size_t>(y) * out.width], row,
                    static_cast<size_t>(out.width));
    }
    return true;
}

GlyphAtlas& Font::Atlas(int pixelSize) {
    pixelSize = ClampPixelSize(pixelSize);
    std::unique_ptr<GlyphAtlas>& atlas = m_atlases[pixelSize];
    if (!atlas) {
        atlas = std::make_unique<GlyphAtlas>(*this, pixelSize);
    }
    return *atlas;
}

int Font::NearbyAtlasSize(int pixelSize, float tolerance) const {
    pixelSize = ClampPixelSize(pixelSize);
    const float reach = tolerance * static_cast<float>(pixelSize);
    int best = pixelSize;
    float bestDistance = reach + 1.0f;
    const auto consider = [&](std::map<int, std::unique_ptr<GlyphAtlas>>::const_iterator it) {
        if (it == m_atlases.end() || !it->second) {
            return;
        }
        const float distance = std::fabs(static_cast<float>(it->first - pixelSize));
        if (distance <= reach && distance < bestDistance) {
            best = it->first;
            bestDistance = distance;
        }
    };
    const auto above = m_atlases.lower_bound(pixelSize);
    consider(above);
    if (above != m_atlases.begin()) {
        consider(std::prev(above));
    }
    return best;
}

}  // namespace engine
