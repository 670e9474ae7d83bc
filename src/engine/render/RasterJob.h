#pragma once
// RasterJob: one picture to decode (PNG) or rasterise (SVG) for a Sprite, the unit of work the
// RasterWorker's threads run. The sprite makes it on the main thread and keeps it until it turns
// the result into a texture; RasterWorker::Submit queues it, or the sprite calls Run itself when
// the renderer waits for rasters.
//
// What is shared between threads, and how:
//   - the input (bytes, size, name, shrinkIfFlat) is written before the job is queued and never
//     changed after; the source bytes are shared read-only, so the sprite may be destroyed while
//     a worker still reads them;
//   - the output (pixels, shrunk) is written only by whoever runs the job, before it stores Done
//     (release); the main thread reads it only after IsDone() has seen Done (acquire);
//   - the state moves Queued -> Running under the worker's mutex (so a job is run exactly once),
//     Running -> Done by the thread that ran it.
// Nothing else is touched off the main thread: no Ref, no Sprite, no Texture, no renderer.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/TexturePixels.h"

namespace engine {

struct RasterJob {
    enum class State { Queued, Running, Done };

    // ---- Input: fixed once the job is queued -----------------------------------------------
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    bool svg = false;
    // The raster size for an SVG (ignored for a bitmap, which decodes at its own size).
    int width = 0;
    int height = 0;
    // A large picture of one flat colour comes back as a tiny raster of that colour.
    bool shrinkIfFlat = false;
    std::string name;
    // What the sprite asked for; main thread only, never read by a worker.
    float scale = 0.0f;

    // ---- Output: valid once IsDone() ---------------------------------------------------------
    // Ready for Texture::FromPrepared; empty when the bytes could not be decoded or rasterised
    // (the reason is logged).
    TexturePixels pixels;
    // Shrunk to a tiny raster for being of one colour (see shrinkIfFlat).
    bool shrunk = false;

    std::atomic<State> state{State::Queued};

    // Does the work on the calling thread and marks the job done. Safe on any thread.
    void Run();
    bool IsDone() const { return state.load(std::memory_order_acquire) == State::Done; }

    // A picture of one colour larger than this many pixels is shrunk when shrinkIfFlat is set.
    static constexpr int kFlatShrinkArea = 512 * 512;
    // The side of the raster a flat picture is shrunk to.
    static constexpr int kFlatRasterSide = 4;
};

}  // namespace engine
