// The blur's device-size buffers are given back once no blur has been drawn for a while; a blur
// drawn after that must look exactly as one drawn before.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderTestSupport.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

using namespace testing_support;

ImageData BlurredFrame(Renderer& renderer) {
    renderer.BeginFrame(Color::Black());
    renderer.FillRect({0, 0, 100, 100}, Color(1, 0, 0));
    renderer.FillRect({30, 30, 20, 40}, Color(0, 0, 1));
    renderer.DrawBlurBehind({0, 0, 200, 100}, 2.0f, 0.2f, Color(1, 1, 1, 0.8f));
    ImageData picture = renderer.ReadPixels({0, 0, 200, 100});
    renderer.EndFrame();
    return picture;
}

TEST(RendererBlurReleaseTest, ABlurAfterItsBuffersWereFreedLooksTheSame) {
    auto renderer = Renderer::CreateHeadless(200, 100);
    ASSERT_TRUE(renderer);
    const ImageData first = BlurredFrame(*renderer);
    const ImageData again = BlurredFrame(*renderer);  // the reused result
    for (int i = 0; i < 200; ++i) {
        renderer->BeginFrame(Color::Black());
        renderer->EndFrame();
    }
    const ImageData afterRelease = BlurredFrame(*renderer);
    EXPECT_EQ(MaxDifference(first, again), 0);
    EXPECT_EQ(MaxDifference(first, afterRelease), 0);
    EXPECT_NE(first.Pixel(40, 50), kBlue) << "it did blur";
}

}  // namespace
}  // namespace engine
