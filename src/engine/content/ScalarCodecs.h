#pragma once
// The field codecs of plain JSON values: bool (true/false), int (a JSON integer), float and double
// (any JSON number), std::string (a JSON string) and enums (a registered value name, or a
// number). See FieldCodec.h for the codec contract.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/content/FieldCodec.h"

namespace engine {

template <>
struct FieldCodec<bool> : PureCodec<bool, FieldCodec<bool>> {
    static std::optional<bool> Parse(const ContentJson& json, CompileContext& context);
    static ContentJson ToJson(bool value) { return value; }
};

template <>
struct FieldCodec<int> : PureCodec<int, FieldCodec<int>> {
    static std::optional<int> Parse(const ContentJson& json, CompileContext& context);
    static ContentJson ToJson(int value) { return value; }
};

template <>
struct FieldCodec<float> : PureCodec<float, FieldCodec<float>> {
    static std::optional<float> Parse(const ContentJson& json, CompileContext& context);
    // The shortest decimal that reads back as the same float, so 0.1f is written 0.1.
    static ContentJson ToJson(float value);
};

template <>
struct FieldCodec<double> : PureCodec<double, FieldCodec<double>> {
    static std::optional<double> Parse(const ContentJson& json, CompileContext& context);
    static ContentJson ToJson(double value) { return value; }
};

template <>
struct FieldCodec<std::string> : PureCodec<std::string, FieldCodec<std::string>> {
    static std::optional<std::string> Parse(const ContentJson& json, CompileContext& context);
    static ContentJson ToJson(const std::string& value) { return value; }
};

// The non-template half of the enum codec: values are handled as int64_t.
struct EnumCodec {
    // A value name of the enum registered for `type`, or an integer in [min, max] (and, when the
    // enum is registered, one of its values).
    static std::optional<int64_t> Parse(const ContentJson& json, CompileContext& context,
                                        std::type_index type, int64_t min, int64_t max);
    // The value's registered name, or the number when it has none.
    static ContentJson ToJson(int64_t value, std::type_index type);
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> : PureCodec<E, FieldCodec<E>> {
    using Underlying = std::underlying_type_t<E>;
    static constexpr int64_t kMax =
        std::is_unsigned_v<Underlying> && sizeof(Underlying) >= sizeof(int64_t)
            ? std::numeric_limits<int64_t>::max()
            : static_cast<int64_t>(std::numeric_limits<Underlying>::max());
    static constexpr int64_t kMin = static_cast<int64_t>(std::numeric_limits<Underlying>::min());

    static std::optional<E> Parse(const ContentJson& json, CompileContext& context) {
        const std::optional<int64_t> value = EnumCodec::Parse(json, context, typeid(E), kMin, kMax);
        if (!value) {
            return std::nullopt;
        }
        return static_cast<E>(static_cast<Underlying>(*value));
    }
    static ContentJson ToJson(E value) {
        return EnumCodec::ToJson(static_cast<int64_t>(static_cast<Underlying>(value)), typeid(E));
    }
};

}  // namespace engine
