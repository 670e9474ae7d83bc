#pragma once
// The field codecs of the maths types (see FieldCodec.h for the contract):
//   Vector2  [x, y]                 Vector3  [x, y, z]
//   Color    "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with channels in 0..1
//   Curve    a list of keys {"t": time, "v": value, "in": tangent, "out": tangent}; the tangents
//            default to 0 and may be "inf" or "-inf" (a step); no two keys at one time
#include <optional>

#include "engine/content/FieldCodec.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

template <>
struct FieldCodec<Vector2> : PureCodec<Vector2, FieldCodec<Vector2>> {
    static std::optional<Vector2> Parse(const ContentJson& json, CompileContext& context);
    static ContentJson ToJson(Vector2 value);
};

template <>
struct FieldCodec<Vector3> : PureCodec<Vector3, FieldCodec<Vector3>> {
    static std::optional<Vector3> Parse(const ContentJson& json, CompileContext& context);
    // [x, y] (z = `z`) or [x, y, z]: how node positions and scales may be written.
    static std::optional<Vector3> ParseTwoOrThree(const ContentJson& json, CompileContext& context,
                                                  float z);
    static ContentJson ToJson(Vector3 value);
};

template <>
struct FieldCodec<Color> : PureCodec<Color, FieldCodec<Color>> {
    static std::optional<Color> Parse(const ContentJson& json, CompileContext& context);
    // "#RRGGBB" (opaque) or "#RRGGBBAA" when every channel is a whole byte, else [r, g, b, a].
    static ContentJson ToJson(Color value);
};

template <>
struct FieldCodec<Curve> : PureCodec<Curve, FieldCodec<Curve>> {
    static std::optional<Curve> Parse(const ContentJson& json, CompileContext& context);
    static ContentJson ToJson(const Curve& value);
};

}  // namespace engine
