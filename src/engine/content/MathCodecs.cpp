#include "engine/content/MathCodecs.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/content/ScalarCodecs.h"

namespace engine {
namespace {

// The numbers of a list of `minCount` to `maxCount` numbers.
std::optional<std::vector<float>> Numbers(const ContentJson& json, CompileContext& context,
                                          size_t minCount, size_t maxCount, const char* shape) {
    if (!json.is_array() || json.size() < minCount || json.size() > maxCount) {
        context.Fail(std::string("expected ") + shape + ", got " + ContentError::Describe(json));
        return std::nullopt;
    }
    std::vector<float> numbers;
    for (size_t i = 0; i < json.size(); ++i) {
        auto step = context.At(i);
        const std::optional<float> number = FieldCodec<float>::Parse(json[i], context);
        if (!number) {
            return std::nullopt;
        }
        numbers.push_back(*number);
    }
    return numbers;
}

std::optional<Color> ParseHexColor(const std::string& text) {
    if (text.empty() || text[0] != '#') {
        return std::nullopt;
    }
    return Color::FromHex(std::string_view(text).substr(1));
}

// The byte a channel is exactly, or -1 when it is not a whole byte.
int WholeByte(float channel) {
    const float scaled = std::round(channel * 255.0f);
    if (scaled < 0.0f || scaled > 255.0f || scaled / 255.0f != channel) {
        return -1;
    }
    return static_cast<int>(scaled);
}

std::optional<float> ParseTangent(const ContentJson& json, CompileContext& context) {
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == "inf") {
            return std::numeric_limits<float>::infinity();
        }
        if (text == "-inf") {
            return -std::numeric_limits<float>::infinity();
        }
        context.Fail("expected a number, \"inf\" or \"-inf\", got " + ContentError::Describe(json));
        return std::nullopt;
    }
    return FieldCodec<float>::Parse(json, context);
}

ContentJson TangentToJson(float tangent) {
    if (std::isinf(tangent)) {
        return tangent > 0 ? "inf" : "-inf";
    }
    return FieldCodec<float>::ToJson(tangent);
}

std::optional<Keyframe> ParseKey(const ContentJson& json, CompileContext& context) {
    if (!json.is_object()) {
        context.Fail("expected a key {\"t\", \"v\", \"in\", \"out\"}, got " +
                     ContentError::Describe(json));
        return std::nullopt;
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "t" && key != "v" && key != "in" && key != "out") {
            auto step = context.At(key);
            context.Fail("unknown key \"" + key + "\" in a curve key (t, v, in, out)");
            return std::nullopt;
        }
    }
    Keyframe key;
    for (const char* required : {"t", "v"}) {
        if (!json.contains(required)) {
            context.Fail(std::string("a curve key needs \"") + required + "\"");
            return std::nullopt;
        }
    }
    struct Part {
        const char* name;
        float* target;
        bool tangent;
    };
    const Part parts[] = {{"t", &key.time, false},
                          {"v", &key.value, false},
                          {"in", &key.inTangent, true},
                          {"out", &key.outTangent, true}};
    for (const Part& part : parts) {
        const auto found = json.find(part.name);
        if (found == json.end()) {
            continue;
        }
        auto step = context.At(part.name);
        const std::optional<float> value = part.tangent ? ParseTangent(*found, context)
                                                        : FieldCodec<float>::Parse(*found, context);
        if (!value) {
            return std::nullopt;
        }
        *part.target = *value;
    }
    return key;
}

}  // namespace

std::optional<Vector2> FieldCodec<Vector2>::Parse(const ContentJson& json,
                                                  CompileContext& context) {
    const auto numbers = Numbers(json, context, 2, 2, "[x, y]");
    if (!numbers) {
        return std::nullopt;
    }
    return Vector2{(*numbers)[0], (*numbers)[1]};
}

ContentJson FieldCodec<Vector2>::ToJson(Vector2 value) {
    return ContentJson::array(
        {FieldCodec<float>::ToJson(value.x), FieldCodec<float>::ToJson(value.y)});
}

