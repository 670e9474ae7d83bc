#include "engine/content/ScalarCodecs.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/content/TypeRegistry.h"

namespace engine {
namespace {

std::optional<int64_t> IntegerOf(const ContentJson& json) {
    if (json.is_number_unsigned()) {
        const auto value = json.get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<int64_t>(value);
    }
    return json.get<int64_t>();
}

}  // namespace

std::optional<bool> FieldCodec<bool>::Parse(const ContentJson& json, CompileContext& context) {
    if (!json.is_boolean()) {
        context.Fail("expected true or false, got " + ContentError::Describe(json));
        return std::nullopt;
    }
    return json.get<bool>();
}

std::optional<int> FieldCodec<int>::Parse(const ContentJson& json, CompileContext& context) {
    if (!json.is_number_integer()) {
        context.Fail("expected an integer, got " + ContentError::Describe(json));
        return std::nullopt;
    }
    const std::optional<int64_t> value = IntegerOf(json);
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max()) {
        context.Fail(json.dump() + " is out of range for an int");
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<float> FieldCodec<float>::Parse(const ContentJson& json, CompileContext& context) {
    if (!json.is_number()) {
        context.Fail("expected a number, got " + ContentError::Describe(json));
        return std::nullopt;
    }
    const auto value = json.get<double>();
    if (std::abs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        context.Fail(json.dump() + " is out of range for a float");
        return std::nullopt;
    }
    return static_cast<float>(value);
}

ContentJson FieldCodec<float>::ToJson(float value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

std::optional<double> FieldCodec<double>::Parse(const ContentJson& json, CompileContext& context) {
    if (!json.is_number()) {
        context.Fail("expected a number, got " + ContentError::Describe(json));
        return std::nullopt;
    }
    return json.get<double>();
}

std::optional<std::string> FieldCodec<std::string>::Parse(const ContentJson& json,
                                                          CompileContext& context) {
    if (!json.is_string()) {
        context.Fail("expected a string, got " + ContentError::Describe(json));
        return std::nullopt;
    }
    return json.get<std::string>();
}

std::optional<int64_t> EnumCodec::Parse(const ContentJson& json, CompileContext& context,
                                        std::type_index type, int64_t min, int64_t max) {
    const EnumInfo* info = TypeRegistry::Instance().FindEnum(type);
    if (json.is_string()) {
        const auto& name = json.get_ref<const std::string&>();
        if (!info) {
            context.Fail("this enum has no registered value names; write \"" + name +
                         "\" as a number");
            return std::nullopt;
        }
        if (const std::optional<int64_t> value = info->ValueOf(name)) {
            return value;
        }
        context.Fail(ContentError::Describe(json) + " is not a value of " + info->name);
        return std::nullopt;
    }
    if (!json.is_number_integer()) {
        context.Fail("expected an enum value name or an integer, got " +
                     ContentError::Describe(json));
        return std::nullopt;
    }
    const std::optional<int64_t> value = IntegerOf(json);
    if (!value || *value < min || *value > max || (info && !info->NameOf(*value))) {
        context.Fail(json.dump() + " is not a value of " +
                     (info ? info->name : std::string("this enum")));
        return std::nullopt;
    }
    return value;
}

ContentJson EnumCodec::ToJson(int64_t value, std::type_index type) {
    if (const EnumInfo* info = TypeRegistry::Instance().FindEnum(type)) {
        if (const std::string* name = info->NameOf(value)) {
            return *name;
        }
    }
    return value;
}

}  // namespace engine
