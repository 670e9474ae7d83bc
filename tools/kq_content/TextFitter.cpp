#include "TextFitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/MathUtil.h"

#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/ui/DefaultFonts.h"
#include "engine/ui/ScreenShapes.h"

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

const std::vector<float>& TextFitter::Scales() {
    static const std::vector<float> scales = [] {
        std::vector<float> found;
        for (const engine::ScreenShapes::Shape shape : engine::ScreenShapes::kAll) {
            found.push_back(engine::ScreenShapes::CanvasScale(shape));
        }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end(),
                                [](float a, float b) { return std::fabs(a - b) < 1e-4f; }),
                    found.end());
        return found;
    }();
    return scales;
}

const engine::TextLayout& TextFitter::Measure(std::string_view text, float width, bool wrap,
                                              int fontSize, bool bold, float scale) {
    m_layout = engine::TextLayout{};
    const std::shared_ptr<engine::Font> font = FontFor(bold);
    if (!font) {
        return m_layout;
    }
    engine::TextSettings settings;
    settings.boxSize = {width * scale, 0.0f};
    settings.horizontalOverflow =
        wrap ? engine::HorizontalOverflow::Wrap : engine::HorizontalOverflow::Overflow;
    settings.verticalOverflow = engine::VerticalOverflow::Overflow;
    const int pixels = engine::Font::ClampPixelSize(
        engine::MathUtil::RoundToInt(static_cast<float>(std::max(fontSize, 1)) * scale));
    m_layouter.Layout(text, settings, font->Atlas(pixels), m_layout);
    return m_layout;
}

std::string TextFitter::AnswerKey(char kind, std::string_view text, float width, int fontSize,
                                  bool bold) {
    std::string key(1, kind);
    key.push_back(bold ? 'b' : 'r');
    char numbers[sizeof width + sizeof fontSize];
    std::memcpy(numbers, &width, sizeof width);
    std::memcpy(numbers + sizeof width, &fontSize, sizeof fontSize);
    key.append(numbers, sizeof numbers);
    key.append(text);
    return key;
}

float TextFitter::Height(std::string_view text, float width, int fontSize, bool bold) {
    const std::string key = AnswerKey('h', text, width, fontSize, bold);
    if (const auto known = m_answers.find(key); known != m_answers.end()) {
        return known->second;
    }
    float most = 0.0f;
    for (const float scale : Scales()) {
        most = std::max(most, Measure(text, width, true, fontSize, bold, scale).fullHeight / scale);
    }
    m_answers.emplace(key, most);
    return most;
}

float TextFitter::Width(std::string_view text, int fontSize, bool bold) {
    const std::string key = AnswerKey('w', text, 0.0f, fontSize, bold);
    if (const auto known = m_answers.find(key); known != m_answers.end()) {
        return known->second;
    }
    float most = 0.0f;
    for (const float scale : Scales()) {
        most = std::max(most, Measure(text, 0.0f, false, fontSize, bold, scale).width / scale);
    }
    m_answers.emplace(key, most);
    return most;
}

}  // namespace kq_content
