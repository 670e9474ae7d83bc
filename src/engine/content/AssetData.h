#pragma once
// AssetData: what an asset loader is given to decode: the asset's name, the file that error lines
// should name, and the raw bytes (read from the assets folder or taken out of a bundle).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AssetData {
    std::string path;  // the asset's name, as content refers to it
    std::string file;  // for error lines: the file on disk, or "BUNDLE (NAME)" for a bundle entry
    std::vector<uint8_t> bytes;
};

}  // namespace engine
