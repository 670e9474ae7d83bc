#pragma once
// TextFitter: measures texts exactly as the game's text widgets will lay them out: the engine's
// TextLayouter (shaped runs, kerning, the same line breaks) with the default font (the family the
// widgets fall back to when content names no font), at the pixel size each of the game's screen
// shapes (ScreenShapes) draws it at, so the level layout for the 1920 x 1080 canvas can give every
// text box the height its longest translation needs on every screen. Glyph sizes and line heights
// are whole pixels, so a text that just fits at one scale may need a little more room, in canvas
// units, at another.
//
// Who calls it: LevelTemplateBuilder while it sizes narration boxes, speech clouds, pop-ups and
// answer buttons. Without a readable default font every height is 0 and Ok() is false; the
// compiler then stops with an error rather than ship boxes it could not size.
//
// Height and Width remember their answers for the life of the fitter: the game's live build keeps
// one fitter across reloads, and an edit changes a few texts of the many it measures again.
//
// The tool measures with the process's shared default fonts. The game's live build measures on a
// worker while the game draws with those: its fitter has fonts of its own (OwnFonts), used by
// that one thread only.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
    // Height in canvas units of `text` wrapped at `width` (every line kept), the most it takes
    // on any screen shape.
    float Height(std::string_view text, float width, int fontSize, bool bold);
    // Width of the widest line of `text` without wrapping, the most on any screen shape.
    float Width(std::string_view text, int fontSize, bool bold);
    // The layout at `scale` device pixels per canvas unit, in pixels.
    const engine::TextLayout& Measure(std::string_view text, float width, bool wrap, int fontSize,
                                      bool bold, float scale);

    // The distinct scales of the screen shapes, smallest first.
    static const std::vector<float>& Scales();

private:
    std::shared_ptr<engine::Font> FontFor(bool bold) const;
    // The key of one Height or Width question: every input that decides the answer.
    static std::string AnswerKey(char kind, std::string_view text, float width, int fontSize,
                                 bool bold);

    std::unique_ptr<engine::FontLibrary> m_library;  // with OwnFonts only
    std::shared_ptr<engine::Font> m_regular;
    std::shared_ptr<engine::Font> m_bold;
    bool m_ok = false;
    engine::TextLayouter m_layouter;
    engine::TextLayout m_layout;
    std::unordered_map<std::string, float> m_answers;
};

}  // namespace kq_content
