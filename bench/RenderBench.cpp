// The software renderer's own blend on the pictures a level cross-fade draws: a full-screen
// background without an alpha channel at a lowered alpha, and a translucent character. Argument:
// 1 lets the loop take eight pixels a step where the processor has AVX2, 0 keeps it to four.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/render/SoftwareBlend.h"

namespace {

void Blend(benchmark::State& state, int width, int height, engine::SourceOrder order,
           uint8_t alpha) {
    engine::AllowWideBlend(state.range(0) != 0);
    const int screenWidth = 1920;
    std::vector<uint8_t> screen(static_cast<size_t>(screenWidth) * 1080 * 4, 90);
    std::vector<uint8_t> picture(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < picture.size(); ++i) {
        // Every third pixel transparent, the rest of mixed alpha: a character's edges and body.
        picture[i] = static_cast<uint8_t>((i % 4 == 3) ? ((i / 4) % 3 == 0 ? 0 : 40 + i % 200)
                                                       : (i * 37) % 256);
    }
    engine::BlendSource source;
    source.pixels = picture.data();
    source.pitch = width * 4;
    source.order = order;
    for (auto _ : state) {
        engine::BlendOver(screen.data(), screenWidth * 4, source, width, height,
                          {255, 255, 255, alpha});
        benchmark::DoNotOptimize(screen.data());
    }
    state.SetItemsProcessed(state.iterations() * width * height);
    engine::AllowWideBlend(true);
}

void BM_BlendFadingBackground1080p(benchmark::State& state) {
    Blend(state, 1920, 1080, engine::SourceOrder::Bgrx, 100);
}
BENCHMARK(BM_BlendFadingBackground1080p)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_BlendFadingCharacter(benchmark::State& state) {
    Blend(state, 560, 756, engine::SourceOrder::Rgba, 150);
}
BENCHMARK(BM_BlendFadingCharacter)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
