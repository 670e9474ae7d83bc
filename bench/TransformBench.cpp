// A character tilting in (400 x 540, translucent sides, turned 8 degrees) on the 1920 x 1080
// software screen: through the renderer, which composes it with pixman (bilinear, antialiased
// edges), against the same two triangles handed straight to SDL's rasteriser (nearest texel, stair
// steps along the edges), which is how the renderer drew it before. (Small enough for SDL: its
// rasteriser overflows on large textured triangles, see Renderer::SplitLargeTriangles.)
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/render/ImageData.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 540;

engine::ImageData Character() {
    engine::ImageData image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool body = std::abs(x - kWidth / 2) < kWidth / 3;
            image.SetPixel(x, y,
                           {static_cast<uint8_t>(x % 256), static_cast<uint8_t>(y % 256), 90,
                            static_cast<uint8_t>(body ? 255 : 0)});
        }
    }
    return image;
}

void BM_TiltedCharacter(benchmark::State& state) {
    const bool throughRenderer = state.range(0) == 1;
    auto renderer = engine::Renderer::CreateHeadless();
    auto texture = engine::Texture::FromImage(*renderer, Character(), "character");
    const float angle = 8.0f * 3.14159265f / 180.0f;
    const float c = std::cos(angle), s = std::sin(angle);
    const engine::Vector2 centre(960, 540);
    const engine::Vector2 offsets[4] = {{-kWidth / 2.0f, -kHeight / 2.0f},
                                        {kWidth / 2.0f, -kHeight / 2.0f},
                                        {kWidth / 2.0f, kHeight / 2.0f},
                                        {-kWidth / 2.0f, kHeight / 2.0f}};
    const engine::Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    engine::RenderVertex vertices[4];
    SDL_Vertex sdlVertices[4];
    for (int i = 0; i < 4; ++i) {
        const engine::Vector2 p(centre.x + c * offsets[i].x - s * offsets[i].y,
                                centre.y + s * offsets[i].x + c * offsets[i].y);
        vertices[i] = {p, engine::Color::White(), uvs[i]};
        sdlVertices[i] = {{p.x, p.y}, {255, 255, 255, 255}, {uvs[i].x, uvs[i].y}};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        if (throughRenderer) {
            renderer->DrawGeometry(texture.get(), vertices, indices);
        } else {
            SDL_RenderGeometry(renderer->Handle(), texture->Handle(), sdlVertices, 4, indices, 6);
        }
        SDL_RenderFlush(renderer->Handle());
    }
}
BENCHMARK(BM_TiltedCharacter)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
