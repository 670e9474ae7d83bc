// The widget gallery: tests/fixtures/gallery/gallery.json, a scene file that shows every widget,
// loaded through the type registry, drawn headless at the default device size and saved as
// gallery.png in the build folder (docs/gallery.md). The checks sample the picture where each
// widget says it drew; pixel colours are compared with a tolerance of a few steps per channel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Log.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Utf8.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAssetLoaders.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

constexpr int kTolerance = 4;

struct Rgb {
    int r, g, b;
};

constexpr Rgb kBackground{0x22, 0x26, 0x2E};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kFrame{0x2A, 0x9D, 0x8F};
constexpr Rgb kBand{0x26, 0x46, 0x53};
constexpr Rgb kCream{0xF4, 0xF1, 0xDE};
constexpr Rgb kItem{0x45, 0x7B, 0x9D};
constexpr Rgb kOverflowing{0x2D, 0xC6, 0x53};
constexpr Rgb kFill{0xFF, 0xB7, 0x03};
constexpr Rgb kTrack{0x1B, 0x26, 0x3B};

bool Near(Rgba8 p, Rgb c, int tolerance = kTolerance) {
    return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
           std::abs(p.b - c.b) <= tolerance;
}

::testing::AssertionResult IsColour(Rgba8 p, Rgb c, int tolerance = kTolerance) {
    if (Near(p, c, tolerance)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ") instead of (" << c.r
           << ", " << c.g << ", " << c.b << ")";
}

// Everything the checks read, built and drawn once for the whole suite.
struct Gallery {
    std::unique_ptr<AssetDatabase> assets;
    std::unique_ptr<World> world;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<UiSystem> ui;
    Node* root = nullptr;
    ImageData picture;
    std::string pngPath;
    bool saved = false;
    std::vector<std::string> logLines;
};

class GalleryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A software surface needs no display at all; make sure none is reachable.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        gallery = new Gallery;
        Gallery& g = *gallery;
        ScopedLogCapture log;
        Canvas::SetScreenSize({1920, 1080});
        g.assets =
            std::make_unique<AssetDatabase>(std::string(KQ_SOURCE_DIR) + "/tests/fixtures/gallery");
        UiAssetLoaders::Register(*g.assets);
        const std::optional<Template> scene =
            SceneFile::Load(g.assets->Folder() + "/gallery.json", g.assets.get());
        g.world = std::make_unique<World>();
        g.renderer = Renderer::CreateHeadless();
        if (scene && g.renderer) {
            g.root = &g.world->AddRoot(scene->Instantiate());
            g.ui = std::make_unique<UiSystem>(*g.world, g.renderer.get());
            g.ui->SetAutoDraw(false);
            // The keyboard focus on the first button, so that the picture shows the focus ring.
            if (Node* play = g.root->Find("PlayButton")) {
                g.ui->Events().Navigator().SetFocus(play->GetComponent<Button>());
            }
            g.world->RunFrame(1.0f / 60.0f);
            g.ui->DrawNow();
            g.picture = g.renderer->ReadPixels({0, 0, 1920, 1080});
            // CTest runs each test of this file as its own process, all at once: each writes its
            // own file and the picture the docs show is swapped into place whole.
            g.pngPath =
                std::string(KQ_BINARY_DIR) + "/gallery." + std::to_string(::getpid()) + ".png";
            g.saved = PngWriter::Save(g.picture, g.pngPath, false);
            if (g.saved) {
                std::filesystem::copy_file(
                    g.pngPath,
                    std::string(KQ_BINARY_DIR) + "/gallery.new.png." + std::to_string(::getpid()),
                    std::filesystem::copy_options::overwrite_existing);
                std::filesystem::rename(
                    std::string(KQ_BINARY_DIR) + "/gallery.new.png." + std::to_string(::getpid()),
                    std::string(KQ_BINARY_DIR) + "/gallery.png");
            }
        }
        g.logLines = log.Lines();
    }
    static void TearDownTestSuite() {
        Gallery* g = gallery;
        gallery = nullptr;
        std::filesystem::remove(g->pngPath);
        g->ui.reset();
        g->world.reset();
        g->assets.reset();
        g->renderer.reset();
        delete g;
    }
    void SetUp() override {
        std::string lines;
        for (const std::string& line : gallery->logLines) {
            lines += "\n" + line;
        }
        ASSERT_NE(gallery->root, nullptr) << "the gallery did not load or draw:" << lines;
        ASSERT_EQ(gallery->picture.Width(), 1920);
    }

    static Node& Find(const std::string& path) {
        Node* node = gallery->root->Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node ? *node : *gallery->root;
    }
    static Rect Bounds(const std::string& path) { return CanvasSpace::DeviceBounds(Find(path)); }
    static Rgba8 At(float x, float y) {
        return gallery->picture.Pixel(static_cast<int>(x), static_cast<int>(y));
    }
    // How many pixels of colour `c` lie in `area` but outside `keep` (device pixels).
    static int CountOutside(Rgb c, const Rect& area, const Rect& keep) {
        int count = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.YMax()); ++y) {
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.XMax()); ++x) {
                const bool inside =
                    x >= keep.x && x < keep.XMax() && y >= keep.y && y < keep.YMax();
                if (!inside && Near(At(x, y), c, 2)) {
                    ++count;
                }
            }
        }
        return count;
    }
    static std::vector<Rect> GlyphBoxes(Text& text, const std::function<bool(Color)>& which) {
        std::vector<Rect> boxes;
        const std::optional<Affine2D> toDevice = CanvasSpace::LocalToDevice(text.GetNode());
        const UiMesh& mesh = text.GetMesh();
        for (size_t q = 0; q < mesh.QuadCount(); ++q) {
            const RenderVertex* v = &mesh.Vertices()[q * 6];
            if (!which(v->color)) {
                continue;
            }
            float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
            for (int i = 1; i < 6; ++i) {
                x0 = std::min(x0, v[i].position.x);
                x1 = std::max(x1, v[i].position.x);
                y0 = std::min(y0, v[i].position.y);
                y1 = std::max(y1, v[i].position.y);
            }
            boxes.push_back(CanvasSpace::Bounds(*toDevice, {x0, y0, x1 - x0, y1 - y0}));
        }
        return boxes;
    }

    static inline Gallery* gallery = nullptr;
};

