#include "engine/render/TextLayouter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LineBreakRules.h"

namespace engine {
namespace {

// Slack for float sums of advances, so that text exactly as wide as its box does not wrap.
constexpr float kFitTolerance = 0.01f;
constexpr int kSpacesPerTab = 4;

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

void TextLayouter::LookUpGlyphs(GlyphProvider& glyphs) {
    const size_t count = m_parsed.chars.size();
    m_glyphs.assign(count, nullptr);
    m_advances.assign(count, 0.0f);
    float spaceAdvance = -1.0f;
    for (size_t i = 0; i < count; ++i) {
        const char32_t c = m_parsed.chars[i];
        if (c == U'\t') {
            if (spaceAdvance < 0.0f) {
                spaceAdvance = glyphs.Glyph(U' ').advance;
            }
            m_advances[i] = spaceAdvance * kSpacesPerTab;
        } else if (!IsControl(c)) {
            m_glyphs[i] = &glyphs.Glyph(c);
            m_advances[i] = m_glyphs[i]->advance;
        }
    }
}

// The pen movement from the previous character's origin to this one's on the same line: the
// previous character's advance plus the kerning between the two. Zero at the line's start.
float TextLayouter::StepBefore(int index, int lineStart, GlyphProvider& glyphs) const {
    if (index <= lineStart) {
        return 0.0f;
    }
    const GlyphInfo* left = m_glyphs[index - 1];
    const GlyphInfo* right = m_glyphs[index];
    return m_advances[index - 1] + (left && right ? glyphs.Kerning(*left, *right) : 0.0f);
}

// The origin of character `index` measured from the start of its line at `lineStart`.
float TextLayouter::OriginOf(int index, int lineStart, GlyphProvider& glyphs) const {
    float x = 0.0f;
    for (int i = lineStart + 1; i <= index; ++i) {
        x += StepBefore(i, lineStart, glyphs);
    }
    return x;
}

void TextLayouter::BreakLines(bool wrap, float width, GlyphProvider& glyphs) {
    m_lines.clear();
    const int count = static_cast<int>(m_parsed.chars.size());
    if (count == 0) {
        return;
    }
    int lineStart = 0;
    int afterSpace = -1;  // where the next line would start if the line broke at its last space
    float origin = 0.0f;  // origin of the current character from its line's start
    for (int i = 0; i < count; ++i) {
        const char32_t c = m_parsed.chars[i];
        if (c == U'\n') {
            m_lines.push_back({lineStart, i});
            lineStart = i + 1;
            afterSpace = -1;
            continue;
        }
        origin = i == lineStart ? 0.0f : origin + StepBefore(i, lineStart, glyphs);
        if (IsSpace(c)) {
            afterSpace = i + 1;
            continue;
        }
        while (wrap && i > lineStart && origin + m_advances[i] > width + kFitTolerance) {
            if (afterSpace > lineStart) {
                m_lines.push_back({lineStart, afterSpace});
                lineStart = afterSpace;
            } else {
                m_lines.push_back({lineStart, i});
                lineStart = i;
            }
            afterSpace = -1;
            origin = OriginOf(i, lineStart, glyphs);
        }
    }
    m_lines.push_back({lineStart, count});
}

void TextLayouter::EmitLine(const LineRange& range, float x, float baseline,
                            TextLayout& out) const {
    for (int i = range.start; i < range.end; ++i) {
        const GlyphInfo* glyph = m_glyphs[i];
        if (!glyph || !glyph->HasPixels()) {
            continue;
        }
        const float left = x + m_pen[i] + glyph->offset.x;
        const float top = baseline + glyph->offset.y;
        const float right = left + glyph->size.x;
        const float bottom = top + glyph->size.y;
        GlyphQuad& quad = out.quads.emplace_back();
        quad.corners[0] = {left, top};
        quad.corners[1] = {right, top};
        quad.corners[2] = {right, bottom};
        quad.corners[3] = {left, bottom};
        quad.uvs[0] = glyph->uvMin;
        quad.uvs[1] = {glyph->uvMax.x, glyph->uvMin.y};
        quad.uvs[2] = glyph->uvMax;
        quad.uvs[3] = {glyph->uvMin.x, glyph->uvMax.y};
        quad.color = m_parsed.colors[i];
        quad.charIndex = i;
        quad.page = glyph->page;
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
    LookUpGlyphs(glyphs);

    const float boxWidth = Finite(settings.boxSize.x, 0.0f);
    const float boxHeight = Finite(settings.boxSize.y, 0.0f);
    BreakLines(settings.horizontalOverflow == HorizontalOverflow::Wrap, boxWidth, glyphs);
    if (m_lines.empty()) {
        return;
    }

    // Pen positions, and each line's width without its trailing spaces.
    m_pen.assign(m_parsed.chars.size(), 0.0f);
    for (const LineRange& line : m_lines) {
        float x = 0.0f;
        for (int i = line.start; i < line.end; ++i) {
            x += StepBefore(i, line.start, glyphs);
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
        int lastInk = range.end - 1;
        while (lastInk >= range.start && IsSpace(m_parsed.chars[lastInk])) {
            --lastInk;
        }
        const float width = lastInk >= range.start ? m_pen[lastInk] + m_advances[lastInk] : 0.0f;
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
