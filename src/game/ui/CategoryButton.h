#pragma once
// CategoryButton: one category tile of the main menu. It opens its category's menu (through the
// fade) when the category has at least one scene; a category without scenes shows SoonSprite in
// place of the tile's own picture and opens nothing.
//
// Who calls it: the registry's DataLoaded (Init, subscribed when the tile is created), the main
// menu's scroll view when a gesture on the tile ends as a tap (OpenCategory), and any button
// content binds to OpenCategory.
//
// The tile's own picture is taken from ContentImage the first time Init runs, also when the image
// had no sprite then, so a later Init never mistakes SoonSprite for the tile's own picture.
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/scene/Component.h"
#include "game/data/ECategoryMenu.h"

namespace engine {
class Image;
class SpriteAsset;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI {

class CategoryButton : public engine::Component {
public:
    engine::Ref<engine::Image> ContentImage;                                     // content
    engine::Ref<engine::SpriteAsset> SoonSprite;                                 // content
    Data::ECategoryMenu TargetCategory = Data::ECategoryMenu::HandlingEmotions;  // content

    void Init();
    void OpenCategory();

    void Awake() override;

    static void RegisterType(engine::TypeBuilder<CategoryButton>& type);

private:
    engine::Ref<engine::SpriteAsset> m_contentSprite;
    bool m_contentSpriteTaken = false;
    engine::Connection m_dataLoaded;
};

}  // namespace Vendra::UI
