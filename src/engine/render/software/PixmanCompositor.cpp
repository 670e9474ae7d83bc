#include "engine/render/software/PixmanCompositor.h"

#include <pixman.h>

#include <array>
#include <memory>

namespace engine::software {
namespace {

struct PixmanImageDeleter {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanImageDeleter>;

// x / 255 rounded to the nearest, exact for every product of two bytes.
uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

pixman_point_fixed_t Fixed(Vector2 p) {
    return {pixman_double_to_fixed(p.x), pixman_double_to_fixed(p.y)};
}

// Composes `source` over `screen` through the antialiased mask of the quad's two triangles.
void Compose(pixman_image_t* source, const AffineQuad& quad, SDL_Surface& screen,
             std::optional<SDL_Rect> clip) {
    PixmanImage target(pixman_image_create_bits(
        PIXMAN_a8r8g8b8, screen.w, screen.h, static_cast<uint32_t*>(screen.pixels), screen.pitch));
    if (!target) {
        return;
    }
    if (clip) {
        pixman_region32_t region;
        pixman_region32_init_rect(&region, clip->x, clip->y, static_cast<unsigned>(clip->w),
                                  static_cast<unsigned>(clip->h));
        pixman_image_set_clip_region32(target.get(), &region);
        pixman_region32_fini(&region);
    }
    const auto& c = quad.corners;
    const std::array<pixman_triangle_t, 2> triangles = {
        pixman_triangle_t{Fixed(c[0]), Fixed(c[1]), Fixed(c[2])},
        pixman_triangle_t{Fixed(c[0]), Fixed(c[2]), Fixed(c[3])}};
    pixman_composite_triangles(PIXMAN_OP_OVER, source, target.get(), PIXMAN_a8, 0, 0, 0, 0,
                               static_cast<int>(triangles.size()), triangles.data());
}

}  // namespace

void PixmanCompositor::Premultiply(const Picture& picture, const SDL_Rect& texels, SDL_Color tint) {
    m_premultiplied.resize(static_cast<size_t>(texels.w) * static_cast<size_t>(texels.h));
    uint32_t* out = m_premultiplied.data();
    // Byte positions of red, green, blue and alpha in each order; Bgrx has no alpha.
    const bool rgba = picture.order == SourceOrder::Rgba;
    const int red = rgba ? 0 : 2;
    const int blue = rgba ? 2 : 0;
    const bool opaque = picture.order == SourceOrder::Bgrx;
    for (int y = 0; y < texels.h; ++y) {
        const uint8_t* in = picture.pixels +
                            static_cast<std::ptrdiff_t>(texels.y + y) * picture.pitch +
                            static_cast<std::ptrdiff_t>(texels.x) * 4;
        for (int x = 0; x < texels.w; ++x, in += 4) {
            const uint32_t alpha = Div255((opaque ? 255u : in[3]) * tint.a);
            const uint32_t r = Div255(Div255(uint32_t{in[red]} * tint.r) * alpha);
            const uint32_t g = Div255(Div255(uint32_t{in[1]} * tint.g) * alpha);
            const uint32_t b = Div255(Div255(uint32_t{in[blue]} * tint.b) * alpha);
            *out++ = (alpha << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

void PixmanCompositor::Draw(const Picture& picture, const AffineQuad& quad, SDL_Color tint,
                            SDL_Surface& screen, std::optional<SDL_Rect> clip) {
    std::array<double, 6> m{};
    if (!quad.ScreenToTexels(m)) {
        return;  // no area, nothing shows
    }
    Premultiply(picture, quad.texels, tint);
    PixmanImage source(pixman_image_create_bits(PIXMAN_a8r8g8b8, quad.texels.w, quad.texels.h,
                                                m_premultiplied.data(), quad.texels.w * 4));
    if (!source) {
        return;
    }
    pixman_f_transform toTexels{};
    toTexels.m[0][0] = m[0];
    toTexels.m[0][1] = m[1];
    toTexels.m[0][2] = m[2];
    toTexels.m[1][0] = m[3];
    toTexels.m[1][1] = m[4];
    toTexels.m[1][2] = m[5];
    toTexels.m[2][2] = 1.0;
    pixman_transform fixed{};
    if (!pixman_transform_from_pixman_f_transform(&fixed, &toTexels)) {
        return;  // too large a scale for pixman's fixed point
    }
    pixman_image_set_transform(source.get(), &fixed);
    pixman_image_set_filter(source.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // The picture's own border is kept sharp: the mask alone softens the quad's edges.
    pixman_image_set_repeat(source.get(), PIXMAN_REPEAT_PAD);
    Compose(source.get(), quad, screen, clip);
}

void PixmanCompositor::Fill(const AffineQuad& quad, SDL_Color color, SDL_Surface& screen,
                            std::optional<SDL_Rect> clip) {
    // pixman's colours are 16 bits a channel, premultiplied.
    auto wide = [&](uint8_t channel) {
        return static_cast<uint16_t>(Div255(uint32_t{channel} * color.a) * 257);
    };
    const pixman_color_t premultiplied{wide(color.r), wide(color.g), wide(color.b),
                                       static_cast<uint16_t>(color.a * 257)};
    PixmanImage source(pixman_image_create_solid_fill(&premultiplied));
    if (source) {
        Compose(source.get(), quad, screen, clip);
    }
}

}  // namespace engine::software
