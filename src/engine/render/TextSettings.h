#pragma once
// TextSettings: how a text widget asks for its text to be laid out: the box, wrapping, vertical
// overflow, one of nine anchors, line spacing, base colour and whether markup is read. The font
// and pixel size come with the GlyphProvider passed next to it. All lengths are pixels; a box size
// that is not a finite number counts as 0.
#include <span>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class HorizontalOverflow {
    Wrap,      // lines break at spaces to fit the box width (inside a word that alone is wider)
    Overflow,  // lines break only at "\n" and may run past the box
};

enum class VerticalOverflow {
    Truncate,  // lines that do not fit the box height are dropped (never the first one)
    Overflow,  // every line is kept and may run past the box
};

struct TextSettings {
    Vector2 boxSize;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    float lineSpacing = 1.0f;  // multiplies the font's baseline-to-baseline distance
    Color color = Color::White();
    bool richText = true;
    // When not empty, lines start at these plain-text characters (and after every "\n") and
    // nowhere else, whatever the box width: a text drawn larger or smaller than its authored size
    // keeps the breaks it has there. The caller keeps the indices alive for the call.
    std::span<const int> lineStarts;
};

}  // namespace engine