TEST_F(GalleryTest, DrawsTheWholeDeviceScreenHeadlessAndSavesItAsPng) {
    const Gallery& g = *gallery;
    EXPECT_TRUE(g.renderer->IsHeadless());
    EXPECT_EQ(g.renderer->DeviceWidth(), 1920);
    EXPECT_EQ(g.renderer->DeviceHeight(), 1080);
    for (const std::string& line : g.logLines) {
        ADD_FAILURE() << "loading or drawing logged: " << line;
    }
    ASSERT_TRUE(g.saved) << g.pngPath;
    std::ifstream file(g.pngPath, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    const ImageData decoded = ImageLoader::LoadBitmap(bytes, "gallery.png");
    ASSERT_EQ(decoded.Width(), 1920);
    ASSERT_EQ(decoded.Height(), 1080);
    for (const auto& [x, y] : {std::pair{5, 5}, {130, 550}, {900, 500}, {1919, 1079}}) {
        const Rgba8 a = decoded.Pixel(x, y);
        const Rgba8 b = g.picture.Pixel(x, y);
        EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << x << ", " << y;
    }
    EXPECT_TRUE(IsColour(At(5, 5), kBackground));
}

TEST_F(GalleryTest, AFlatImageIsItsColourExactlyOverItsRectangle) {
    const Rect r = Bounds("RedSquare");
    EXPECT_FLOAT_EQ(r.width, 140.0f) << "one canvas unit per pixel at the reference resolution";
    EXPECT_TRUE(IsColour(At(r.x + r.width / 2, r.y + r.height / 2), kRed));
    EXPECT_TRUE(IsColour(At(r.x + 1, r.y + 1), kRed));
    EXPECT_TRUE(IsColour(At(r.XMax() - 1, r.YMax() - 1), kRed));
    EXPECT_TRUE(IsColour(At(r.x - 2, r.y + 10), kBackground));
    EXPECT_TRUE(IsColour(At(r.XMax() + 1, r.y + 10), kBackground));
}

TEST_F(GalleryTest, ColourSpansWrapAcrossLinesAndATransparentSpanLeavesTheBackground) {
    Text& text = *Find("RichText").GetComponent<Text>();
    const UiMesh& mesh = text.GetMesh();
    const TextLayout& layout = text.Layout();
    // One quad per visible character: UTF-8 letters are single glyphs, not bytes, and the markup
    // is gone from what is shown.
    const std::string& plain = layout.plainText;
    EXPECT_EQ(plain.find('<'), std::string::npos) << plain;
    EXPECT_NE(plain.find("Zażółć gęślą jaźń"), std::string::npos);
    EXPECT_NE(plain.find("Ñandú"), std::string::npos);
    size_t visible = 0;
    for (size_t pos = 0; pos < plain.size();) {
        visible += Utf8::Next(plain, pos) != U' ' ? 1 : 0;
    }
    EXPECT_EQ(mesh.QuadCount(), visible);

    const auto isGold = [](Color c) { return c.a > 0.9f && c.b < 0.1f && c.r > 0.9f; };
    std::set<int> lines;
    for (const GlyphQuad& quad : layout.quads) {
        if (!isGold(quad.color)) {
            continue;
        }
        for (int line = 0; line < layout.LineCount(); ++line) {
            const TextLine& l = layout.lines[static_cast<size_t>(line)];
            if (quad.charIndex >= l.firstChar && quad.charIndex < l.firstChar + l.charCount) {
                lines.insert(line);
            }
        }
    }
    int goldInk = 0;
    for (const Rect& box : GlyphBoxes(text, isGold)) {
        for (float y = box.y; y < box.YMax(); ++y) {
            for (float x = box.x; x < box.XMax(); ++x) {
                goldInk += Near(At(x, y), kFill, 40) ? 1 : 0;
            }
        }
    }
    EXPECT_GE(lines.size(), 2u) << "the span goes on over a line break";
    EXPECT_GT(goldInk, 500) << "the span's glyphs are drawn in its colour";

    const std::vector<Rect> hidden = GlyphBoxes(text, [](Color c) { return c.a == 0.0f; });
    EXPECT_EQ(hidden.size(), std::string("nobodyseesthis").size());
    for (const Rect& box : hidden) {
        for (float y = box.y; y < box.YMax(); ++y) {
            for (float x = box.x; x < box.XMax(); ++x) {
                ASSERT_TRUE(IsColour(At(x, y), kBackground, 2)) << "at " << x << ", " << y;
            }
        }
    }
}

TEST_F(GalleryTest, ASlicedImageKeepsItsBordersWhileItsCentreStretches) {
    const Rect r = Bounds("Sliced");
    EXPECT_TRUE(IsColour(At(r.x + 1, r.y + 1), kFrame));
    EXPECT_TRUE(IsColour(At(r.x + 8, r.y + r.height / 2), kBand)) << "left edge, stretched down";
    EXPECT_TRUE(IsColour(At(r.x + r.width / 2, r.y + 8), kBand)) << "top edge, stretched across";
    EXPECT_TRUE(IsColour(At(r.XMax() - 8, r.YMax() - 8), kBand));
    EXPECT_TRUE(IsColour(At(r.XMax() - 2, r.YMax() - 2), kFrame));
    EXPECT_TRUE(IsColour(At(r.x + 20, r.y + 20), kCream)) << "the border stays 16 pixels wide";
    EXPECT_TRUE(IsColour(At(r.XMax() - 20, r.y + 20), kCream));
}

TEST_F(GalleryTest, TheFocusedButtonHasARingAndTheLockedOneIsDimmed) {
    const Rect play = Bounds("PlayButton");
    const Rect locked = Bounds("LockedButton");
    const Rgba8 focusedFace = At(play.x + 10, play.y + 10);
    const Rgba8 lockedFace = At(locked.x + 10, locked.y + 10);
    EXPECT_GT(focusedFace.r, lockedFace.r + 40) << "disabled buttons are tinted down";
    const Color ring = FocusRing::kBandColor;
    const Rgb ringColour{int(ring.r * 255 + 0.5f), int(ring.g * 255 + 0.5f),
                         int(ring.b * 255 + 0.5f)};
    EXPECT_TRUE(IsColour(At(play.x - 2, play.y + play.height / 2), ringColour));
    EXPECT_TRUE(IsColour(At(play.x + play.width / 2, play.YMax() + 1), ringColour));
    EXPECT_TRUE(IsColour(At(locked.XMax() + 2, locked.y + locked.height / 2), kBackground))
        << "only the focused control has a ring";
}

TEST_F(GalleryTest, TheScrollListLaysOutItsItemsAndShowsThemOnlyInsideItsViewport) {
    const Node& content = Find("ScrollList/Viewport/Content");
    // 8 items of 80, 7 gaps of 10, padding 12 at both ends.
    EXPECT_FLOAT_EQ(content.RectSize().y, 8 * 80 + 7 * 10 + 24);
    const Rect viewport = Bounds("ScrollList/Viewport");
    const Rect top = Bounds("ScrollList/Viewport/Content");
    const Rect first = Bounds("ScrollList/Viewport/Content/Item1");
    // The list is scrolled a little, so that items cross both edges of the viewport.
    ASSERT_LT(first.y, viewport.y);
    ASSERT_GT(top.YMax(), viewport.YMax());
    EXPECT_FLOAT_EQ(first.y, top.y + 12);
    EXPECT_FLOAT_EQ(first.width, viewport.width - 24) << "the group controls the width";
    EXPECT_TRUE(IsColour(At(first.x + 4, viewport.y + 2), kItem));
    const Rect whole{0, 0, 1920, 1080};
    EXPECT_EQ(CountOutside(kItem, whole, viewport), 0) << "no item pixel outside the viewport";
    EXPECT_TRUE(IsColour(At(viewport.x + 20, viewport.YMax() + 2), kBackground));
}

TEST_F(GalleryTest, ContentBiggerThanItsMaskStaysInsideIt) {
    const Rect mask = Bounds("MaskedArea");
    const Rect child = Bounds("MaskedArea/Overflowing");
    ASSERT_GT(child.XMax(), mask.XMax());
    ASSERT_GT(child.YMax(), mask.YMax());
    EXPECT_TRUE(IsColour(At(mask.XMax() - 2, mask.YMax() - 2), kOverflowing));
    EXPECT_TRUE(IsColour(At(child.x + 2, child.y + 2), kOverflowing));
    EXPECT_EQ(CountOutside(kOverflowing, {0, 0, 1920, 1080}, mask), 0);
}

TEST_F(GalleryTest, TheBlurredOverlaySoftensOnlyWhatLiesBehindIt) {
    const Rect stripes = Bounds("Stripes");
    const Rect overlay = Bounds("BlurOverlay");
    // The spread of brightness along one row: sharp stripes go from black to white.
    const auto contrast = [&](float from, float to) {
        int low = 255;
        int high = 0;
        const float y = stripes.y + stripes.height / 2;
        for (float x = from; x < to; ++x) {
            low = std::min<int>(low, At(x, y).g);
            high = std::max<int>(high, At(x, y).g);
        }
        return high - low;
    };
    EXPECT_GT(contrast(stripes.x + 5, overlay.x - 30), 240) << "left of the overlay: sharp";
    const int blurred = contrast(overlay.x + 40, overlay.XMax() - 40);
    EXPECT_LT(blurred, 120) << "under the overlay the stripes melt together";
    EXPECT_GT(blurred, 5) << "but do not vanish";
}

TEST_F(GalleryTest, TheBlendShowsHalfOfEachPicture) {
    const Rect r = Bounds("Blend");
    // Red at the corner of the first picture, blue in the second's.
    EXPECT_TRUE(IsColour(At(r.x + 10, r.y + 10), {128, 0, 128}, 6));
    // The first picture's yellow disc over the second's blue sky.
    EXPECT_TRUE(IsColour(At(r.x + r.width / 2, r.y + r.height / 2), {128, 105, 179}, 6));
}

TEST_F(GalleryTest, TheSliderFillsUpToItsValue) {
    const Rect track = Bounds("Slider");
    const Rect handle = Bounds("Slider/Handle");
    EXPECT_NEAR(handle.x + handle.width / 2, track.x + 0.6f * track.width, 1.0f);
    const float y = track.y + track.height / 2;
    EXPECT_TRUE(IsColour(At(track.x + 0.3f * track.width, y), kFill));
    EXPECT_TRUE(IsColour(At(track.x + 0.9f * track.width, y), kTrack));
}

}  // namespace
}  // namespace engine
