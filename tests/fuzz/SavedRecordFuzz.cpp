// Any bytes as the stored progress record: reading never crashes; a text that reads as a record
// writes back as one that reads the same (the writer's output is a fixed point); and the loader
// either returns a record or keeps the exact text aside under "KQData.corrupt" - nothing is lost.
// A record read only in part (some fields dropped) is also kept aside, and stays in place.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/MemoryPrefs.h"
#include "game/data/DataBase.h"
#include "game/data/DataLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetStderrEnabled(false), true);
    (void)quiet;
    using Vendra::Data::DataBase;
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::string error;
    const std::optional<DataBase> record = DataBase::FromJson(text, error);
    if (record.has_value() == !error.empty()) {
        __builtin_trap();  // a record with a reason, or a refusal without one
    }
    if (record) {
        const std::string written = record->ToJson();
        std::string again;
        const std::optional<DataBase> reread = DataBase::FromJson(written, again);
        if (!reread || reread->ToJson() != written) {
            __builtin_trap();
        }
    }

    std::string lenientError;
    std::vector<std::string> dropped;
    const std::optional<DataBase> lenient = DataBase::FromJson(text, lenientError, &dropped);
    if (record && (!lenient || !dropped.empty() || lenient->ToJson() != record->ToJson())) {
        __builtin_trap();  // a text that reads whole reads the same way field by field
    }

    auto prefs = std::make_shared<engine::MemoryPrefs>();
    prefs->SetString("KQData", text);
    prefs->SetInt("CurrentLanguage", 27);
    Vendra::Data::DataLoader loader;
    const std::optional<DataBase> loaded = loader.LoadData(prefs.get());
    if (loaded.has_value() != lenient.has_value()) {
        __builtin_trap();
    }
    if (loaded && !dropped.empty() &&
        (prefs->GetString("KQData") != text || prefs->GetString("KQData.corrupt") != text)) {
        __builtin_trap();
    }
    if (!loaded && (prefs->HasKey("KQData") || prefs->GetString("KQData.corrupt") != text)) {
        __builtin_trap();
    }
    if (prefs->GetInt("CurrentLanguage") != 27) {
        __builtin_trap();  // another key of the store was touched
    }
    return 0;
}
