#include "engine/ui/Graphic.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/MaterialAsset.h"

namespace engine {

void Graphic::MarkPictureChanged() {
    if (World* world = GetWorld()) {
        world->MarkDirty();
    }
}

void Graphic::SetColor(Color color) {
    if (m_color == color) {
        return;
    }
    m_color = color;
    SetVerticesDirty();
}

void Graphic::SetRaycastTarget(bool value) { m_raycastTarget = value; }

Material* Graphic::GetMaterial() const {
    return m_ownedMaterial ? m_ownedMaterial.get() : m_material.Get();
}

void Graphic::SetMaterialAsset(Ref<MaterialAsset> asset) {
    m_materialAsset = asset;
    SetMaterial(asset ? Ref<Material>(&asset->GetMaterial()) : Ref<Material>());
    m_materialAsset = asset;
}

void Graphic::SetMaterial(Ref<Material> material) {
    m_materialAsset.Reset();
    m_ownedMaterial.reset();
    m_material = material;
    MarkPictureChanged();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    m_materialAsset.Reset();
    m_material = Ref<Material>(material.get());
    m_ownedMaterial = std::move(material);
    MarkPictureChanged();
}

void Graphic::SetTint(Color tint) {
    if (m_tint == tint) {
        return;
    }
    m_tint = tint;
    MarkPictureChanged();
}

void Graphic::SetVerticesDirty() {
    m_meshDirty = true;
    MarkPictureChanged();
}

const UiMesh& Graphic::GetMesh() {
    const Rect rect = GetNode().LocalRect();
    if (m_meshDirty || rect != m_meshRect) {
        m_mesh.Clear();
        OnPopulateMesh(m_mesh);
        m_meshRect = rect;
        m_meshDirty = false;
    }
    return m_mesh;
}

const Texture* Graphic::MainTexture(Renderer& /*renderer*/, Vector2 /*drawnPixelSize*/,
                                    int /*page*/) {
    return nullptr;
}

bool Graphic::ConsumeMaterialChange() {
    const Material* material = GetMaterial();
    const uint64_t version = material ? material->Version() : 0;
    if (material == m_seenMaterial && version == m_seenMaterialVersion) {
        return false;
    }
    m_seenMaterial = material;
    m_seenMaterialVersion = version;
    return true;
}

bool Graphic::IsRaycastLocationValid(Vector2 /*localPoint*/) const { return true; }

void Graphic::OnEnable() { MarkPictureChanged(); }

void Graphic::OnDisable() { MarkPictureChanged(); }

void Graphic::OnPopulateMesh(UiMesh& mesh) {
    mesh.AddQuad(GetNode().LocalRect(), {0, 0, 1, 1}, m_color);
}

void Graphic::RegisterType(TypeBuilder<Graphic>& type) {
    type.Field("m_color", &Graphic::m_color)
        .Field("m_raycastTarget", &Graphic::m_raycastTarget)
        .Field("m_material", &Graphic::MaterialAssetRef,
               [](Graphic& g, Ref<MaterialAsset> asset) { g.SetMaterialAsset(std::move(asset)); })
        .Method("SetEnabled", &Component::SetEnabled);
}

KQ_REGISTER_COMPONENT(Graphic);

}  // namespace engine
