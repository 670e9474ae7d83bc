#include "engine/ui/FocusRing.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ImageData.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

constexpr int kCornerSegments = 12;
constexpr float kPi = 3.14159265358979323846f;
// Rounded corners without a picture to read them from (a text-only control).
constexpr float kPlainRadius = 6.0f;

// The point at `angle` of the shape's outline pushed `offset` pixels out. Corners in order
// top-right, bottom-right, bottom-left, top-left (device y runs down); angle 0 points right.
Vector2 OutlinePoint(const FocusRing::Shape& shape, int corner, float angle, float offset) {
    const Rect& r = shape.rect;
    const float radius = shape.radius;
    const Vector2 centres[4] = {{r.XMax() - radius, r.y + radius},
                                {r.XMax() - radius, r.YMax() - radius},
                                {r.x + radius, r.YMax() - radius},
                                {r.x + radius, r.y + radius}};
    const float reach = radius + offset;
    return centres[corner] + Vector2{std::cos(angle) * reach, std::sin(angle) * reach};
}

}  // namespace

float FocusRing::CornerRadius(const Sprite& sprite) {
    const std::vector<uint8_t>& bytes = sprite.Bytes();
    const Vector2 natural = sprite.NaturalSize();
    if (bytes.empty() || !(natural.x > 0.0f && natural.y > 0.0f)) {
        return 0.0f;
    }
    // Read at no more than 256 pixels a side: plenty to find an arc.
    const float scale = std::min(1.0f, 256.0f / std::max(natural.x, natural.y));
    const int width = std::max(1, static_cast<int>(std::lround(natural.x * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(natural.y * scale)));
    const ImageData image = ImageLoader::IsSvg(bytes)
                                ? ImageLoader::LoadSvg(bytes, width, height, "focus ring")
                                : ImageLoader::LoadBitmap(bytes, "focus ring");
    if (image.Width() <= 0 || image.Height() <= 0) {
        return 0.0f;
    }
    const float read = static_cast<float>(image.Width()) / natural.x;
    const int limit = std::min(image.Width(), image.Height()) / 2;
    int cut = 0;
    while (cut < limit && image.Pixel(cut, cut).a < 128) {
        ++cut;
    }
    // A circle of radius r leaves r (1 - 1/sqrt 2) of the diagonal empty.
    const float radius = static_cast<float>(cut) / (1.0f - std::sqrt(0.5f));
    return std::min(radius, static_cast<float>(limit)) / read;
}

std::optional<FocusRing::Shape> FocusRing::ShapeOf(const Selectable& control,
                                                   const Affine2D& lift) {
    const Graphic* graphic = control.DrawnGraphic();
    const Node& node = graphic ? graphic->GetNode() : control.GetNode();
    const std::optional<Affine2D> toDevice = CanvasSpace::LocalToDevice(node);
    if (!toDevice) {
        return std::nullopt;
    }
    const Affine2D map = lift * *toDevice;
    Rect rect = CanvasSpace::Bounds(map, node.LocalRect());
    float radius = kPlainRadius;
    const auto* image = dynamic_cast<const Image*>(graphic);
    if (image && image->GetSprite()) {
        // The picture's own rectangle: a picture kept in proportion is narrower than its box.
        const std::vector<RenderVertex>& vertices = const_cast<Image*>(image)->GetMesh().Vertices();
        if (!vertices.empty()) {
            Vector2 low = map.Apply(vertices[0].position);
            Vector2 high = low;
            for (const RenderVertex& v : vertices) {
                const Vector2 p = map.Apply(v.position);
                low = {std::min(low.x, p.x), std::min(low.y, p.y)};
                high = {std::max(high.x, p.x), std::max(high.y, p.y)};
            }
            rect = {low.x, low.y, high.x - low.x, high.y - low.y};
        }
        Sprite* sprite = image->GetSprite();
        if (m_radiusSprite.Get() != sprite) {
            m_radiusSprite = sprite;
            m_spriteRadius = CornerRadius(*sprite);
        }
        // Sliced pictures keep their corners at one canvas unit a picture pixel; simple ones
        // stretch with the rectangle.
        const Vector2 unit = map.ApplyVector({1.0f, 0.0f});
        const float canvasScale = std::hypot(unit.x, unit.y);
        const Vector2 natural = sprite->NaturalSize();
        const float pictureScale =
            image->GetImageType() == ImageType::Sliced && !sprite->Border().IsZero()
                ? canvasScale
                : std::min(rect.width / natural.x, rect.height / natural.y);
        radius = m_spriteRadius * pictureScale;
    }
    if (!(rect.width > 0.0f && rect.height > 0.0f)) {
        return std::nullopt;
    }
    radius = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    return Shape{rect, radius};
}

// A band from `from` to `to` pixels outside the shape, its two edges each feathered over a
// pixel (vertex alpha falling to 0), so the ring has no stair steps.
void FocusRing::AddBand(const Shape& shape, float from, float to, Color color) {
    const Color clear{color.r, color.g, color.b, 0.0f};
    const float offsets[4] = {from - 0.5f, from + 0.5f, to - 0.5f, to + 0.5f};
    const Color colors[4] = {clear, color, color, clear};
    const int perLoop = 4 * (kCornerSegments + 1);
    const int base = static_cast<int>(m_vertices.size());
    for (int loop = 0; loop < 4; ++loop) {
        for (int corner = 0; corner < 4; ++corner) {
            // Top-right corner runs from straight up to straight right, and so on clockwise.
            const float start = -kPi * 0.5f + kPi * 0.5f * static_cast<float>(corner);
            for (int s = 0; s <= kCornerSegments; ++s) {
                const float angle = start + kPi * 0.5f * static_cast<float>(s) / kCornerSegments;
                m_vertices.push_back(
                    {OutlinePoint(shape, corner, angle, std::max(offsets[loop], -shape.radius)),
                     colors[loop],
                     {0.0f, 0.0f}});
            }
        }
    }
    for (int strip = 0; strip < 3; ++strip) {
        const int inner = base + strip * perLoop;
        const int outer = inner + perLoop;
        for (int i = 0; i < perLoop; ++i) {
            const int next = (i + 1) % perLoop;
            m_indices.insert(m_indices.end(), {inner + i, outer + i, outer + next, inner + i,
                                               outer + next, inner + next});
        }
    }
}

void FocusRing::Draw(Renderer& renderer, const Shape& shape) {
    m_vertices.clear();
    m_indices.clear();
    // The outline starts under the band's outer edge, so that no background shows between them.
    AddBand(shape, kBandWidth - 1.0f, kBandWidth + kOutlineWidth, kOutlineColor);
    AddBand(shape, 0.0f, kBandWidth, kBandColor);
    renderer.DrawGeometry(nullptr, m_vertices, m_indices);
}

}  // namespace engine
