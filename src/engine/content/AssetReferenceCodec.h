#pragma once
// The field codec of asset references, Ref<T> for an Asset type T: {"asset": "art/icon.svg"} or
// null. The path is looked up in the template's bundle first, then in the asset database (a path
// relative to the packaged assets folder). A Ref<TextAsset> reads the file itself, whatever
// loader its extension has. The asset is checked when the file is loaded and looked up again for
// each instance. See FieldCodec.h for the contract.
#include <optional>
#include <string>
#include <type_traits>

#include "engine/content/Asset.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Ref.h"

namespace engine {

// The non-template half: checks the {"asset": PATH} shape and returns the path.
struct AssetReferenceShape {
    static std::optional<std::string> Parse(const ContentJson& json, CompileContext& context);
};

template <class T>
requires std::is_base_of_v<Asset, T>
struct FieldCodec<Ref<T>> {
    static constexpr bool kAsText = std::is_same_v<T, TextAsset>;

    static std::optional<ValuePlan<Ref<T>>> Compile(const ContentJson& json,
                                                    CompileContext& context) {
        if (json.is_null()) {
            return ValuePlan<Ref<T>>([](Ref<T>& out, BuildContext&) {
                out.Reset();
                return true;
            });
        }
        const std::optional<std::string> path = AssetReferenceShape::Parse(json, context);
        if (!path) {
            return std::nullopt;
        }
        const Ref<Asset> asset = context.ResolveAsset(*path, kAsText);
        if (!asset) {
            return std::nullopt;
        }
        if (!asset.template As<T>()) {
            context.Fail("the asset \"" + *path + "\" is not of the field's asset type");
            return std::nullopt;
        }
        return ValuePlan<Ref<T>>(
            [path = *path, jsonPath = context.Path()](Ref<T>& out, BuildContext& build) {
                const Ref<Asset> found = build.ResolveAsset(path, kAsText, jsonPath);
                out = found.template As<T>();
                if (!out) {
                    return found ? build.Fail(jsonPath, "the asset \"" + path +
                                                            "\" is not of the field's asset type")
                                 : false;
                }
                return true;
            });
    }

    static ContentJson Write(const Ref<T>& value, WriteContext&) {
        if (!value) {
            return nullptr;
        }
        return ContentJson{{"asset", value->Path()}};
    }
};

}  // namespace engine
