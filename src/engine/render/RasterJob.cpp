#include "engine/render/RasterJob.h"

#include <new>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

bool IsFlat(const ImageData& image) {
    const uint8_t* p = image.Data();
    for (size_t i = 4; i < image.ByteCount(); ++i) {
        if (p[i] != p[i % 4]) {
            return false;
        }
    }
    return !image.IsEmpty();
}

}  // namespace

void RasterJob::Run() {
    try {
        ImageData image;
        if (bytes) {
            image = svg ? ImageLoader::LoadSvg(*bytes, width, height, name)
                        : ImageLoader::LoadBitmap(*bytes, name);
        }
        // A flat picture (a fade layer, a plain panel) needs no pixels beyond its colour: a
        // 2048-pixel raster of one white square would cost 16 MB for nothing. Found here, off
        // the frame, since it reads every pixel.
        shrunk = shrinkIfFlat && image.Width() * image.Height() >= kFlatShrinkArea && IsFlat(image);
        if (shrunk) {
            ImageData small(kFlatRasterSide, kFlatRasterSide);
            small.Fill(image.Pixel(0, 0));
            image = std::move(small);
        }
        pixels = Texture::Prepare(std::move(image));
    } catch (const std::bad_alloc&) {
        // On a worker thread an escaping exception would end the game: out of memory for one
        // picture is that picture not drawn.
        pixels = TexturePixels();
        Log::Error("Images: no memory to rasterise " + name + " at " + std::to_string(width) +
                   " x " + std::to_string(height));
    }
    state.store(State::Done, std::memory_order_release);
}

}  // namespace engine
