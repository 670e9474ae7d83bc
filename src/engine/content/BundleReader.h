#pragma once
// BundleReader: the part of opening a bundle that runs on a worker thread: it reads the file,
// parses it and checks the document's shape ({"format": "kinquest-bundle", "version": 1,
// "templates": {...}, "assets": {...}}), decoding base64 entries on the way. It touches no game
// object, no type registry and no log: the problem, if any, is returned as the error line that
// the main thread logs when it polls the request.
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/BundleContents.h"

namespace engine {

struct BundleReadResult {
    std::optional<BundleContents> contents;
    std::string error;  // the whole error line when `contents` is empty
};

class BundleReader {
public:
    static constexpr const char* kFormat = "kinquest-bundle";
    static constexpr int kVersion = 1;

    static BundleReadResult Read(const std::string& file);
    // `file` names the bundle in the error line.
    static BundleReadResult FromText(std::string_view text, const std::string& file);
};

}  // namespace engine
