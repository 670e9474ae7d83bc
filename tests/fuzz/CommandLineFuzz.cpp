// Any argument vector (NUL-separated bytes): parsing never crashes and always gives options or
// a one-line error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back().push_back(static_cast<char>(data[i]));
        }
    }
    const app::ParseResult result = app::ParseCommandLine(args);
    if (!result.options && (result.error.empty() || result.error.find('\n') != std::string::npos)) {
        __builtin_trap();
    }
    return 0;
}
