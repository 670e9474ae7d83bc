// Any bytes as a play script: parsing never crashes, and a parsed command is well formed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<app::ScriptCommand> commands;
    std::string error;
    const bool ok = app::ScriptParser::ParseAll(
        std::string_view(reinterpret_cast<const char*>(data), size), commands, error);
    if (ok != error.empty()) {
        __builtin_trap();
    }
    for (const auto& command : commands) {
        if (command.line < 1 || command.seconds < 0 || command.frames < 0) {
            __builtin_trap();
        }
    }
    return 0;
}
