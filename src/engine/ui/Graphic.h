#pragma once
// Graphic: the base of everything a canvas draws (Image, Text). It has a colour with alpha, a
// material (none means the plain effect), a raycast-target flag (whether it catches the pointer)
// and a mesh in its node's local space, rebuilt only when something it depends on changed.
//
// Drawing colour = mesh vertex colour (which holds the graphic's colour) x tint x the alpha of the
// canvas groups above. The tint is separate from the colour so that a button's pressed or focused
// look never overwrites a colour that game code fades.
//
// Mesh contract: GetMesh() calls OnPopulateMesh when SetVerticesDirty was called since the last
// build or the node's rectangle changed size or pivot. Every setter that changes the picture marks
// the world dirty, so the next frame is drawn.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class MaterialAsset;
class Renderer;
template <class T>
class TypeBuilder;

class Graphic : public Component {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color color);
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool value);

    // The material drawn with; null means the plain effect with MainTexture.
    Material* GetMaterial() const;
    // Points at a material someone else keeps (content, another widget).
    void SetMaterial(Ref<Material> material);
    // Keeps the material alive as long as the graphic uses it (a per-widget copy).
    void SetMaterial(std::shared_ptr<Material> material);
    // The material asset content named (null when the material was set in code).
    const Ref<MaterialAsset>& MaterialAssetRef() const { return m_materialAsset; }
    void SetMaterialAsset(Ref<MaterialAsset> asset);

    Color Tint() const { return m_tint; }
    void SetTint(Color tint);

    const UiMesh& GetMesh();
    void SetVerticesDirty();

    // The texture the mesh's uv refer to on texture page `page`, made for `renderer` at the size
    // the graphic is drawn (its rectangle in device pixels); null draws flat colour.
    virtual const Texture* MainTexture(Renderer& renderer, Vector2 drawnPixelSize, int page);
    // True when the material's parameters changed since the last call (the draw pass asks once a
    // frame, to know that the picture needs drawing again).
    bool ConsumeMaterialChange();
    // Whether a point of the node's local space (already inside the rectangle) counts as a hit.
    virtual bool IsRaycastLocationValid(Vector2 localPoint) const;

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType(TypeBuilder<Graphic>& type);

protected:
    // Fills `mesh` (already cleared) for the node's current rectangle. The default is one quad over
    // the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(UiMesh& mesh);
    void MarkPictureChanged();

    Color m_color = Color::White();
    bool m_raycastTarget = true;
    Ref<Material> m_material;

private:
    Ref<MaterialAsset> m_materialAsset;
    std::shared_ptr<Material> m_ownedMaterial;
    Color m_tint = Color::White();
    UiMesh m_mesh;
    bool m_meshDirty = true;
    Rect m_meshRect;
    const Material* m_seenMaterial = nullptr;
    uint64_t m_seenMaterialVersion = 0;
};

}  // namespace engine
