#pragma once
// TextMeasure: how readable a text is as it is drawn. Two measures, each a pure function:
//
//   LetterHeight  the pixels from the top of "h" to the bottom of "p" in a face at a pixel size:
//                 the height the game's readable size is set in (a player reads the space a line
//                 of letters takes, not the font's nominal size, which differs between faces);
//   Contrast      the contrast ratio of two colours as the web's accessibility guidelines define
//                 it: (L1 + 0.05) / (L2 + 0.05) of their relative luminances, the lighter over
//                 the darker, from 1 (the same) to 21 (black on white);
//   ContrastOver  the contrast of a text's glyphs, each in its own colour, over the pixels drawn
//                 behind them: the ratio that nine in ten of those pixels reach. A stray line of a
//                 picture under one letter does not fail a text; a picture busy behind a tenth of
//                 it does.
//
// Who calls it: ReadabilityRules (the content check's text size and contrast rules) and the
// tool's tests.
#include "engine/math/Color.h"
#include "engine/render/ImageData.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Affine2D.h"

namespace engine {
class Font;
}

namespace kq_content {

class TextMeasure {
public:
    // Share of the pixels behind a text whose contrast may fall short of what ContrastOver reports.
    static constexpr float kDarkestShare = 0.1f;

    // 0 when the face has no "h" or no "p".
    static float LetterHeight(engine::Font& font, int pixelSize);
    static float Contrast(engine::Color a, engine::Color b);
    // `layout` in box pixels (its quads, top-left origin); `boxToDevice` maps box pixels to the
    // pixels of `behind` (top-left origin); `behind` is the picture drawn without the text. A
    // glyph's alpha times `opacity` (the groups it is drawn in) blends its colour with each pixel
    // first. 21 when no glyph lies on the picture.
    static float ContrastOver(const engine::TextLayout& layout, const engine::Affine2D& boxToDevice,
                              const engine::ImageData& behind, float opacity = 1.0f);
};

}  // namespace kq_content
