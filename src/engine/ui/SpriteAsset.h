#pragma once
// SpriteAsset: a Sprite as content refers to it ({"asset": "art/panel.svg"}). The renderer's
// Sprite knows nothing of content, so this wrapper gives it a place among the assets; images hold
// a Ref<SpriteAsset> and draw its sprite. Loaded by UiAssetLoaders from .png and .svg files, or
// from a .sprite file that adds nine-slice borders to an image (see UiAssetLoaders).
#include <memory>

#include "engine/content/Asset.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteAsset : public Asset {
public:
    SpriteAsset(std::string path, std::unique_ptr<Sprite> sprite)
        : Asset(std::move(path)), m_sprite(std::move(sprite)) {}

    Sprite& GetSprite() const { return *m_sprite; }

private:
    std::unique_ptr<Sprite> m_sprite;
};

}  // namespace engine
