#include "engine/ui/JsonValues.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/content/ContentError.h"

namespace engine {
namespace {

std::optional<float> Tangent(const ContentJson& json, std::string& error) {
    if (json.is_string()) {
        const std::string text = json.get<std::string>();
        if (text == "inf") {
            return std::numeric_limits<float>::infinity();
        }
        if (text == "-inf") {
            return -std::numeric_limits<float>::infinity();
        }
    }
    return JsonValues::Number(json, error);
}

}  // namespace

std::optional<float> JsonValues::Number(const ContentJson& json, std::string& error) {
    if (!json.is_number()) {
        error = "expected a number, got " + ContentError::Describe(json);
        return std::nullopt;
    }
    const float value = json.get<float>();
    if (!std::isfinite(value)) {
        error = "expected a finite number, got " + ContentError::Describe(json);
        return std::nullopt;
    }
    return value;
}

std::optional<Color> JsonValues::ParseColor(const ContentJson& json, std::string& error) {
    if (json.is_string()) {
        const std::string text = json.get<std::string>();
        if (!text.empty() && text[0] == '#') {
            if (const std::optional<Color> color =
                    Color::FromHex(std::string_view(text).substr(1))) {
                return color;
            }
        }
    } else if (json.is_array() && (json.size() == 3 || json.size() == 4)) {
        float channels[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < json.size(); ++i) {
            const std::optional<float> value = Number(json[i], error);
            if (!value) {
                return std::nullopt;
            }
            channels[i] = *value;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    error = "expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]), got " +
            ContentError::Describe(json);
    return std::nullopt;
}

std::optional<Curve> JsonValues::ParseCurve(const ContentJson& json, std::string& error) {
    if (!json.is_array()) {
        error = "expected a list of keys, got " + ContentError::Describe(json);
        return std::nullopt;
    }
    Curve curve;
    for (const ContentJson& key : json) {
        if (!key.is_object() || !key.contains("t") || !key.contains("v")) {
            error =
                "expected a key {\"t\": time, \"v\": value}, got " + ContentError::Describe(key);
            return std::nullopt;
        }
        Keyframe frame;
        const std::optional<float> time = Number(key["t"], error);
        const std::optional<float> value = time ? Number(key["v"], error) : std::nullopt;
        if (!value) {
            return std::nullopt;
        }
        frame.time = *time;
        frame.value = *value;
        for (const char* side : {"in", "out"}) {
            if (!key.contains(side)) {
                continue;
            }
            const std::optional<float> tangent = Tangent(key[side], error);
            if (!tangent) {
                return std::nullopt;
            }
            (side[0] == 'i' ? frame.inTangent : frame.outTangent) = *tangent;
        }
        if (curve.AddKey(frame) < 0) {
            error = "two keys at time " + std::to_string(frame.time);
            return std::nullopt;
        }
    }
    return curve;
}

}  // namespace engine
