#include "engine/render/ImageLoader.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/SdlHandles.h"

namespace engine {
namespace {

// A generous limit: anything larger is a content mistake, and refusing it avoids a huge allocation.
constexpr int kMaxRasterSide = 8192;

SdlRWopsHandle ReadBytes(std::span<const uint8_t> bytes) {
    return SdlRWopsHandle(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

ImageData FromSurface(SDL_Surface* decoded, std::string_view what) {
    // The SVG rasteriser already draws RGBA: converting would be one more full-size copy, and a
    // full-screen picture is 8 MB.
    SdlSurfaceHandle converted;
    SDL_Surface* rgba = decoded;
    if (decoded->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0));
        rgba = converted.get();
    }
    if (!rgba) {
        Log::Error("Images: could not convert " + std::string(what) + ": " + SDL_GetError());
        return {};
    }
    const int w = rgba->w;
    const int h = rgba->h;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y) {
        std::memcpy(
            &pixels[static_cast<size_t>(y) * w * 4],
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            static_cast<size_t>(w) * 4);
    }
    SDL_UnlockSurface(rgba);
    return ImageData(w, h, std::move(pixels));
}

// The text of the root <svg ...> start tag, attributes included; empty when there is none. Tags are
// found as the rasteriser finds them - from each '<' to the next '>', quotes or not - and
// comments, declarations and end tags are passed over, so that the size read here is the size it
// reads: a document it finds sizeless must not reach it (see LoadSvg).
std::string_view RootSvgTag(std::string_view text) {
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const size_t end = text.find('>', at + 1);
        if (end == std::string_view::npos) {
            return {};
        }
        std::string_view tag = text.substr(at + 1, end - at - 1);
        at = end + 1;
        while (!tag.empty() && std::isspace(static_cast<unsigned char>(tag.front()))) {
            tag.remove_prefix(1);
        }
        if (tag.empty() || tag.front() == '/' || tag.front() == '?' || tag.front() == '!') {
            continue;
        }
        if (tag.starts_with("svg") &&
            (tag.size() == 3 || std::isspace(static_cast<unsigned char>(tag[3])) ||
             tag[3] == '/')) {
            return tag.substr(3);
        }
    }
    return {};
}

// The value of `name="..."` (or single quotes) inside a start tag; empty when absent.
std::string_view Attribute(std::string_view tag, std::string_view name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        const bool startsWord =
            at == 0 || std::isspace(static_cast<unsigned char>(tag[at - 1])) != 0;
        size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) {
            ++p;
        }
        if (startsWord && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) {
                ++p;
            }
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                const size_t close = tag.find(tag[p], p + 1);
                if (close != std::string_view::npos) {
                    return tag.substr(p + 1, close - p - 1);
                }
            }
            return {};
        }
        at += name.size();
    }
    return {};
}

// Reads up to `count` numbers separated by spaces or commas; returns how many were read.
int ParseNumbers(std::string_view text, float* out, int count) {
    const std::string copy(text);
    const char* p = copy.c_str();
    int read = 0;
    while (read < count) {
        while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r') {
            ++p;
        }
        char* end = nullptr;
        const float value = std::strtof(p, &end);
        if (end == p) {
            break;
        }
        out[read++] = value;
        p = end;
    }
    return read;
}

// A length attribute in CSS pixels at 96 dpi, as the rasteriser reads it; 0 for a missing,
// relative (%, em) or unparsable value.
float LengthInPixels(std::string_view text) {
    float value = 0;
    if (ParseNumbers(text, &value, 1) != 1 || !std::isfinite(value) || value <= 0) {
        return 0;
    }
    const size_t unitStart = text.find_first_not_of("0123456789+-.eE \t");
    const std::string_view unit =
        unitStart == std::string_view::npos ? std::string_view{} : text.substr(unitStart);
    if (unit.empty() || unit.starts_with("px")) {
        return value;
    }
    if (unit.starts_with("pt")) {
        return value * 96.0f / 72.0f;
    }
    if (unit.starts_with("pc")) {
        return value * 16.0f;
    }
    if (unit.starts_with("mm")) {
        return value * 96.0f / 25.4f;
    }
    if (unit.starts_with("cm")) {
        return value * 96.0f / 2.54f;
    }
    if (unit.starts_with("in")) {
        return value * 96.0f;
    }
    return 0;
}

