#include "engine/content/AssetReferenceCodec.h"

namespace engine {

std::optional<std::string> AssetReferenceShape::Parse(const ContentJson& json,
                                                      CompileContext& context) {
    if (!json.is_object() || json.size() != 1 || !json.contains("asset")) {
        context.Fail("expected an asset reference {\"asset\": PATH} or null, got " +
                     ContentError::Describe(json));
        return std::nullopt;
    }
    const ContentJson& path = json["asset"];
    if (!path.is_string() || path.get_ref<const std::string&>().empty()) {
        auto step = context.At("asset");
        context.Fail("expected an asset path, got " + ContentError::Describe(path));
        return std::nullopt;
    }
    return path.get<std::string>();
}

}  // namespace engine
