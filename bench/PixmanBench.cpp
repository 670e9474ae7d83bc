// pixman composing the pictures of RenderBench.cpp, for the choice between it and our own blend
// (SoftwareBlend): OVER with a solid mask for the alpha, onto a 1920 x 1080 x8r8g8b8 screen;
// and the stretched copy (the intro's 1024 x 1024 logo drawn at 445 x 445, nearly opaque) with a
// scaling transform and bilinear filtering, against SDL's linear stretch into a scratch followed
// by our blend, which is what the software back end does today. pixman takes premultiplied
// alpha; the game's pictures are straight, so a pixman back end would convert them once per
// upload (not measured here).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/SoftwareBlend.h"

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

struct ImageDeleter {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using Image = std::unique_ptr<pixman_image_t, ImageDeleter>;

// A character-like picture, premultiplied: every third pixel transparent, the rest mixed.
std::vector<uint32_t> Picture(int width, int height, bool opaque) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t alpha = opaque ? 255 : ((i % 3 == 0) ? 0 : 40 + i % 200);
        const uint32_t grey = (i * 37) % 256 * alpha / 255;
        pixels[i] = alpha << 24 | grey << 16 | grey << 8 | grey;
    }
    return pixels;
}

void Compose(benchmark::State& state, int width, int height, bool opaque, uint16_t alpha) {
    std::vector<uint32_t> screen(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0x5a5a5a5a);
    std::vector<uint32_t> picture = Picture(width, height, opaque);
    const Image target(pixman_image_create_bits(PIXMAN_x8r8g8b8, kScreenWidth, kScreenHeight,
                                                screen.data(), kScreenWidth * 4));
    const Image source(pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, width,
                                                height, picture.data(), width * 4));
    const pixman_color_t maskColor{0, 0, 0, static_cast<uint16_t>(alpha * 257)};
    const Image mask(pixman_image_create_solid_fill(&maskColor));
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, source.get(), mask.get(), target.get(), 0, 0, 0, 0,
                                 0, 0, width, height);
        benchmark::DoNotOptimize(screen.data());
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}

void BM_PixmanFadingBackground1080p(benchmark::State& state) {
    Compose(state, 1920, 1080, true, 100);
}
BENCHMARK(BM_PixmanFadingBackground1080p)->Unit(benchmark::kMicrosecond);

void BM_PixmanFadingCharacter(benchmark::State& state) {
    Compose(state, 560, 756, false, 150);
}
BENCHMARK(BM_PixmanFadingCharacter)->Unit(benchmark::kMicrosecond);

constexpr int kLogoSide = 1024;
constexpr int kDrawnSide = 445;
constexpr uint8_t kLogoAlpha = 240;

void BM_PixmanStretchedLogo(benchmark::State& state) {
    std::vector<uint32_t> screen(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0x5a5a5a5a);
    std::vector<uint32_t> picture = Picture(kLogoSide, kLogoSide, false);
    const Image target(pixman_image_create_bits(PIXMAN_x8r8g8b8, kScreenWidth, kScreenHeight,
                                                screen.data(), kScreenWidth * 4));
    const Image source(pixman_image_create_bits(PIXMAN_a8r8g8b8, kLogoSide, kLogoSide,
                                                picture.data(), kLogoSide * 4));
    pixman_transform_t scale;
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(double(kLogoSide) / kDrawnSide),
                                pixman_double_to_fixed(double(kLogoSide) / kDrawnSide));
    pixman_image_set_transform(source.get(), &scale);
    pixman_image_set_filter(source.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    const pixman_color_t maskColor{0, 0, 0, static_cast<uint16_t>(kLogoAlpha * 257)};
    const Image mask(pixman_image_create_solid_fill(&maskColor));
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, source.get(), mask.get(), target.get(), 0, 0, 0, 0,
                                 700, 300, kDrawnSide, kDrawnSide);
        benchmark::DoNotOptimize(screen.data());
    }
}
BENCHMARK(BM_PixmanStretchedLogo)->Unit(benchmark::kMicrosecond);

// Today's path for the same draw: SDL's linear stretch into a scratch of the drawn size, then
// our blend onto the screen.
void BM_StretchThenBlendLogo(benchmark::State& state) {
    std::vector<uint8_t> screen(static_cast<size_t>(kScreenWidth) * kScreenHeight * 4, 90);
    std::vector<uint32_t> picture = Picture(kLogoSide, kLogoSide, false);
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), kLogoSide, kLogoSide, 32,
                                                           kLogoSide * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* scratch =
        SDL_CreateRGBSurfaceWithFormat(0, kDrawnSide, kDrawnSide, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect into{0, 0, kDrawnSide, kDrawnSide};
    engine::BlendSource source;
    source.pixels = static_cast<const uint8_t*>(scratch->pixels);
    source.pitch = scratch->pitch;
    source.order = engine::SourceOrder::Bgra;
    for (auto _ : state) {
        SDL_SoftStretchLinear(from, nullptr, scratch, &into);
        engine::BlendOver(screen.data() + (300 * kScreenWidth + 700) * 4, kScreenWidth * 4, source,
                          kDrawnSide, kDrawnSide, {255, 255, 255, kLogoAlpha});
        benchmark::DoNotOptimize(screen.data());
    }
    SDL_FreeSurface(scratch);
    SDL_FreeSurface(from);
}
BENCHMARK(BM_StretchThenBlendLogo)->Unit(benchmark::kMicrosecond);

}  // namespace
