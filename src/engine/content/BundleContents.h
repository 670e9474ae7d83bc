#pragma once
// BundleContents: a bundle file as the worker thread hands it to the main thread: the named
// templates (still JSON, compiled on the main thread when asked for) and the files, decoded from
// base64 where they were binary. Plain data; it refers to no object.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/content/ContentJson.h"

namespace engine {

struct BundleEntry {
    std::string type;  // picks the loader as a file extension would: "svg", "png", "text"
    std::vector<uint8_t> bytes;
};

struct BundleContents {
    ContentJson templates = ContentJson::object();
    std::map<std::string, BundleEntry, std::less<>> assets;
};

}  // namespace engine
