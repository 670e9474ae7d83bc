#include "ReadabilityRules.h"

#include <cmath>
#include <cstdio>

#include "TextMeasure.h"
#include "engine/render/Font.h"
#include "engine/render/ImageData.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Text.h"

namespace kq_content {
namespace {

std::string Figure(float value, const char* format) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value));
    return buffer;
}

// The text's box pixels (its layout's space) to device pixels.
engine::Affine2D BoxToDevice(const engine::Text& text) {
    const engine::Rect rect = text.GetNode().LocalRect();
    const float unit = text.UnitsPerPixel();
    const engine::Affine2D boxToLocal{unit, 0.0f, 0.0f, -unit, rect.x, rect.YMax()};
    const std::optional<engine::Affine2D> localToDevice =
        engine::CanvasSpace::LocalToDevice(text.GetNode());
    return localToDevice ? *localToDevice * boxToLocal : boxToLocal;
}

}  // namespace

float ReadabilityRules::DrawnLetterHeight(const engine::Text& text) {
    engine::Font* font = text.LayoutFont().get();
    if (!font) {
        return 0.0f;
    }
    const auto key = std::make_pair(static_cast<const engine::Font*>(font), text.LayoutPixelSize());
    auto found = m_letterHeights.find(key);
    if (found == m_letterHeights.end()) {
        found =
            m_letterHeights.emplace(key, TextMeasure::LetterHeight(*font, text.LayoutPixelSize()))
                .first;
    }
    // A scaled node (a card shown smaller or larger) draws its letters at its own scale.
    const engine::Vector2 up = BoxToDevice(text).ApplyVector({0.0f, 1.0f});
    return found->second * std::hypot(up.x, up.y);
}

void ReadabilityRules::Note(Least& least, float value, float floor, const std::string& once,
                            const std::string& fault, const std::string& what) {
    if (least.measured == 0 || value < least.value) {
        least.value = value;
        least.what = what;
    }
    ++least.measured;
    if (value < floor) {
        ++least.failed;
        if (m_told.insert(once).second) {
            m_faults.push_back(what + ": " + fault);
        }
    }
}

void ReadabilityRules::MeasureSize(const engine::Text& text, int percent, const std::string& once,
                                   const std::string& what) {
    const float height = DrawnLetterHeight(text);
    if (height <= 0.0f) {
        return;  // no face: the glyph check says so
    }
    const bool large = percent > 100;
    const float floor = large ? kLeastLargeLetterHeight : kLeastLetterHeight;
    Note(large ? m_size200 : m_size100, height, floor, "size|" + std::to_string(percent) + once,
         "its letters are " + Figure(height, "%.0f") + " px high at text size " +
             std::to_string(percent) + " % (at least " + Figure(floor, "%.0f") +
             " px from the top of \"h\" to the bottom of \"p\" at 1080p)",
         what);
}

void ReadabilityRules::CheckFit(const engine::Text& text, const std::string& once,
                                const std::string& what) {
    ++m_fitted;
    if (text.LayoutIsCut()) {
        ++m_cut;
        if (m_told.insert("fit|" + once).second) {
            m_faults.push_back(what +
                               ": cut at text size 200 % (it does not fit its box, which "
                               "cannot grow enough)");
        }
    }
}

void ReadabilityRules::MeasureContrast(const engine::Text& text, const engine::ImageData& behind,
                                       const std::string& once, const std::string& what) {
    const float opacity = GroupOpacity(text.GetNode());
    if (opacity <= 0.0f) {
        return;
    }
    const float ratio =
        TextMeasure::ContrastOver(text.Layout(), BoxToDevice(text), behind, opacity);
    Note(m_contrast, ratio, kLeastContrast, "contrast|" + once,
         "its contrast against what is behind it is " + Figure(ratio, "%.1f") + ":1 (at least " +
             Figure(kLeastContrast, "%.1f") + ":1)",
         what);
}

float ReadabilityRules::GroupOpacity(const engine::Node& node) {
    float opacity = 1.0f;
    for (const engine::Node* at = &node; at; at = at->Parent()) {
        const auto* group = at->GetComponent<engine::CanvasGroup>();
        if (group && group->IsEnabled()) {
            opacity *= group->Alpha();
            if (group->IgnoreParentGroups()) {
                break;
            }
        }
    }
    return opacity;
}

std::vector<std::string> ReadabilityRules::Summary() const {
    std::vector<std::string> lines;
    const auto line = [&](const char* rule, const Least& least, const char* format,
                          const char* unit) {
        if (least.measured == 0) {
            lines.push_back(std::string(rule) + ": nothing measured");
            return;
        }
        lines.push_back(std::string(rule) + ": least " + Figure(least.value, format) + unit + " (" +
                        least.what + "); " + std::to_string(least.measured) + " measured, " +
                        std::to_string(least.failed) + " short");
    };
    line("text size 100 %", m_size100, "%.0f", " px");
    line("text size 200 %", m_size200, "%.0f", " px");
    lines.push_back("fit at text size 200 %: " + std::to_string(m_fitted) + " texts, " +
                    std::to_string(m_cut) + " cut");
    line("contrast", m_contrast, "%.1f", ":1");
    return lines;
}

}  // namespace kq_content
