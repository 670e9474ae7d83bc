#include "engine/render/TextLayouter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LineBreakRules.h"

namespace engine {
namespace {

// Slack for float sums of advances, so that text exactly as wide as its box does not wrap.
constexpr float kFitTolerance = 0.01f;
constexpr int kSpacesPerTab = 4;

constexpr char32_t kSoftHyphen = 0x00AD;

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}
bool IsControl(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

// Where a block of `size` starts inside `box` for a start, centre or end anchor (0, 1, 2).
float AnchorOffset(int anchor, float box, float size) {
    if (anchor == 1) {
        return std::round((box - size) * 0.5f);
    }
    if (anchor == 2) {
        return std::round(box - size);
    }
    return 0.0f;
}

}  // namespace

void TextLayouter::ShapeText(GlyphProvider& glyphs) {
    const int count = static_cast<int>(m_parsed.chars.size());
    m_advances.assign(count, 0.0f);
    m_kerning.assign(count, 0.0f);
    m_clusterStart.assign(count, true);
    m_placed.clear();
    m_hyphen = nullptr;
    float spaceAdvance = -1.0f;
    int segmentStart = 0;
    for (int i = 0; i <= count; ++i) {
        if (i < count && !IsControl(m_parsed.chars[i])) {
            if (m_parsed.chars[i] == kSoftHyphen && !m_hyphen) {
                m_hyphen = &glyphs.Glyph(U'-');
            }
            continue;
        }
        ShapeSegment(glyphs, segmentStart, i);
        segmentStart = i + 1;
        if (i < count && m_parsed.chars[i] == U'\t') {
            if (spaceAdvance < 0.0f) {
                spaceAdvance = glyphs.Glyph(U' ').advance;
            }
            m_advances[i] = spaceAdvance * kSpacesPerTab;
        }
    }
}

// Shapes the characters [start, end), which hold no control character. Each cluster's glyphs
// hang on its first character; the kerning is what shaping moved beyond the glyphs' own advances.
void TextLayouter::ShapeSegment(GlyphProvider& glyphs, int start, int end) {
    if (end <= start) {
        return;
    }
    m_shaped.clear();
    glyphs.Shape(m_parsed.chars, static_cast<size_t>(start), static_cast<size_t>(end - start),
                 m_shaped);
    if (m_shaped.empty()) {
        return;
    }
    std::fill(m_clusterStart.begin() + start, m_clusterStart.begin() + end, false);
    int cluster = -1;
    float penInCluster = 0.0f;
    for (const ShapedGlyph& shaped : m_shaped) {
        const int c = std::clamp(shaped.cluster, start, end - 1);
        if (c != cluster) {
            cluster = c;
            penInCluster = 0.0f;
            m_clusterStart[c] = true;
        }
        const GlyphInfo& glyph = glyphs.GlyphByIndex(shaped.glyphIndex);
        m_placed.push_back({&glyph, c, {penInCluster + shaped.offset.x, shaped.offset.y}});
        m_advances[c] += glyph.advance;
        m_kerning[c] += shaped.advance - glyph.advance;
        penInCluster += shaped.advance;
    }
}

// The pen movement from the previous character's origin to this one's on the same line: the
// previous character's advance plus the kerning between the two. Zero at the line's start.
float TextLayouter::StepBefore(int index, int lineStart) const {
    if (index <= lineStart) {
        return 0.0f;
    }
    return m_advances[index - 1] + m_kerning[index - 1];
}

// The origin of character `index` measured from the start of its line at `lineStart`.
float TextLayouter::OriginOf(int index, int lineStart) const {
    float x = 0.0f;
    for (int i = lineStart + 1; i <= index; ++i) {
        x += StepBefore(i, lineStart);
    }
    return x;
}

void TextLayouter::KeepLineStarts(std::span<const int> starts) {
    m_lines.clear();
    const int count = static_cast<int>(m_parsed.chars.size());
    if (count == 0) {
        return;
    }
    int lineStart = 0;
    auto next = starts.begin();
    for (int i = 0; i < count; ++i) {
        while (next != starts.end() && *next < i) {
            ++next;
        }
        if (m_parsed.chars[i] == U'\n') {
            m_lines.push_back({lineStart, i});
            lineStart = i + 1;
        } else if (next != starts.end() && *next == i && i > lineStart) {
            m_lines.push_back({lineStart, i, m_hyphen && m_parsed.chars[i - 1] == kSoftHyphen});
            lineStart = i;
        }
    }
    m_lines.push_back({lineStart, count});
}

void TextLayouter::BreakLines(bool wrap, float width) {
    m_lines.clear();
    const int count = static_cast<int>(m_parsed.chars.size());
    if (count == 0) {
        return;
    }
    const float hyphenAdvance = m_hyphen ? m_hyphen->advance : 0.0f;
    int lineStart = 0;
    // Where the next line would start if the line broke at its last space, or at its last soft
    // hyphen whose hyphen still fits.
    int afterSpace = -1;
    int afterHyphen = -1;
    float origin = 0.0f;  // origin of the current character from its line's start
    for (int i = 0; i < count; ++i) {
        const char32_t c = m_parsed.chars[i];
        if (c == U'\n') {
            m_lines.push_back({lineStart, i});
            lineStart = i + 1;
            afterSpace = -1;
            afterHyphen = -1;
            continue;
        }
        origin = i == lineStart ? 0.0f : origin + StepBefore(i, lineStart);
        if (IsSpace(c)) {
            afterSpace = i + 1;
            continue;
        }
        if (c == kSoftHyphen) {
            if (i > lineStart && origin + hyphenAdvance <= width + kFitTolerance) {
                afterHyphen = i + 1;
            }
            continue;
        }
        if (!m_clusterStart[i]) {
            continue;
        }
        while (wrap && i > lineStart && origin + m_advances[i] > width + kFitTolerance) {
            const int breakAt = std::max(afterSpace, afterHyphen);
            if (breakAt > lineStart) {
                m_lines.push_back({lineStart, breakAt, breakAt == afterHyphen});
                lineStart = breakAt;
            } else {
                m_lines.push_back({lineStart, i});
                lineStart = i;
            }
            afterSpace = -1;
            afterHyphen = -1;
            origin = OriginOf(i, lineStart);
        }
    }
    m_lines.push_back({lineStart, count});
}

// The pen extent of a line without its trailing spaces, its hyphen included.
float TextLayouter::LineWidth(const LineRange& range) const {
    if (range.hyphenated) {
        return m_pen[range.end - 1] + m_hyphen->advance;
    }
    int lastInk = range.end - 1;
    while (lastInk >= range.start && IsSpace(m_parsed.chars[lastInk])) {
        --lastInk;
    }
    return lastInk >= range.start ? m_pen[lastInk] + m_advances[lastInk] : 0.0f;
}

void TextLayouter::EmitGlyph(const GlyphInfo& glyph, Vector2 pen, int charIndex,
                             TextLayout& out) const {
    if (!glyph.HasPixels()) {
        return;
    }
    const float left = pen.x + glyph.offset.x;
    const float top = pen.y + glyph.offset.y;
    const float right = left + glyph.size.x;
    const float bottom = top + glyph.size.y;
    GlyphQuad& quad = out.quads.emplace_back();
    quad.corners[0] = {left, top};
    quad.corners[1] = {right, top};
    quad.corners[2] = {right, bottom};
    quad.corners[3] = {left, bottom};
    quad.uvs[0] = glyph.uvMin;
    quad.uvs[1] = {glyph.uvMax.x, glyph.uvMin.y};
    quad.uvs[2] = glyph.uvMax;
    quad.uvs[3] = {glyph.uvMin.x, glyph.uvMax.y};
    quad.color = m_parsed.colors[charIndex];
    quad.charIndex = charIndex;
    quad.page = glyph.page;
}

void TextLayouter::EmitLine(const LineRange& range, float x, float baseline,
                            TextLayout& out) const {
    auto placed = std::lower_bound(
        m_placed.begin(), m_placed.end(), range.start,
        [](const PlacedGlyph& p, int charIndex) { return p.charIndex < charIndex; });
    for (; placed != m_placed.end() && placed->charIndex < range.end; ++placed) {
        const Vector2 pen{x + m_pen[placed->charIndex] + placed->offset.x,
                          baseline + placed->offset.y};
        EmitGlyph(*placed->glyph, pen, placed->charIndex, out);
    }
    if (range.hyphenated) {
        EmitGlyph(*m_hyphen, {x + m_pen[range.end - 1], baseline}, range.end - 1, out);
    }
}

void TextLayouter::Layout(std::string_view text, const TextSettings& settings,
                          GlyphProvider& glyphs, TextLayout& out) {
    out.quads.clear();
    out.lines.clear();
    out.width = 0.0f;
    out.height = 0.0f;
    out.fullHeight = 0.0f;
    out.truncated = false;

    m_parser.Parse(text, settings.color, settings.richText, m_parsed);
    LineBreakRules::Apply(m_parsed.chars);
    out.plainText = m_parsed.plainText;
    out.charColors = m_parsed.colors;
    ShapeText(glyphs);

    const float boxWidth = Finite(settings.boxSize.x, 0.0f);
    const float boxHeight = Finite(settings.boxSize.y, 0.0f);
    if (settings.lineStarts.empty()) {
        BreakLines(settings.horizontalOverflow == HorizontalOverflow::Wrap, boxWidth);
    } else {
        KeepLineStarts(settings.lineStarts);
    }
    if (m_lines.empty()) {
        return;
    }

    // Pen positions, and each line's width without its trailing spaces.
    m_pen.assign(m_parsed.chars.size(), 0.0f);
    for (const LineRange& line : m_lines) {
        float x = 0.0f;
        for (int i = line.start; i < line.end; ++i) {
            x += StepBefore(i, line.start);
            m_pen[i] = x;
        }
    }

    const FontMetrics& metrics = glyphs.Metrics();
    const float lineStep = metrics.lineHeight * std::max(0.0f, Finite(settings.lineSpacing, 1.0f));
    const float firstLine = metrics.ascender + metrics.descender;
    const int total = static_cast<int>(m_lines.size());
    int shown = total;
    if (settings.verticalOverflow == VerticalOverflow::Truncate && lineStep > 0.0f) {
        const float room = std::floor((boxHeight - firstLine + kFitTolerance) / lineStep) + 1.0f;
        shown = std::clamp(static_cast<int>(std::max(room, 1.0f)), 1, total);
    }
    out.truncated = shown < total;
    out.fullHeight = firstLine + lineStep * static_cast<float>(total - 1);
    out.height = firstLine + lineStep * static_cast<float>(shown - 1);

    const int anchor = static_cast<int>(settings.alignment);
    const int column = anchor % 3;
    const int row = anchor / 3;
    const float top = AnchorOffset(row, boxHeight, out.height);
    for (int l = 0; l < shown; ++l) {
        const LineRange& range = m_lines[l];
        const float width = LineWidth(range);
        TextLine& line = out.lines.emplace_back();
        line.firstChar = range.start;
        line.charCount = range.end - range.start;
        line.width = width;
        line.x = AnchorOffset(column, boxWidth, width);
        line.baseline = std::round(top + metrics.ascender + lineStep * static_cast<float>(l));
        out.width = std::max(out.width, width);
        EmitLine(range, line.x, line.baseline, out);
    }
}

}  // namespace engine