// Whether rasterising at the requested size stays within the limit, judged from the declared
// natural size.
bool FitsRasterLimit(Vector2 natural, int width, int height) {
    float scale = 1.0f;
    if (width > 0 && height > 0) {
        scale = std::min(width / natural.x, height / natural.y);
    } else if (width > 0) {
        scale = width / natural.x;
    } else if (height > 0) {
        scale = height / natural.y;
    }
    return natural.x * scale <= kMaxRasterSide + 1 && natural.y * scale <= kMaxRasterSide + 1;
}

}  // namespace

bool ImageLoader::IsSvg(std::span<const uint8_t> bytes) {
    if (bytes.empty()) {
        return false;
    }
    SdlRWopsHandle rw = ReadBytes(bytes);
    return rw && IMG_isSVG(rw.get()) != 0;
}

ImageData ImageLoader::LoadBitmap(std::span<const uint8_t> bytes, std::string_view what) {
    if (bytes.empty()) {
        Log::Error("Images: " + std::string(what) + " has no bytes");
        return {};
    }
    SdlRWopsHandle rw = ReadBytes(bytes);
    SdlSurfaceHandle decoded(rw ? IMG_Load_RW(rw.get(), 0) : nullptr);
    if (!decoded) {
        Log::Error("Images: could not decode " + std::string(what) + ": " + IMG_GetError());
        return {};
    }
    return FromSurface(decoded.get(), what);
}

ImageData ImageLoader::LoadSvg(std::span<const uint8_t> bytes, int width, int height,
                               std::string_view what) {
    if (bytes.empty()) {
        Log::Error("Images: " + std::string(what) + " has no bytes");
        return {};
    }
    width = std::clamp(width, 0, kMaxRasterSide);
    height = std::clamp(height, 0, kMaxRasterSide);
    // SDL2_image leaks the parsed document when it finds no size in it, so such input is refused
    // here, before it gets there.
    const Vector2 natural = SvgNaturalSize(bytes);
    if (!IsSvg(bytes) || natural.x <= 0 || natural.y <= 0) {
        Log::Error("Images: " + std::string(what) +
                   " is not an SVG that declares its size (width and height, or viewBox)");
        return {};
    }
    if (!FitsRasterLimit(natural, width, height)) {
        Log::Error("Images: SVG " + std::string(what) + " would rasterise larger than " +
                   std::to_string(kMaxRasterSide) + " pixels a side");
        return {};
    }
    SdlRWopsHandle rw = ReadBytes(bytes);
    SdlSurfaceHandle decoded(rw ? IMG_LoadSizedSVG_RW(rw.get(), width, height) : nullptr);
    if (!decoded || decoded->w <= 0 || decoded->h <= 0) {
        Log::Error("Images: could not rasterise SVG " + std::string(what) + ": " + IMG_GetError());
        return {};
    }
    return FromSurface(decoded.get(), what);
}

Vector2 ImageLoader::SvgNaturalSize(std::span<const uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::string_view root = RootSvgTag(text);
    if (root.empty()) {
        return {};
    }
    const float width = LengthInPixels(Attribute(root, "width"));
    const float height = LengthInPixels(Attribute(root, "height"));
    if (width > 0 && height > 0) {
        return {width, height};
    }
    float box[4] = {0, 0, 0, 0};
    if (ParseNumbers(Attribute(root, "viewBox"), box, 4) == 4 && box[2] > 0 && box[3] > 0) {
        return {box[2], box[3]};
    }
    return {};
}

}  // namespace engine
