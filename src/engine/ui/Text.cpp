#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RichTextParser.h"
#include "engine/render/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultFonts.h"
#include "engine/ui/FontAsset.h"

namespace engine {

Text::Text() {
    m_color = Color::Black();
}

void Text::MarkTextChanged() {
    ++m_revision;
    SetVerticesDirty();
}

void Text::SetText(std::string text) {
    const bool hadSpans = !m_colorSpans.empty();
    m_colorSpans.clear();
    if (m_text == text) {
        if (hadSpans) {
            SetVerticesDirty();
        }
        return;
    }
    m_text = std::move(text);
    MarkTextChanged();
}

void Text::SetColorSpans(std::span<const ColorSpan> spans) {
    if (std::equal(spans.begin(), spans.end(), m_colorSpans.begin(), m_colorSpans.end())) {
        return;
    }
    m_colorSpans.assign(spans.begin(), spans.end());
    SetVerticesDirty();
}

std::string Text::ShownText() const {
    RichTextParser parser;
    RichTextParser::Result parsed;
    parser.Parse(m_text, Color::White(), m_richText, parsed);
    for (const ColorSpan& span : m_colorSpans) {
        const int first = std::max(span.firstChar, 0);
        const int end = static_cast<int>(std::min<int64_t>(
            static_cast<int64_t>(span.firstChar) + span.charCount, parsed.colors.size()));
        for (int i = first; i < end; ++i) {
            parsed.colors[i] = span.Over(parsed.colors[i]);
        }
    }
    std::string shown;
    for (size_t i = 0; i < parsed.chars.size(); ++i) {
        if (parsed.colors[i].a > 0.0f) {
            Utf8::Append(shown, parsed.chars[i]);
        }
    }
    return shown;
}

void Text::SetFont(Ref<FontAsset> font) {
    m_font = font;
    MarkTextChanged();
}

void Text::SetFontStyle(FontStyle style) {
    m_fontStyle = style;
    MarkTextChanged();
}

void Text::SetFontSize(int size) {
    m_fontSize = size;
    MarkTextChanged();
}

void Text::SetAlignment(TextAnchor alignment) {
    m_alignment = alignment;
    MarkTextChanged();
}

void Text::SetHorizontalOverflow(HorizontalOverflow overflow) {
    m_horizontalOverflow = overflow;
    MarkTextChanged();
}

void Text::SetVerticalOverflow(VerticalOverflow overflow) {
    m_verticalOverflow = overflow;
    MarkTextChanged();
}

void Text::SetLineSpacing(float spacing) {
    m_lineSpacing = spacing;
    MarkTextChanged();
}

void Text::SetRichText(bool value) {
    m_richText = value;
    MarkTextChanged();
}

Text::Sizing Text::CurrentSizing() const {
    Sizing sizing;
    if (const FontAsset* asset = m_font.Get()) {
        sizing.font = asset->GetFont();
    }
    if (!sizing.font) {
        sizing.font = DefaultFonts::Get(m_fontStyle == FontStyle::Bold);
    }
    if (const Canvas* canvas = Canvas::RootCanvasOf(GetNode())) {
        sizing.scale = canvas->AppliedScale();
    }
    const float pixels = static_cast<float>(std::max(m_fontSize, 1)) * sizing.scale;
    sizing.pixelSize = Font::ClampPixelSize(MathUtil::RoundToInt(pixels));
    return sizing;
}

TextSettings Text::SettingsFor(Vector2 boxSize, float scale) const {
    TextSettings settings;
    settings.boxSize = boxSize * scale;
    settings.alignment = m_alignment;
    settings.horizontalOverflow = m_horizontalOverflow;
    settings.verticalOverflow = m_verticalOverflow;
    settings.lineSpacing = m_lineSpacing;
    settings.color = m_color;
    settings.richText = m_richText;
    return settings;
}

void Text::OnPopulateMesh(UiMesh& mesh) {
    const Sizing sizing = CurrentSizing();
    m_layoutFont = sizing.font;
    m_layoutPixelSize = sizing.pixelSize;
    m_unitsPerPixel = 1.0f / sizing.scale;
    const Rect rect = GetNode().LocalRect();
    LayoutKey key{m_revision, sizing.font, sizing.pixelSize, sizing.scale, rect.Size(), m_color};
    if (!sizing.font) {
        m_layout.quads.clear();
        m_layout.lines.clear();
        m_layoutKey = {};
        return;
    }
    if (key != m_layoutKey) {
        GlyphAtlas& atlas = sizing.font->Atlas(sizing.pixelSize);
        m_layouter.Layout(m_text, SettingsFor(rect.Size(), sizing.scale), atlas, m_layout);
        m_layoutKey = std::move(key);
    }
    m_layout.Recolor(m_colorSpans);

    // Box pixels run right and down from the rectangle's top-left corner.
    const float unit = m_unitsPerPixel;
    const auto toLocal = [&](Vector2 p) {
        return Vector2{rect.x + p.x * unit, rect.YMax() - p.y * unit};
    };
    for (const GlyphQuad& quad : m_layout.quads) {
        const RenderVertex topLeft{toLocal(quad.corners[0]), quad.color, quad.uvs[0]};
        const RenderVertex topRight{toLocal(quad.corners[1]), quad.color, quad.uvs[1]};
        const RenderVertex bottomRight{toLocal(quad.corners[2]), quad.color, quad.uvs[2]};
        const RenderVertex bottomLeft{toLocal(quad.corners[3]), quad.color, quad.uvs[3]};
        mesh.AddQuad(bottomLeft, topLeft, topRight, bottomRight, quad.page);
    }
}

bool Text::LayoutIsCut() const {
    constexpr float kSlackPixels = 0.5f;
    const Vector2 box = GetNode().LocalRect().Size() / m_unitsPerPixel;
    return m_layout.truncated || m_layout.width > box.x + kSlackPixels ||
           m_layout.height > box.y + kSlackPixels;
}

const Texture* Text::MainTexture(Renderer& renderer, Vector2 /*drawnPixelSize*/, int page) {
    if (!m_layoutFont) {
        return nullptr;
    }
    return m_layoutFont->Atlas(m_layoutPixelSize).PageTexture(renderer, page);
}

float Text::LayoutMinSize(LayoutAxis) const {
    return 0.0f;
}

float Text::LayoutPreferredSize(LayoutAxis axis) const {
    const Sizing sizing = CurrentSizing();
    if (!sizing.font) {
        return 0.0f;
    }
    GlyphAtlas& atlas = sizing.font->Atlas(sizing.pixelSize);
    if (m_measuredScale != sizing.scale) {
        m_measuredScale = sizing.scale;
        m_preferredWidthRevision = 0;
        m_preferredHeightRevision = 0;
    }
    if (axis == LayoutAxis::Horizontal) {
        if (m_preferredWidthRevision != m_revision) {
            TextSettings settings = SettingsFor({0, 0}, sizing.scale);
            settings.horizontalOverflow = HorizontalOverflow::Overflow;
            settings.verticalOverflow = VerticalOverflow::Overflow;
            m_measurer.Layout(m_text, settings, atlas, m_measured);
            m_preferredWidth = m_measured.width / sizing.scale;
            m_preferredWidthRevision = m_revision;
        }
        return m_preferredWidth;
    }
    const float width = GetNode().RectSize().x;
    if (m_preferredHeightRevision != m_revision || m_preferredHeightWidth != width) {
        TextSettings settings = SettingsFor({width, 0}, sizing.scale);
        settings.verticalOverflow = VerticalOverflow::Overflow;
        m_measurer.Layout(m_text, settings, atlas, m_measured);
        m_preferredHeight = m_measured.fullHeight / sizing.scale;
        m_preferredHeightRevision = m_revision;
        m_preferredHeightWidth = width;
    }
    return m_preferredHeight;
}

float Text::LayoutFlexibleSize(LayoutAxis) const {
    return -1.0f;
}

void Text::RegisterType(TypeBuilder<Text>& type) {
    type.Base<Graphic>()
        .Field("m_text", &Text::m_text)
        .Field("m_font", &Text::m_font)
        .Field("m_fontStyle", &Text::m_fontStyle)
        .Field("m_fontSize", &Text::m_fontSize)
        .Field("m_alignment", &Text::m_alignment)
        .Field("m_horizontalOverflow", &Text::m_horizontalOverflow)
        .Field("m_verticalOverflow", &Text::m_verticalOverflow)
        .Field("m_lineSpacing", &Text::m_lineSpacing)
        .Field("m_richText", &Text::m_richText)
        .Method("SetText", &Text::SetText);
}

// The renderer's layout enums are named here, where content first needs them.
KQ_REGISTER_ENUM(TextAnchor, {{"UpperLeft", TextAnchor::UpperLeft},
                              {"UpperCenter", TextAnchor::UpperCenter},
                              {"UpperRight", TextAnchor::UpperRight},
                              {"MiddleLeft", TextAnchor::MiddleLeft},
                              {"MiddleCenter", TextAnchor::MiddleCenter},
                              {"MiddleRight", TextAnchor::MiddleRight},
                              {"LowerLeft", TextAnchor::LowerLeft},
                              {"LowerCenter", TextAnchor::LowerCenter},
                              {"LowerRight", TextAnchor::LowerRight}});
KQ_REGISTER_ENUM(HorizontalOverflow,
                 {{"Wrap", HorizontalOverflow::Wrap}, {"Overflow", HorizontalOverflow::Overflow}});
KQ_REGISTER_ENUM(VerticalOverflow, {{"Truncate", VerticalOverflow::Truncate},
                                    {"Overflow", VerticalOverflow::Overflow}});
KQ_REGISTER_ENUM(FontStyle, {{"Normal", FontStyle::Normal}, {"Bold", FontStyle::Bold}});
KQ_REGISTER_COMPONENT(Text);

}  // namespace engine
