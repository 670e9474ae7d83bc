/*
 * Repaints finished quads in place, starting again from the markup colour where the character has
 * one, so a fade applied every frame does not compound; overlapping spans apply in order.
 */
#include "engine/render/TextLayout.h"

namespace engine {

void TextLayout::Recolor(std::span<const ColorSpan> spans) {
    for (GlyphQuad& quad : quads) {
        const int c = quad.charIndex;
        quad.color = c >= 0 && c < static_cast<int>(charColors.size()) ? charColors[c] : quad.color;
        for (const ColorSpan& span : spans) {
            if (c >= span.firstChar && c - span.firstChar < span.charCount) {
                quad.color = span.Over(quad.color);
            }
        }
    }
}

}  // namespace engine
