#include "TextFitter.h"

#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/ui/DefaultFonts.h"

namespace kq_content {

TextFitter::TextFitter()
    : m_ok(engine::DefaultFonts::Get(false) && engine::DefaultFonts::Get(true)) {}

TextFitter::TextFitter(OwnFonts)
    : m_library(std::make_unique<engine::FontLibrary>()),
      m_regular(m_library->Default(false)),
      m_bold(m_library->Default(true)),
      m_ok(m_regular && m_bold) {}

TextFitter::~TextFitter() = default;

std::shared_ptr<engine::Font> TextFitter::FontFor(bool bold) const {
    if (m_library) {
        return bold ? m_bold : m_regular;
    }
    return engine::DefaultFonts::Get(bold);
}

const engine::TextLayout& TextFitter::Measure(std::string_view text, float width, bool wrap,
                                              int fontSize, bool bold) {
    m_layout = engine::TextLayout{};
    const std::shared_ptr<engine::Font> font = FontFor(bold);
    if (!font) {
        return m_layout;
    }
    engine::TextSettings settings;
    settings.boxSize = {width, 0.0f};
    settings.horizontalOverflow =
        wrap ? engine::HorizontalOverflow::Wrap : engine::HorizontalOverflow::Overflow;
    settings.verticalOverflow = engine::VerticalOverflow::Overflow;
    m_layouter.Layout(text, settings, font->Atlas(engine::Font::ClampPixelSize(fontSize)),
                      m_layout);
    return m_layout;
}

float TextFitter::Height(std::string_view text, float width, int fontSize, bool bold) {
    return Measure(text, width, true, fontSize, bold).fullHeight;
}

float TextFitter::Width(std::string_view text, int fontSize, bool bold) {
    return Measure(text, 0.0f, false, fontSize, bold).width;
}

}  // namespace kq_content
