#pragma once
// The field codec of std::vector<V> for any V with a codec: a JSON list, each element read by V's
// codec (so lists of references, of templates, of listener lists all work). Each instance gets a
// fresh list with one element per entry of the file. See FieldCodec.h for the contract.
#include <optional>
#include <utility>
#include <vector>

#include "engine/content/FieldCodec.h"

namespace engine {

template <class V>
requires HasFieldCodec<V>
struct FieldCodec<std::vector<V>> {
    static std::optional<ValuePlan<std::vector<V>>> Compile(const ContentJson& json,
                                                            CompileContext& context) {
        if (!json.is_array()) {
            context.Fail("expected a list, got " + ContentError::Describe(json));
            return std::nullopt;
        }
        std::vector<ValuePlan<V>> elements;
        elements.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            auto step = context.At(i);
            std::optional<ValuePlan<V>> element = FieldCodec<V>::Compile(json[i], context);
            if (!element) {
                return std::nullopt;
            }
            elements.push_back(std::move(*element));
        }
        return ValuePlan<std::vector<V>>(
            [elements = std::move(elements)](std::vector<V>& out, BuildContext& build) {
                out.clear();
                out.reserve(elements.size());
                for (const auto& element : elements) {
                    V value{};  // through a local: std::vector<bool> has no V& to its elements
                    if (!element(value, build)) {
                        return false;
                    }
                    out.push_back(std::move(value));
                }
                return true;
            });
    }

    static ContentJson Write(const std::vector<V>& values, WriteContext& context) {
        ContentJson list = ContentJson::array();
        for (const auto& value : values) {
            list.push_back(FieldCodec<V>::Write(value, context));
        }
        return list;
    }
};

}  // namespace engine
