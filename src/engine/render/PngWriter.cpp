#include "engine/render/PngWriter.h"

#include <SDL2/SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/SdlHandles.h"

namespace engine {
namespace {

// A surface over pixels the caller keeps alive: the RGBA picture itself, or its RGB copy.
SdlSurfaceHandle WrapPixels(const ImageData& image, bool rgb24, std::vector<uint8_t>& rgbStorage) {
    if (rgb24) {
        rgbStorage = image.ToRgb24();
        return SdlSurfaceHandle(
            SDL_CreateRGBSurfaceWithFormatFrom(rgbStorage.data(), image.Width(), image.Height(), 24,
                                               image.Width() * 3, SDL_PIXELFORMAT_RGB24));
    }
    return SdlSurfaceHandle(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.Data()), image.Width(), image.Height(), 32, image.Pitch(),
        SDL_PIXELFORMAT_RGBA32));
}

size_t AppendToVector(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}

// The writer only appends; it can tell where it is but not move.
Sint64 SeekInVector(SDL_RWops* rw, Sint64 offset, int whence) {
    const auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    const auto end = static_cast<Sint64>(out->size());
    const bool stays = (whence == RW_SEEK_CUR && offset == 0) ||
                       (whence == RW_SEEK_END && offset == 0) ||
                       (whence == RW_SEEK_SET && offset == end);
    return stays ? end : SDL_SetError("the PNG writer cannot seek");
}

Sint64 SizeOfVector(SDL_RWops* rw) {
    return static_cast<Sint64>(
        static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1)->size());
}

size_t ReadNothing(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

int FreeVectorWriter(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

bool PngWriter::Save(const ImageData& image, const std::string& path, bool rgb24) {
    if (image.IsEmpty()) {
        Log::Error("Screenshots: nothing to save to " + path + " (the picture is empty)");
        return false;
    }
    std::vector<uint8_t> rgb;
    SdlSurfaceHandle surface = WrapPixels(image, rgb24, rgb);
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        Log::Error("Screenshots: could not write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

std::vector<uint8_t> PngWriter::Encode(const ImageData& image, bool rgb24) {
    std::vector<uint8_t> png;
    if (image.IsEmpty()) {
        Log::Error("Screenshots: nothing to encode (the picture is empty)");
        return png;
    }
    std::vector<uint8_t> rgb;
    SdlSurfaceHandle surface = WrapPixels(image, rgb24, rgb);
    SDL_RWops* writer = SDL_AllocRW();
    if (!surface || !writer) {
        if (writer) {
            SDL_FreeRW(writer);
        }
        Log::Error(std::string("Screenshots: could not encode the picture: ") + SDL_GetError());
        return png;
    }
    writer->type = SDL_RWOPS_UNKNOWN;
    writer->size = SizeOfVector;
    writer->seek = SeekInVector;
    writer->read = ReadNothing;
    writer->write = AppendToVector;
    writer->close = FreeVectorWriter;
    writer->hidden.unknown.data1 = &png;
    // freedst = 1: SDL2_image closes the writer, which frees it.
    if (IMG_SavePNG_RW(surface.get(), writer, 1) != 0) {
        Log::Error(std::string("Screenshots: could not encode the picture: ") + IMG_GetError());
        png.clear();
    }
    return png;
}

}  // namespace engine
