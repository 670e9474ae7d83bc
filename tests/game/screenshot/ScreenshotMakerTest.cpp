// The shared screenshot: a 764 x 1080, 24-bit RGB PNG cut at x 578 from a 1920 x 1080 rendering
// whatever the screen size, written to "screenshot.png" in the data folder before the callback,
// shared after it, and replaced by every share.
#include "game/plugins/screenshot/ScreenshotMaker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/platform/FakeShare.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/render/ImageLoader.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "fixtures/ScratchFolder.h"

namespace Vendra::Plugins {
namespace {

// The PNG header fields the picture's form is read from.
struct PngHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    int bitDepth = 0;
    int colourType = -1;  // 2: RGB without alpha, 6: RGBA
};

std::optional<PngHeader> ReadHeader(const std::vector<uint8_t>& png) {
    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 33 || !std::equal(std::begin(kSignature), std::end(kSignature), png.begin()) ||
        std::string(png.begin() + 12, png.begin() + 16) != "IHDR") {
        return std::nullopt;
    }
    auto big = [&png](size_t at) {
        return static_cast<uint32_t>(png[at]) << 24 | static_cast<uint32_t>(png[at + 1]) << 16 |
               static_cast<uint32_t>(png[at + 2]) << 8 | static_cast<uint32_t>(png[at + 3]);
    };
    return PngHeader{big(16), big(20), png[24], png[25]};
}

const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

class ScreenshotMakerTest : public ::testing::Test {
protected:
    ScreenshotMakerTest() : m_world(engine::Services{MakePlatform()}) {
        engine::Canvas::SetScreenSize({1920.0f, 1080.0f});
        auto root = std::make_unique<engine::Node>("Canvas");
        root->AddComponent<engine::Canvas>();
        // Bands in canvas units of a 1920 x 1080 screen, left to right: the two cut-off margins
        // end in red, the strip starts with white and ends with yellow.
        m_background = &Band(*root, 0, 1920, kGrey);
        Band(*root, 568, 10, kRed);
        Band(*root, 578, 10, kWhite);
        Band(*root, 1332, 10, kYellow);
        Band(*root, 1342, 10, kRed);
        m_world.AddRoot(std::move(root));
    }
    ~ScreenshotMakerTest() override { engine::Canvas::SetScreenSize({1920.0f, 1080.0f}); }

    static engine::Image& Band(engine::Node& parent, float x, float width, engine::Color colour) {
        engine::Node& node = parent.CreateChild("Band");
        node.SetAnchorMin({0.0f, 0.0f});
        node.SetAnchorMax({0.0f, 1.0f});
        node.SetPivot({0.0f, 0.5f});
        node.SetAnchoredPosition({x, 0.0f});
        node.SetSizeDelta({width, 0.0f});
        engine::Image& image = node.AddComponent<engine::Image>();
        image.SetColor(colour);
        return image;
    }

    engine::Platform MakePlatform() {
        engine::Platform platform;
        platform.files = std::make_shared<engine::Files>(m_folder / "assets", m_folder / "data");
        platform.share = m_share;
        return platform;
    }

    std::string PicturePath() const { return m_folder / "data/screenshot.png"; }

    engine::ScopedLogCapture m_log;
    engine::ScratchFolder m_folder;
    std::shared_ptr<engine::FakeShare> m_share = std::make_shared<engine::FakeShare>();
    engine::World m_world;
    engine::Image* m_background = nullptr;
    ScreenshotMaker m_maker;
};

TEST_F(ScreenshotMakerTest, ThePictureIsTheCentredStripAsRgbPngWhateverTheScreenSize) {
    for (const engine::Vector2 screen :
         {engine::Vector2{1920.0f, 1080.0f}, engine::Vector2{1280.0f, 720.0f},
          engine::Vector2{2400.0f, 1080.0f}}) {
        engine::Canvas::SetScreenSize(screen);
        m_maker.ShareScreenshotWithText(&m_world, "", nullptr);
        EXPECT_EQ(engine::Canvas::ScreenSize(), screen) << "the screen's layout comes back";

        const auto bytes = engine::Files::ReadBytes(PicturePath());
        ASSERT_TRUE(bytes.has_value());
        const std::optional<PngHeader> header = ReadHeader(*bytes);
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(header->width, 764u) << screen.x;
        EXPECT_EQ(header->height, 1080u);
        EXPECT_EQ(header->bitDepth, 8);
        EXPECT_EQ(header->colourType, 2) << "24-bit RGB, no alpha";

        const engine::ImageData picture = engine::ImageLoader::LoadBitmap(*bytes);
        ASSERT_EQ(picture.Width(), 764);
        ASSERT_EQ(picture.Height(), 1080);
        struct Probe {
            int x;
            engine::Rgba8 colour;
        };
        const Probe probes[] = {{0, {255, 255, 255, 255}},  {9, {255, 255, 255, 255}},
                                {10, {128, 128, 128, 255}}, {753, {128, 128, 128, 255}},
                                {754, {255, 255, 0, 255}},  {763, {255, 255, 0, 255}}};
        for (const Probe& probe : probes) {
            for (int y : {0, 540, 1079}) {
                const engine::Rgba8 pixel = picture.Pixel(probe.x, y);
                EXPECT_NEAR(pixel.r, probe.colour.r, 2) << probe.x << "," << y << " " << screen.x;
                EXPECT_NEAR(pixel.g, probe.colour.g, 2) << probe.x << "," << y;
                EXPECT_NEAR(pixel.b, probe.colour.b, 2) << probe.x << "," << y;
            }
        }
    }
}

TEST_F(ScreenshotMakerTest, TheFileIsWrittenBeforeTheCallbackAndSharedAfterIt) {
    std::vector<std::string> order;
    m_maker.ShareScreenshotWithText(&m_world, "Look", [&] {
        order.push_back(engine::Files::Exists(PicturePath()) ? "callback, file there"
                                                             : "callback, no file");
        order.push_back("shares so far: " + std::to_string(m_share->Shares().size()));
    });
    EXPECT_EQ(order, (std::vector<std::string>{"callback, file there", "shares so far: 0"}));
    EXPECT_EQ(m_share->Shares(), (std::vector<engine::FakeShare::Shared>{{"Look", PicturePath()}}));
}

TEST_F(ScreenshotMakerTest, EveryShareReplacesTheSameFile) {
    m_maker.ShareScreenshotWithText(&m_world, "", nullptr);
    m_background->SetColor(kBlue);
    m_maker.ShareScreenshotWithText(&m_world, "", nullptr);
    ASSERT_EQ(m_share->Shares().size(), 2u);
    EXPECT_EQ(m_share->Shares()[0].imagePath, m_share->Shares()[1].imagePath);
    const engine::ImageData picture =
        engine::ImageLoader::LoadBitmap(*engine::Files::ReadBytes(PicturePath()));
    EXPECT_EQ(picture.Pixel(300, 540), (engine::Rgba8{0, 0, 255, 255}));
}

TEST(ScreenshotMakerFailureTest, WithoutADataFolderTheCallbackStillRunsAndNothingIsShared) {
    engine::ScopedLogCapture log;
    auto share = std::make_shared<engine::FakeShare>();
    engine::Platform platform;
    platform.share = share;
    engine::World world(engine::Services{platform});
    int callbacks = 0;
    ScreenshotMaker().ShareScreenshotWithText(&world, "", [&callbacks] { ++callbacks; });
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(share->Shares().empty());
    EXPECT_TRUE(log.Contains("ScreenshotMaker: no data folder"));
}

}  // namespace
}  // namespace Vendra::Plugins
