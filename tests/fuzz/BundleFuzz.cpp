// Any bytes as a level bundle file: the reader never crashes and either gives the contents or one
// error line; from contents that read, every template and file loads or is refused with its reason,
// and unloading frees it all.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/Bundle.h"
#include "engine/content/BundleReader.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetStderrEnabled(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::BundleReadResult read = engine::BundleReader::FromText(text, "levels/fuzz");
    if (read.contents.has_value() == !read.error.empty()) {
        __builtin_trap();
    }
    if (!read.contents) {
        return 0;
    }
    auto bundle =
        std::make_unique<engine::Bundle>("levels/fuzz", std::move(*read.contents), nullptr);
    for (const std::string& name : bundle->AssetNames()) {
        for (bool asText : {false, true}) {
            std::string why;
            const engine::Ref<engine::Asset> asset = bundle->FindAsset(name, asText, why);
            if (!asset.Get() && why.empty()) {
                __builtin_trap();  // refused without a reason
            }
        }
    }
    bundle->Unload(true);
    return 0;
}
