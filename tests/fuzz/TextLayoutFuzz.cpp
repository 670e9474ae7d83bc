// Any bytes as a text to show (translations arrive from a download): parsing its markup, shaping
// and breaking it into lines with the default font never crash, and the layout stays within its
// text: every quad names one of its characters, lines follow each other and cover no character
// twice, and every corner is a finite number. The first two bytes choose the box and the size.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayouter.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::FontLibrary fonts;
    static const std::shared_ptr<engine::Font> font = fonts.Default();
    static engine::TextLayouter layouter;
    static engine::TextLayout layout;
    if (!font || size < 2) {
        return 0;
    }
    engine::TextSettings settings;
    settings.boxSize = {static_cast<float>(data[0] & 0x7F) * 4.0f, 200.0f};
    settings.horizontalOverflow =
        data[0] & 0x80 ? engine::HorizontalOverflow::Overflow : engine::HorizontalOverflow::Wrap;
    settings.alignment = static_cast<engine::TextAnchor>(data[1] % 9);
    const int pixelSize = 8 + (data[1] >> 4);
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    layouter.Layout(text, settings, font->Atlas(pixelSize), layout);

    const int chars = static_cast<int>(layout.charColors.size());
    for (const engine::GlyphQuad& quad : layout.quads) {
        Check(quad.charIndex >= 0 && quad.charIndex < chars);
        for (const engine::Vector2& corner : quad.corners) {
            Check(std::isfinite(corner.x) && std::isfinite(corner.y));
        }
    }
    int next = 0;
    for (const engine::TextLine& line : layout.lines) {
        Check(line.firstChar >= next && line.charCount >= 0);
        next = line.firstChar + line.charCount;
        Check(next <= chars);
        Check(std::isfinite(line.width) && line.width >= 0.0f);
    }
    const engine::ColorSpan spans[] = {{chars / 3, chars, engine::Color::Clear()},
                                       {-5, 3, engine::Color::White()}};
    layout.Recolor(spans);
    return 0;
}
