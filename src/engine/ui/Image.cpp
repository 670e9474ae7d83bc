#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/SpriteAsset.h"

namespace engine {

void Image::SetSprite(Ref<SpriteAsset> sprite) {
    m_spriteAsset = sprite;
    m_sprite = sprite ? Ref<Sprite>(&sprite->GetSprite()) : Ref<Sprite>();
    SetVerticesDirty();
}

void Image::SetSprite(Ref<Sprite> sprite) {
    m_spriteAsset.Reset();
    m_sprite = sprite;
    SetVerticesDirty();
}

void Image::SetImageType(ImageType type) {
    m_type = type;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool value) {
    m_preserveAspect = value;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool value) {
    m_fillCenter = value;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    if (const Sprite* sprite = m_sprite.Get(); sprite && sprite->IsValid()) {
        GetNode().SetSizeWithCurrentAnchors(sprite->NaturalSize());
    }
}

void Image::SetEnvelope(bool value) {
    m_envelope = value;
    SetVerticesDirty();
}

Vector2 Image::RasterSize(const Sprite& sprite, Vector2 drawnPixelSize) const {
    if (Envelopes(&sprite)) {
        // The shown part is drawn over the whole rectangle: the whole picture is larger.
        const Rect uv = EnvelopeUv(GetNode().LocalRect(), sprite);
        return {drawnPixelSize.x / uv.width, drawnPixelSize.y / uv.height};
    }
    if (m_type == ImageType::Sliced && !sprite.Border().IsZero()) {
        // The corners are drawn at one canvas unit per sprite pixel: raster the picture at its
        // natural size in device pixels, whatever the stretched rectangle's size.
        const Vector2 rect = GetNode().RectSize();
        const float scale = rect.x > 0.0f ? drawnPixelSize.x / rect.x : 1.0f;
        return sprite.NaturalSize() * scale;
    }
    return drawnPixelSize;
}

const Texture* Image::MainTexture(Renderer& renderer, Vector2 drawnPixelSize, int /*page*/) {
    Sprite* sprite = m_sprite.Get();
    if (!sprite || !sprite->IsValid()) {
        return nullptr;
    }
    return sprite->TextureFor(renderer, RasterSize(*sprite, drawnPixelSize));
}

bool Image::Prewarm(Renderer& renderer) {
    Sprite* sprite = m_sprite.Get();
    if (!sprite || !sprite->IsValid()) {
        return false;
    }
    const Rect bounds = CanvasSpace::DeviceBounds(GetNode());
    if (!(bounds.width > 0.0f && bounds.height > 0.0f)) {
        return false;
    }
    sprite->Prewarm(renderer, RasterSize(*sprite, bounds.Size()));
    return true;
}

void Image::OnPopulateMesh(UiMesh& mesh) {
    const Rect rect = GetNode().LocalRect();
    const Sprite* sprite = m_sprite.Get();
    if (sprite && !sprite->IsValid()) {
        return;  // a broken picture draws nothing rather than a flat box
    }
    if (sprite && m_type == ImageType::Sliced && !sprite->Border().IsZero()) {
        PopulateSliced(mesh, rect, *sprite);
    } else {
        PopulateSimple(mesh, rect, sprite);
    }
}

bool Image::Envelopes(const Sprite* sprite) const {
    const Rect rect = GetNode().LocalRect();
    return sprite && m_preserveAspect && m_envelope && m_type == ImageType::Simple &&
           rect.width > 0 && rect.height > 0 && sprite->NaturalSize().x > 0 &&
           sprite->NaturalSize().y > 0;
}

Rect Image::EnvelopeUv(const Rect& rect, const Sprite& sprite) const {
    const float spriteAspect = sprite.NaturalSize().x / sprite.NaturalSize().y;
    const float rectAspect = rect.width / rect.height;
    const Vector2 pivot = GetNode().Pivot();
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (spriteAspect > rectAspect) {
        uv.width = rectAspect / spriteAspect;
        uv.x = (1.0f - uv.width) * pivot.x;
    } else {
        uv.height = spriteAspect / rectAspect;
        uv.y = (1.0f - uv.height) * pivot.y;
    }
    return uv;
}

void Image::PopulateSimple(UiMesh& mesh, const Rect& rect, const Sprite* sprite) const {
    if (Envelopes(sprite)) {
        mesh.AddQuad(rect, EnvelopeUv(rect, *sprite), m_color);
        return;
    }
    Rect area = rect;
    if (sprite && m_preserveAspect && rect.width > 0 && rect.height > 0) {
        const float spriteAspect = sprite->NaturalSize().x / sprite->NaturalSize().y;
        const float rectAspect = rect.width / rect.height;
        const Vector2 pivot = GetNode().Pivot();
        if (spriteAspect > rectAspect) {
            const float height = rect.width / spriteAspect;
            area.y += (rect.height - height) * pivot.y;
            area.height = height;
        } else {
            const float width = rect.height * spriteAspect;
            area.x += (rect.width - width) * pivot.x;
            area.width = width;
        }
    }
    mesh.AddQuad(area, {0, 0, 1, 1}, m_color);
}

void Image::PopulateSliced(UiMesh& mesh, const Rect& rect, const Sprite& sprite) const {
    const Vector2 natural = sprite.NaturalSize();
    const SpriteBorder& border = sprite.Border();
    float left = border.left;
    float right = border.right;
    float top = border.top;
    float bottom = border.bottom;
    if (left + right > rect.width && left + right > 0) {
        const float shrink = rect.width / (left + right);
        left *= shrink;
        right *= shrink;
    }
    if (top + bottom > rect.height && top + bottom > 0) {
        const float shrink = rect.height / (top + bottom);
        top *= shrink;
        bottom *= shrink;
    }
    // Positions grow to the right and upwards; v grows downwards, so the bottom row of the
    // rectangle samples the bottom band of the picture.
    const float xs[4] = {rect.x, rect.x + left, rect.XMax() - right, rect.XMax()};
    const float ys[4] = {rect.y, rect.y + bottom, rect.YMax() - top, rect.YMax()};
    const float us[4] = {0, border.left / natural.x, 1 - border.right / natural.x, 1};
    const float vs[4] = {1, 1 - border.bottom / natural.y, border.top / natural.y, 0};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !m_fillCenter) {
                continue;
            }
            const Rect cell{xs[column], ys[row], xs[column + 1] - xs[column],
                            ys[row + 1] - ys[row]};
            if (cell.width <= 0 || cell.height <= 0) {
                continue;
            }
            const Rect uv{us[column], vs[row + 1], us[column + 1] - us[column],
                          vs[row] - vs[row + 1]};
            mesh.AddQuad(cell, uv, m_color);
        }
    }
}

float Image::LayoutMinSize(LayoutAxis) const {
    return 0.0f;
}

float Image::LayoutPreferredSize(LayoutAxis axis) const {
    const Sprite* sprite = m_sprite.Get();
    return sprite ? AlongAxis(sprite->NaturalSize(), axis) : 0.0f;
}

float Image::LayoutFlexibleSize(LayoutAxis) const {
    return -1.0f;
}

void Image::RegisterType(TypeBuilder<Image>& type) {
    type.Base<Graphic>()
        .Field("m_sprite", &Image::SpriteAssetRef,
               [](Image& image, Ref<SpriteAsset> sprite) { image.SetSprite(std::move(sprite)); })
        .Field("m_type", &Image::m_type)
        .Field("m_preserveAspect", &Image::m_preserveAspect)
        .Field("m_envelope", &Image::m_envelope)
        .Field("m_fillCenter", &Image::m_fillCenter);
}

KQ_REGISTER_ENUM(ImageType, {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}});
KQ_REGISTER_COMPONENT(Image);

}  // namespace engine
