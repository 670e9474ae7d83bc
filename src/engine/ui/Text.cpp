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
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultFonts.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/TextComfort.h"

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
    m_emphasis.reset();
    MarkTextChanged();
}

void Text::SetEmphasis(std::optional<ColorSpan> span) {
    if (span == m_emphasis) {
        return;
    }
    m_emphasis = span;
    SetVerticesDirty();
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

void Text::SetGrowsWithComfort(bool value) {
    m_growsWithComfort = value;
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
    const bool bold = m_fontStyle == FontStyle::Bold;
    if (!sizing.font) {
        sizing.font = DefaultFonts::Get(bold);
    }
    sizing.font = TextComfort::FaceFor(m_text, std::move(sizing.font), bold);
    if (const Canvas* canvas = Canvas::RootCanvasOf(GetNode())) {
        sizing.scale = canvas->AppliedScale();
    }
    const float comfort = TextComfort::Get().scale;
    const float base = static_cast<float>(std::max(m_fontSize, 1));
    sizing.pixelSize = Font::ClampPixelSize(MathUtil::RoundToInt(base * sizing.scale * comfort));
    if (comfort > 1.0f && !m_growsWithComfort && sizing.font) {
        const float floorUnits = std::max(base, ReadableFloor(comfort));
        const int floor =
            std::min(sizing.pixelSize,
                     Font::ClampPixelSize(MathUtil::RoundToInt(floorUnits * sizing.scale)));
        sizing.pixelSize = FittedPixelSize(sizing.font, floor, sizing.pixelSize, sizing.scale);
    }
    return sizing;
}

float Text::ReadableFloor(float scale) {
    return 28.0f + 12.0f * (scale - 1.0f);
}

int Text::FittedPixelSize(const std::shared_ptr<Font>& font, int floor, int full,
                          float scale) const {
    const Vector2 box = GetNode().RectSize();
    const FitKey key{m_revision, font.get(), floor, full, box};
    if (key == m_fitKey) {
        return m_fitPixelSize;
    }
    // Candidate sizes about 8% apart, so that texts of one size share their few glyph atlases.
    std::vector<int> sizes{full};
    while (sizes.back() > floor) {
        sizes.push_back(std::max(floor, MathUtil::RoundToInt(sizes.back() * 0.92f)));
    }
    int found = floor;
    if (FitsAt(font, full, box, scale)) {
        found = full;
    } else {
        // sizes[lo] is known not to fit; the largest fitting one lies after it.
        size_t lo = 0;
        size_t hi = sizes.size();
        while (hi - lo > 1) {
            const size_t mid = (lo + hi) / 2;
            if (FitsAt(font, sizes[mid], box, scale)) {
                hi = mid;
            } else {
                lo = mid;
            }
        }
        found = hi < sizes.size() ? sizes[hi] : floor;
    }
    m_neededBox = {};
    if (found == floor && !FitsAt(font, floor, box, scale)) {
        // What the floor needs: its lines' height, and for a one-line label its width.
        const float units = 1.0f / scale;
        m_neededBox = {m_horizontalOverflow == HorizontalOverflow::Overflow
                           ? m_measured.width * units + 2.0f
                           : 0.0f,
                       m_measured.fullHeight * units + 2.0f};
    }
    m_fitKey = key;
    m_fitPixelSize = found;
    return found;
}

bool Text::FitsAt(const std::shared_ptr<Font>& font, int pixelSize, Vector2 box,
                  float scale) const {
    TextSettings settings = SettingsFor(box, scale);
    settings.verticalOverflow = VerticalOverflow::Overflow;
    m_measurer.Layout(m_text, settings, font->Atlas(pixelSize), m_measured);
    const Vector2 pixels = box * scale;
    if (m_measured.fullHeight > pixels.y + 0.25f) {
        return false;
    }
    if (m_horizontalOverflow == HorizontalOverflow::Overflow) {
        return m_measured.width <= pixels.x + 0.25f;
    }
    // A line that the breaker ended inside a word (no space, no hyphen there) cut that word.
    std::u32string chars;
    for (size_t pos = 0; pos < m_measured.plainText.size();) {
        chars.push_back(Utf8::Next(m_measured.plainText, pos));
    }
    const auto at = [&](int i) {
        return i >= 0 && static_cast<size_t>(i) < chars.size() ? chars[static_cast<size_t>(i)]
                                                               : U' ';
    };
    for (size_t n = 0; n + 1 < m_measured.lines.size(); ++n) {
        const TextLine& line = m_measured.lines[n];
        const int end = line.firstChar + line.charCount;
        const bool wrapped = m_measured.lines[n + 1].firstChar == end;
        const char32_t last = at(end - 1);
        const char32_t next = at(end);
        if (wrapped && last != U' ' && last != U'\u00AD' && last != U'-' && next != U' ') {
            return false;
        }
    }
    return true;
}

TextSettings Text::SettingsFor(Vector2 boxSize, float scale) const {
    TextSettings settings;
    settings.boxSize = boxSize * scale;
    settings.alignment = m_alignment;
    settings.horizontalOverflow = m_horizontalOverflow;
    settings.verticalOverflow = m_verticalOverflow;
    settings.lineSpacing = m_lineSpacing * TextComfort::Get().lineSpacing;
    settings.color = m_color;
    settings.richText = m_richText;
    return settings;
}

void Text::ApplyLayout() {
    if (TextComfort::Get().scale > 1.0f && !m_growsWithComfort) {
        CurrentSizing();
        GrowBoxIfNeeded();
    }
    WatchZoom();
}

void Text::GrowBoxIfNeeded() {
    const Vector2 size = GetNode().RectSize();
    const Vector2 deficit{std::max(0.0f, m_neededBox.x - size.x),
                          std::max(0.0f, m_neededBox.y - size.y)};
    for (int axis = 0; axis < 2; ++axis) {
        const float missing = axis == 0 ? deficit.x : deficit.y;
        if (missing <= 0.0f) {
            continue;
        }
        // The box itself when its size on this axis is its own; else the nearest parent whose
        // size is, which the stretched box follows (a cloud around its text).
        Node* box = &GetNode();
        const auto stretched = [axis](const Node& node) {
            return axis == 0 ? node.AnchorMin().x != node.AnchorMax().x
                             : node.AnchorMin().y != node.AnchorMax().y;
        };
        while (box && stretched(*box)) {
            box = box->Parent();
        }
        if (!box || (m_grownNode && m_grownNode.Get() != box)) {
            continue;
        }
        if (!m_grownNode) {
            m_grownNode = box;
            m_grownFrom = box->SizeDelta();
        }
        Vector2 delta = box->SizeDelta();
        (axis == 0 ? delta.x : delta.y) += missing;
        box->SetSizeDelta(delta);
    }
}

void Text::ComfortChanged() {
    // Back to the box content made, so that a smaller size never keeps a grown box.
    if (Node* grown = m_grownNode.Get()) {
        grown->SetSizeDelta(m_grownFrom);
    }
    m_grownNode.Reset();
    m_neededBox = {};
    MarkTextChanged();
}

float Text::ZoomUnderCanvas() const {
    const Canvas* canvas = Canvas::RootCanvasOf(GetNode());
    if (!canvas) {
        return 1.0f;
    }
    float x = 1.0f;
    float y = 1.0f;
    for (const Node* n = &GetNode(); n && n != &canvas->GetNode(); n = n->Parent()) {
        x *= n->LocalScale().x;
        y *= n->LocalScale().y;
    }
    // A card opening from nothing would otherwise ask for glyphs a pixel high, or none.
    constexpr float kSmallest = 0.25f;
    constexpr float kLargest = 4.0f;
    const float zoom = std::sqrt(std::fabs(x * y));
    return std::isfinite(zoom) ? std::clamp(zoom, kSmallest, kLargest) : 1.0f;
}

void Text::WatchZoom() {
    const float zoom = ZoomUnderCanvas();
    const World* world = GetWorld();
    const uint64_t frame = world ? world->GetTime().frameCount : 0;
    if (zoom != m_seenZoom) {
        m_seenZoom = zoom;
        m_seenZoomFrame = frame;
        m_zoomHeld = false;
        return;
    }
    // Held since an earlier frame (outside a world, since the last pass): it has come to rest.
    m_zoomHeld = m_zoomHeld || !world || frame != m_seenZoomFrame;
    if (m_zoomHeld && zoom != m_layoutZoom) {
        SetVerticesDirty();
    }
}

const std::vector<int>& Text::UnzoomedLineStarts(const Sizing& sizing, Vector2 box) {
    TextSettings settings = SettingsFor(box, sizing.scale);
    settings.verticalOverflow = VerticalOverflow::Overflow;
    m_measurer.Layout(m_text, settings, sizing.font->Atlas(sizing.pixelSize), m_measured);
    constexpr float kSlackPixels = 0.5f;
    const Vector2 pixels = box * sizing.scale;
    m_unzoomedCut = m_measured.width > pixels.x + kSlackPixels ||
                    m_measured.fullHeight > pixels.y + kSlackPixels;
    m_lineStarts.clear();
    for (const TextLine& line : m_measured.lines) {
        m_lineStarts.push_back(line.firstChar);
    }
    return m_lineStarts;
}

void Text::OnPopulateMesh(UiMesh& mesh) {
    const Sizing sizing = CurrentSizing();
    // A zoom on its way (a card opening from nothing) is drawn from the authored size stretched,
    // as good as any size on the way and made once.
    const float zoom = m_zoomHeld ? ZoomUnderCanvas() : 1.0f;
    const float drawnScale = sizing.scale * zoom;
    // A zoomed text takes an atlas of a size within 4 % of its drawn one when the font has one:
    // drawn that little off its size it stays crisp, and every zoom does not add atlases.
    constexpr float kSharedAtlasReach = 0.04f;
    const int drawnPixelSize =
        zoom == 1.0f || !sizing.font
            ? sizing.pixelSize
            : sizing.font->NearbyAtlasSize(MathUtil::RoundToInt(sizing.pixelSize * zoom),
                                           kSharedAtlasReach);
    m_layoutZoom = zoom;
    m_layoutFont = sizing.font;
    m_layoutPixelSize = drawnPixelSize;
    m_unitsPerPixel = 1.0f / drawnScale;
    const Rect rect = GetNode().LocalRect();
    LayoutKey key{m_revision, sizing.font, drawnPixelSize, drawnScale, rect.Size(), m_color};
    if (!sizing.font) {
        m_layout.quads.clear();
        m_layout.lines.clear();
        m_layoutKey = {};
        return;
    }
    if (key != m_layoutKey) {
        TextSettings settings = SettingsFor(rect.Size(), drawnScale);
        if (zoom != 1.0f) {
            settings.lineStarts = UnzoomedLineStarts(sizing, rect.Size());
            if (!m_unzoomedCut) {
                // Line heights are whole pixels at each size: the lines the authored size holds
                // are all kept, though rounding may make them a pixel taller than the box.
                settings.verticalOverflow = VerticalOverflow::Overflow;
            }
        }
        m_layouter.Layout(m_text, settings, sizing.font->Atlas(drawnPixelSize), m_layout);
        m_layoutKey = std::move(key);
    }
    m_layout.Recolor(m_colorSpans);
    if (m_emphasis) {
        const ColorSpan& span = *m_emphasis;
        for (GlyphQuad& quad : m_layout.quads) {
            if (quad.color.a > 0.0f && quad.charIndex >= span.firstChar &&
                quad.charIndex - span.firstChar < span.charCount) {
                quad.color = {span.color.r, span.color.g, span.color.b, quad.color.a};
            }
        }
    }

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
    if (m_layoutZoom != 1.0f) {
        // Judged as authored: glyph advances rounded at the zoomed size may add a pixel or two
        // to a line the box holds, which is no cut.
        return m_layout.truncated || m_unzoomedCut;
    }
    constexpr float kSlackPixels = 0.5f;
    const Vector2 box = GetNode().LocalRect().Size() / m_unitsPerPixel;
    return m_layout.truncated || m_layout.width > box.x + kSlackPixels ||
           m_layout.height > box.y + kSlackPixels;
}

GlyphAtlas* Text::LayoutAtlas() const {
    return m_layoutFont ? &m_layoutFont->Atlas(m_layoutPixelSize) : nullptr;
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
    if (m_measuredScale != sizing.scale || m_measuredPixelSize != sizing.pixelSize) {
        m_measuredScale = sizing.scale;
        m_measuredPixelSize = sizing.pixelSize;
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
        .Field("m_growsWithComfort", &Text::m_growsWithComfort)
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
