#pragma once
// Image: a graphic that shows a sprite over its rectangle, tinted by its colour; without a sprite
// it is a flat rectangle of its colour (a backdrop, a fade, a hit area).
//
//   Simple  the whole sprite stretched over the rectangle; with preserveAspect, the largest part
//           of the rectangle with the sprite's aspect ratio, placed by the node's pivot; with
//           envelope as well, the whole rectangle is covered and the sprite's overhang cropped
//           (by its texture coordinates, placed by the pivot), as a full-screen backdrop wants
//           on any screen shape: round shapes stay round
//   Sliced  nine-slice: the corners keep their size (in canvas units, one per sprite pixel), the
//           edges stretch along one axis and the centre along both (left out without fillCenter);
//           borders that do not fit are shrunk in proportion. A sprite without borders draws
//           as Simple.
//
// It reports the sprite's natural size as its preferred layout size.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutSizeProvider.h"

namespace engine {

class Sprite;
class SpriteAsset;
template <class T>
class TypeBuilder;

enum class ImageType { Simple, Sliced };

class Image : public Graphic, public ILayoutSizeProvider {
public:
    // The sprite drawn; null when there is none.
    Sprite* GetSprite() const { return m_sprite.Get(); }
    const Ref<SpriteAsset>& SpriteAssetRef() const { return m_spriteAsset; }
    void SetSprite(Ref<SpriteAsset> sprite);
    // A sprite made in code (not an asset); the caller keeps it alive.
    void SetSprite(Ref<Sprite> sprite);

    ImageType GetImageType() const { return m_type; }
    void SetImageType(ImageType type);
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool value);
    bool Envelope() const { return m_envelope; }
    void SetEnvelope(bool value);
    bool FillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool value);

    // Sizes the rectangle to the sprite's natural size.
    void SetNativeSize();

    const Texture* MainTexture(Renderer& renderer, Vector2 drawnPixelSize, int page) override;
    // Asks for the raster the sprite needs at the size this image is drawn now, without drawing
    // (see Sprite::Prewarm); false when there is nothing to ask for (no sprite, not on a canvas).
    bool Prewarm(Renderer& renderer);

    float LayoutMinSize(LayoutAxis axis) const override;
    float LayoutPreferredSize(LayoutAxis axis) const override;
    float LayoutFlexibleSize(LayoutAxis axis) const override;

    static void RegisterType(TypeBuilder<Image>& type);

protected:
    void OnPopulateMesh(UiMesh& mesh) override;

private:
    Vector2 RasterSize(const Sprite& sprite, Vector2 drawnPixelSize) const;
    void PopulateSimple(UiMesh& mesh, const Rect& rect, const Sprite* sprite) const;
    bool Envelopes(const Sprite* sprite) const;
    // The part of the sprite shown when it envelopes `rect`, in texture coordinates.
    Rect EnvelopeUv(const Rect& rect, const Sprite& sprite) const;
    void PopulateSliced(UiMesh& mesh, const Rect& rect, const Sprite& sprite) const;

    Ref<SpriteAsset> m_spriteAsset;
    Ref<Sprite> m_sprite;
    ImageType m_type = ImageType::Simple;
    bool m_preserveAspect = false;
    bool m_envelope = false;
    bool m_fillCenter = true;
};

}  // namespace engine
