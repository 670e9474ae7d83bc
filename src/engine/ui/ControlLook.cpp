#include "engine/ui/ControlLook.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ImageData.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

// A small raster is plenty to see which colour a picture is made of.
constexpr int kSampleSide = 32;

}  // namespace

std::optional<Color> ControlLook::KeyColor(const Sprite& sprite) {
    const std::vector<uint8_t>& bytes = sprite.Bytes();
    if (bytes.empty()) {
        return std::nullopt;
    }
    const ImageData image =
        ImageLoader::IsSvg(bytes)
            ? ImageLoader::LoadSvg(bytes, kSampleSide, kSampleSide, "key colour")
            : ImageLoader::LoadBitmap(bytes, "key colour");
    // A bitmap is sampled on a grid of about the same count.
    const int stepX = std::max(1, image.Width() / kSampleSide);
    const int stepY = std::max(1, image.Height() / kSampleSide);
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double weight = 0.0;
    for (int y = 0; y < image.Height(); y += stepY) {
        for (int x = 0; x < image.Width(); x += stepX) {
            const Rgba8 p = image.Pixel(x, y);
            const int high = std::max({p.r, p.g, p.b});
            const int low = std::min({p.r, p.g, p.b});
            // Saturated pixels speak for the control; white faces and grey shadows do not.
            const double w = (p.a / 255.0) * ((high - low) / 255.0);
            r += w * p.r;
            g += w * p.g;
            b += w * p.b;
            weight += w;
        }
    }
    if (weight < 1.0) {  // less than one fully saturated pixel's worth
        return std::nullopt;
    }
    return Color{static_cast<float>(r / weight / 255.0), static_cast<float>(g / weight / 255.0),
                 static_cast<float>(b / weight / 255.0), 1.0f};
}

Color ControlLook::PressedTint(Color key) {
    const float high = std::max({key.r, key.g, key.b});
    if (!(high > 0.0f)) {
        return {kPressedBrightness, kPressedBrightness, kPressedBrightness, 1.0f};
    }
    // A power below one keeps the hue but softens how far the tint pulls: a white face leans
    // a little towards the key, the key itself deepens.
    const auto channel = [&](float value) {
        return kPressedBrightness * std::pow(std::clamp(value / high, 0.0f, 1.0f), kHuePull);
    };
    return {channel(key.r), channel(key.g), channel(key.b), 1.0f};
}

Affine2D ControlLook::HoverLift(const Rect& deviceBounds) {
    const Vector2 centre{deviceBounds.x + deviceBounds.width * 0.5f,
                         deviceBounds.y + deviceBounds.height * 0.5f};
    return Affine2D::Translation(centre) * Affine2D::Scale({kHoverScale, kHoverScale}) *
           Affine2D::Translation({-centre.x, -centre.y});
}

}  // namespace engine
