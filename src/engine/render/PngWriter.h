#pragma once
// PngWriter: encodes an ImageData as PNG through SDL2_image, either with its alpha (RGBA, 32-bit)
// or as 24-bit RGB with the alpha dropped, the form shared screenshots take. Called by the
// screenshot code and by tests that keep a picture.
//
// Failures never throw: they log one error line and report false or an empty buffer.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/ImageData.h"

namespace engine {

class PngWriter {
public:
    // Writes the picture to `path`, replacing any earlier file.
    static bool Save(const ImageData& image, const std::string& path, bool rgb24);
    // The PNG file's bytes, for callers that write files through their own service.
    static std::vector<uint8_t> Encode(const ImageData& image, bool rgb24);
};

}  // namespace engine
