#pragma once
// TextFitter: measures texts exactly as the game's text widgets will lay them out: the engine's
// TextLayouter (shaped runs, kerning, the same line breaks) with the default font (the family the widgets fall back to when content names no
// font), at the canvas's reference scale of one pixel per unit, so the level layout for the
// 1920 x 1080 canvas can give every text box the height its longest translation needs.
//
// Who calls it: LevelTemplateBuilder while it sizes narration boxes, speech clouds, pop-ups and
// answer buttons. Without a readable default font every height is 0 and Ok() is false; the
// compiler then stops with an error rather than ship boxes it could not size.
//
// The tool measures with the process's shared default fonts. The game's live build measures on a
// worker while the game draws with those: its fitter has fonts of its own (OwnFonts), used by
// that one thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/TextLayout.h"
#include "engine/render/TextLayouter.h"

namespace engine {
class Font;
class FontLibrary;
}  // namespace engine

namespace kq_content {

class TextFitter {
public:
    struct OwnFonts {};

    TextFitter();
    explicit TextFitter(OwnFonts);
    ~TextFitter();
    TextFitter(const TextFitter&) = delete;
    TextFitter& operator=(const TextFitter&) = delete;

    bool Ok() const { return m_ok; }
    // Height in canvas units of `text` wrapped at `width` (every line kept).
    float Height(std::string_view text, float width, int fontSize, bool bold);
    // Width of the widest line of `text` without wrapping.
    float Width(std::string_view text, int fontSize, bool bold);

private:
    const engine::TextLayout& Measure(std::string_view text, float width, bool wrap, int fontSize,
                                      bool bold);

    std::shared_ptr<engine::Font> FontFor(bool bold) const;

    std::unique_ptr<engine::FontLibrary> m_library;  // with OwnFonts only
    std::shared_ptr<engine::Font> m_regular;
    std::shared_ptr<engine::Font> m_bold;
    bool m_ok = false;
    engine::TextLayouter m_layouter;
    engine::TextLayout m_layout;
};

}  // namespace kq_content
