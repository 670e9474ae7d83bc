#pragma once
// JsonValues: reading the maths values of the UI's own asset files (.sprite, .mat, .anim) in the
// same notation scene files use: colours "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with channels
// in 0..1; curves as lists of keys {"t", "v", "in", "out"} (tangents default to 0, "inf" makes a
// step). Each parser returns nullopt and sets `error` to a message about the value when it is
// not what it should be.
#include <optional>
#include <string>

#include "engine/content/ContentJson.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"

namespace engine {

class JsonValues {
public:
    static std::optional<float> Number(const ContentJson& json, std::string& error);
    static std::optional<Color> ParseColor(const ContentJson& json, std::string& error);
    static std::optional<Curve> ParseCurve(const ContentJson& json, std::string& error);
};

}  // namespace engine
