#pragma once
// Material: a named set of parameters over one of the renderer's built-in effects. Content makes
// materials (an image's material, the blur overlay's, the animated background's); game code copies
// one (Clone) and writes its parameters every frame of a tween; Renderer::DrawMaterial reads them.
//
// Effects and the parameters they read (see Renderer::DrawMaterial):
//   Plain  "_MainTex" (texture), "_Color" (colour)
//   Blur   "_Size", "_Bright" (floats), "_Color" (colour)
//   Blend  "_FromTex", "_TargetTex" (textures), "_blend" (float), "_Color" (colour)
// Any other name may be set and read back; the effects ignore it.
//
// A texture parameter either keeps its texture alive (shared_ptr) or only points at it (Ref, which
// reads as unset once the texture is destroyed), or names a sprite (content art, which has no
// texture until a renderer draws it): TextureFor then makes the sprite's texture at the drawn size.
// Setting a parameter that already exists reuses its slot, so per-frame writes allocate nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

class Renderer;
class Sprite;

enum class MaterialEffect { Plain, Blur, Blend };

class Material : public Object {
public:
    explicit Material(std::string name = {}, MaterialEffect effect = MaterialEffect::Plain);

    // A separate material with the same name, effect and parameters; textures are shared, later
    // changes to either material do not touch the other.
    std::unique_ptr<Material> Clone() const;

    MaterialEffect Effect() const { return m_effect; }
    void SetEffect(MaterialEffect effect);

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasFloat(std::string_view name) const;

    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    bool HasColor(std::string_view name) const;

    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void SetTexture(std::string_view name, Ref<Texture> texture);
    // The texture, or null when unset or destroyed (or the parameter holds a sprite).
    Texture* GetTexture(std::string_view name) const;
    // What the effects draw for the texture parameter `name`: its texture, or its sprite made for
    // `renderer` at `drawnPixelSize`; null when unset. Valid until the sprite is drawn again.
    const Texture* TextureFor(std::string_view name, Renderer& renderer,
                              Vector2 drawnPixelSize) const;
    // A sprite in a texture slot (replacing a texture set there, and replaced by one).
    void SetSprite(std::string_view name, Ref<Sprite> sprite);
    // The sprite, or null when the slot is unset, holds a texture, or the sprite is gone.
    Sprite* GetSprite(std::string_view name) const;

    // Changes on every Set call, so a widget can tell its picture needs redrawing.
    uint64_t Version() const { return m_version; }

    // "Plain", "Blur", "Blend", as content names them.
    static std::optional<MaterialEffect> EffectFromName(std::string_view name);
    static std::string_view EffectName(MaterialEffect effect);

private:
    template <class T>
    struct Param {
        std::string name;
        T value;
    };
    struct TextureSlot {
        std::shared_ptr<Texture> owned;
        Ref<Texture> ref;
        Ref<Sprite> sprite;
    };
    template <class T>
    static const T* Find(const std::vector<Param<T>>& params, std::string_view name);
    template <class T>
    void Set(std::vector<Param<T>>& params, std::string_view name, T value);

    MaterialEffect m_effect;
    std::vector<Param<float>> m_floats;
    std::vector<Param<Color>> m_colors;
    std::vector<Param<TextureSlot>> m_textures;
    uint64_t m_version = 0;
};

}  // namespace engine
