// Any bytes as a scene or template file, checked against every engine and game component type
// (the game library is linked whole so that each registers itself): loading is all or nothing and
// never crashes - a template, or a refusal with its reason, never both.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/content/AssetResolver.h"
#include "engine/content/ContentError.h"
#include "engine/content/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ContentError error("fuzz.json");
    const engine::AssetResolver noAssets;
    const std::optional<engine::Template> loaded =
        engine::SceneFile::Compile(text, noAssets, error);
    if (loaded.has_value() == error.HasError()) {
        __builtin_trap();
    }
    return 0;
}
