// Any bytes as the preferences file found on disk (a half-written copy, a file from another
// program, a damaged disk): opening the store never crashes and always ends with a store that
// keeps what it is given - either the file read as a database, or a damaged file moved aside and a
// fresh store started. Every iteration works in its own empty data folder.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <system_error>

#include "FuzzScratchFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/SqlitePrefs.h"

namespace {

const fuzz::FuzzScratchFolder& Scratch() {
    static const fuzz::FuzzScratchFolder root("kq-fuzz-prefs");
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetStderrEnabled(false), true);
    (void)quiet;
    const std::string folder = Scratch().FreshDataFolderHolding(
        engine::SqlitePrefs::kFileName, std::span<const uint8_t>(data, size));
    if (folder.empty()) {
        return 0;
    }
    bool savedToDisk = false;
    {
        engine::SqlitePrefs prefs(folder);
        (void)prefs.HasKey("KQData");
        (void)prefs.GetString("KQData");
        (void)prefs.GetInt("CurrentLanguage", 10);
        prefs.SetString("KQData", "{\"Categories\":[]}");
        prefs.SetInt("CurrentLanguage", 27);
        if (prefs.GetString("KQData") != "{\"Categories\":[]}" ||
            prefs.GetInt("CurrentLanguage") != 27) {
            __builtin_trap();  // the session does not read back what it set
        }
        savedToDisk = prefs.Ok();
    }
    {
        // What a store on disk was given is there for the next run.
        engine::SqlitePrefs reopened(folder);
        if (savedToDisk && reopened.GetInt("CurrentLanguage") != 27) {
            __builtin_trap();
        }
    }
    return 0;
}
