#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/Sprite.h"

namespace engine {

Material::Material(std::string name, MaterialEffect effect)
    : Object(std::move(name)), m_effect(effect) {}

std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>(GetName(), m_effect);
    copy->m_floats = m_floats;
    copy->m_colors = m_colors;
    copy->m_textures = m_textures;
    return copy;
}

void Material::SetEffect(MaterialEffect effect) {
    m_effect = effect;
    ++m_version;
}

template <class T>
const T* Material::Find(const std::vector<Param<T>>& params, std::string_view name) {
    auto it = std::find_if(params.begin(), params.end(),
                           [&](const Param<T>& p) { return p.name == name; });
    return it == params.end() ? nullptr : &it->value;
}

template <class T>
void Material::Set(std::vector<Param<T>>& params, std::string_view name, T value) {
    ++m_version;
    for (Param<T>& p : params) {
        if (p.name == name) {
            p.value = std::move(value);
            return;
        }
    }
    params.push_back({std::string(name), std::move(value)});
}

void Material::SetFloat(std::string_view name, float value) {
    Set(m_floats, name, value);
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const float* value = Find(m_floats, name);
    return value ? *value : fallback;
}

bool Material::HasFloat(std::string_view name) const {
    return Find(m_floats, name) != nullptr;
}

void Material::SetColor(std::string_view name, Color value) {
    Set(m_colors, name, value);
}

Color Material::GetColor(std::string_view name, Color fallback) const {
    const Color* value = Find(m_colors, name);
    return value ? *value : fallback;
}

bool Material::HasColor(std::string_view name) const {
    return Find(m_colors, name) != nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Ref<Texture> ref(texture.get());
    Set(m_textures, name, TextureSlot{std::move(texture), ref, {}});
}

void Material::SetTexture(std::string_view name, Ref<Texture> texture) {
    Set(m_textures, name, TextureSlot{nullptr, std::move(texture), {}});
}

Texture* Material::GetTexture(std::string_view name) const {
    const TextureSlot* slot = Find(m_textures, name);
    return slot ? slot->ref.Get() : nullptr;
}

const Texture* Material::TextureFor(std::string_view name, Renderer& renderer,
                                    Vector2 drawnPixelSize) const {
    const TextureSlot* slot = Find(m_textures, name);
    if (!slot) {
        return nullptr;
    }
    if (Texture* texture = slot->ref.Get()) {
        return texture;
    }
    Sprite* sprite = slot->sprite.Get();
    return sprite ? sprite->TextureFor(renderer, drawnPixelSize) : nullptr;
}

void Material::SetSprite(std::string_view name, Ref<Sprite> sprite) {
    Set(m_textures, name, TextureSlot{nullptr, nullptr, std::move(sprite)});
}

Sprite* Material::GetSprite(std::string_view name) const {
    const TextureSlot* slot = Find(m_textures, name);
    return slot ? slot->sprite.Get() : nullptr;
}

std::optional<MaterialEffect> Material::EffectFromName(std::string_view name) {
    for (MaterialEffect effect :
         {MaterialEffect::Plain, MaterialEffect::Blur, MaterialEffect::Blend}) {
        if (EffectName(effect) == name) {
            return effect;
        }
    }
    return std::nullopt;
}

std::string_view Material::EffectName(MaterialEffect effect) {
    switch (effect) {
        case MaterialEffect::Plain:
            return "Plain";
        case MaterialEffect::Blur:
            return "Blur";
        case MaterialEffect::Blend:
            return "Blend";
    }
    return "Plain";
}

}  // namespace engine