std::optional<Vector3> FieldCodec<Vector3>::Parse(const ContentJson& json,
                                                  CompileContext& context) {
    const auto numbers = Numbers(json, context, 3, 3, "[x, y, z]");
    if (!numbers) {
        return std::nullopt;
    }
    return Vector3{(*numbers)[0], (*numbers)[1], (*numbers)[2]};
}

std::optional<Vector3> FieldCodec<Vector3>::ParseTwoOrThree(const ContentJson& json,
                                                            CompileContext& context, float z) {
    const auto numbers = Numbers(json, context, 2, 3, "[x, y] or [x, y, z]");
    if (!numbers) {
        return std::nullopt;
    }
    return Vector3{(*numbers)[0], (*numbers)[1], numbers->size() == 3 ? (*numbers)[2] : z};
}

ContentJson FieldCodec<Vector3>::ToJson(Vector3 value) {
    return ContentJson::array({FieldCodec<float>::ToJson(value.x),
                               FieldCodec<float>::ToJson(value.y),
                               FieldCodec<float>::ToJson(value.z)});
}

std::optional<Color> FieldCodec<Color>::Parse(const ContentJson& json, CompileContext& context) {
    if (json.is_string()) {
        if (const std::optional<Color> color = ParseHexColor(json.get_ref<const std::string&>())) {
            return color;
        }
        context.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " +
                     ContentError::Describe(json));
        return std::nullopt;
    }
    if (!json.is_array()) {
        context.Fail("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], got " +
                     ContentError::Describe(json));
        return std::nullopt;
    }
    const auto numbers = Numbers(json, context, 3, 4, "[r, g, b] or [r, g, b, a]");
    if (!numbers) {
        return std::nullopt;
    }
    const auto& n = *numbers;
    return Color{n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

ContentJson FieldCodec<Color>::ToJson(Color value) {
    const int bytes[4] = {WholeByte(value.r), WholeByte(value.g), WholeByte(value.b),
                          WholeByte(value.a)};
    if (bytes[0] < 0 || bytes[1] < 0 || bytes[2] < 0 || bytes[3] < 0) {
        return ContentJson::array(
            {FieldCodec<float>::ToJson(value.r), FieldCodec<float>::ToJson(value.g),
             FieldCodec<float>::ToJson(value.b), FieldCodec<float>::ToJson(value.a)});
    }
    char text[10];
    if (bytes[3] == 255) {
        std::snprintf(text, sizeof text, "#%02X%02X%02X", bytes[0], bytes[1], bytes[2]);
    } else {
        std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", bytes[0], bytes[1], bytes[2],
                      bytes[3]);
    }
    return std::string(text);
}

std::optional<Curve> FieldCodec<Curve>::Parse(const ContentJson& json, CompileContext& context) {
    if (!json.is_array()) {
        context.Fail("expected a list of curve keys, got " + ContentError::Describe(json));
        return std::nullopt;
    }
    Curve curve;
    for (size_t i = 0; i < json.size(); ++i) {
        auto step = context.At(i);
        const std::optional<Keyframe> key = ParseKey(json[i], context);
        if (!key) {
            return std::nullopt;
        }
        if (curve.AddKey(*key) < 0) {
            context.Fail("two curve keys at time " + json[i]["t"].dump());
            return std::nullopt;
        }
    }
    return curve;
}

ContentJson FieldCodec<Curve>::ToJson(const Curve& value) {
    ContentJson keys = ContentJson::array();
    for (const Keyframe& key : value.Keys()) {
        ContentJson written = {{"t", FieldCodec<float>::ToJson(key.time)},
                               {"v", FieldCodec<float>::ToJson(key.value)}};
        if (key.inTangent != 0.0f) {
            written["in"] = TangentToJson(key.inTangent);
        }
        if (key.outTangent != 0.0f) {
            written["out"] = TangentToJson(key.outTangent);
        }
        keys.push_back(std::move(written));
    }
    return keys;
}

}  // namespace engine
