#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiTestScene.h"

namespace engine {
namespace {

std::unique_ptr<Sprite> PlainSprite(int width, int height, SpriteBorder border = {}) {
    ImageData picture(width, height);
    picture.Fill({10, 20, 30, 255});
    return std::make_unique<Sprite>("plain", PngWriter::Encode(picture, false), border);
}

// The rectangles (in the node's local space) of the mesh's quads, and their uv rectangles.
struct Quad {
    Rect area;
    Rect uv;
};
std::vector<Quad> Quads(const UiMesh& mesh) {
    std::vector<Quad> quads;
    for (size_t q = 0; q < mesh.QuadCount(); ++q) {
        const RenderVertex* v = &mesh.Vertices()[q * 6];
        float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
        float u0 = v[0].uv.x, u1 = u0, w0 = v[0].uv.y, w1 = w0;
        for (int i = 1; i < 6; ++i) {
            x0 = std::min(x0, v[i].position.x);
            x1 = std::max(x1, v[i].position.x);
            y0 = std::min(y0, v[i].position.y);
            y1 = std::max(y1, v[i].position.y);
            u0 = std::min(u0, v[i].uv.x);
            u1 = std::max(u1, v[i].uv.x);
            w0 = std::min(w0, v[i].uv.y);
            w1 = std::max(w1, v[i].uv.y);
        }
        quads.push_back({{x0, y0, x1 - x0, y1 - y0}, {u0, w0, u1 - u0, w1 - w0}});
    }
    return quads;
}

void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

class ImageTest : public ::testing::Test {
protected:
    // A 200 x 100 image with the given pivot.
    Image& MakeImage(Vector2 pivot) {
        Node& node = scene.canvasNode->CreateChild("image");
        node.SetPivot(pivot);
        node.SetSizeDelta({200, 100});
        return node.AddComponent<Image>();
    }

    testing::UiTestScene scene;
};

struct AspectCase {
    const char* what;
    Vector2 spriteSize;  // 0 x 0: no sprite
    Vector2 pivot;
    bool preserveAspect;
    Rect expected;  // in the node's local space
};

TEST_F(ImageTest, PreserveAspectFitsThePictureAndPlacesItByThePivot) {
    const AspectCase cases[] = {
        {"square picture, centred", {100, 100}, {0.5f, 0.5f}, true, {-50, -50, 100, 100}},
        {"square picture, left pivot", {100, 100}, {0, 0}, true, {0, 0, 100, 100}},
        {"square picture, right pivot", {100, 100}, {1, 0.5f}, true, {-100, -50, 100, 100}},
        {"wide picture, centred", {400, 100}, {0.5f, 0.5f}, true, {-100, -25, 200, 50}},
        {"wide picture, top pivot", {400, 100}, {0.5f, 1}, true, {-100, -50, 200, 50}},
        {"the same aspect fills the rectangle",
         {20, 10},
         {0.5f, 0.5f},
         true,
         {-100, -50, 200, 100}},
        {"without preserve aspect the picture stretches",
         {100, 100},
         {0.5f, 0.5f},
         false,
         {-100, -50, 200, 100}},
        {"without a sprite, a flat rectangle", {0, 0}, {0.5f, 0.5f}, true, {-100, -50, 200, 100}},
    };
    for (const AspectCase& c : cases) {
        Image& image = MakeImage(c.pivot);
        std::unique_ptr<Sprite> sprite;
        if (c.spriteSize.x > 0) {
            sprite =
                PlainSprite(static_cast<int>(c.spriteSize.x), static_cast<int>(c.spriteSize.y));
            image.SetSprite(Ref<Sprite>(sprite.get()));
        }
        image.SetPreserveAspect(c.preserveAspect);
        const std::vector<Quad> quads = Quads(image.GetMesh());
        ASSERT_EQ(quads.size(), 1u) << c.what;
        ExpectRect(quads[0].area, c.expected, c.what);
        ExpectRect(quads[0].uv, {0, 0, 1, 1}, c.what);
        scene.world.DestroyImmediate(image.GetNode());
    }
}

TEST_F(ImageTest, SlicedBordersShrinkTogetherWhenTheRectangleIsTooSmall) {
    const std::unique_ptr<Sprite> sprite = PlainSprite(30, 30, {10, 10, 10, 10});
    Image& image = MakeImage({0, 0});
    image.SetSprite(Ref<Sprite>(sprite.get()));
    image.SetImageType(ImageType::Sliced);
    EXPECT_EQ(Quads(image.GetMesh()).size(), 9u);

    image.GetNode().SetSizeDelta({10, 60});
    const std::vector<Quad> narrow = Quads(image.GetMesh());
    // Left and right borders halve to 5; the middle column has no width and is left out.
    ASSERT_EQ(narrow.size(), 6u);
    ExpectRect(narrow[0].area, {0, 0, 5, 10}, "bottom-left corner");
    ExpectRect(narrow[0].uv, {0, 20.0f / 30, 10.0f / 30, 10.0f / 30},
               "the corner still shows the whole corner of the picture");
    ExpectRect(narrow[1].area, {5, 0, 5, 10}, "bottom-right corner");

    image.GetNode().SetSizeDelta({200, 100});
    image.SetFillCenter(false);
    const std::vector<Quad> frame = Quads(image.GetMesh());
    EXPECT_EQ(frame.size(), 8u) << "no centre";
    for (const Quad& q : frame) {
        EXPECT_FALSE(q.area.x == 10 && q.area.y == 10) << "the centre cell is not drawn";
    }
}

TEST_F(ImageTest, NaturalSizeDrivesNativeSizeAndLayout) {
    const std::unique_ptr<Sprite> sprite = PlainSprite(64, 32);
    Image& image = MakeImage({0.5f, 0.5f});
    EXPECT_FLOAT_EQ(image.LayoutPreferredSize(LayoutAxis::Horizontal), 0.0f);
    image.SetSprite(Ref<Sprite>(sprite.get()));
    EXPECT_FLOAT_EQ(image.LayoutPreferredSize(LayoutAxis::Horizontal), 64.0f);
    EXPECT_FLOAT_EQ(image.LayoutPreferredSize(LayoutAxis::Vertical), 32.0f);
    image.SetNativeSize();
    EXPECT_FLOAT_EQ(image.GetNode().RectSize().x, 64.0f);
    EXPECT_FLOAT_EQ(image.GetNode().RectSize().y, 32.0f);
}

TEST_F(ImageTest, AnUnreadablePictureDrawsNothingAndLogs) {
    ScopedLogCapture log;
    const std::string junk = "not a picture";
    Sprite broken("broken.png", std::vector<uint8_t>(junk.begin(), junk.end()));
    Image& image = MakeImage({0.5f, 0.5f});
    image.SetSprite(Ref<Sprite>(&broken));
    EXPECT_TRUE(image.GetMesh().Empty()) << "not a flat box in place of the picture";
    image.SetNativeSize();
    EXPECT_FLOAT_EQ(image.GetNode().RectSize().x, 200.0f) << "the rectangle is left alone";
    EXPECT_FALSE(log.Lines().empty());
}

}  // namespace
}  // namespace engine
