#include "game/ui/CategoryButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAsset.h"
#include "game/core/Audio.h"
#include "game/core/Game.h"
#include "game/data/CategoryOwner.h"
#include "game/data/ScenesDataBase.h"
#include "game/ui/UIManager.h"

namespace Vendra::UI {
namespace {

bool HasScenes(Data::ECategoryMenu category) {
    Data::ScenesDataBase* registry = Data::ScenesDataBase::Instance();
    Data::CategoryOwner* owner = registry ? registry->GetCategoryOwner(category) : nullptr;
    return owner && owner->GetScenesCount() > 0;
}

}  // namespace

void CategoryButton::Awake() {
    if (Data::ScenesDataBase* registry = Data::ScenesDataBase::Instance()) {
        m_dataLoaded = registry->DataLoaded().Subscribe(engine::Bind(this, &CategoryButton::Init));
    }
}

void CategoryButton::Init() {
    engine::Image* image = ContentImage.Get();
    if (!image) {
        return;
    }
    if (!m_contentSpriteTaken) {
        m_contentSpriteTaken = true;
        m_contentSprite = image->SpriteAssetRef();
    }
    image->SetSprite(HasScenes(TargetCategory) ? m_contentSprite : SoonSprite);
}

void CategoryButton::OpenCategory() {
    Game* game = Game::Instance();
    if (Audios::Audio* audio = game ? game->Audio() : nullptr) {
        audio->PlayClick();
    }
    if (!HasScenes(TargetCategory)) {
        return;
    }
    if (UIManager* ui = UIManager::Instance()) {
        ui->OpenCategory(TargetCategory, nullptr);
    }
}

void CategoryButton::RegisterType(engine::TypeBuilder<CategoryButton>& type) {
    type.Field("ContentImage", &CategoryButton::ContentImage)
        .Field("SoonSprite", &CategoryButton::SoonSprite)
        .Field("TargetCategory", &CategoryButton::TargetCategory)
        .Method("Init", &CategoryButton::Init)
        .Method("OpenCategory", &CategoryButton::OpenCategory);
}

KQ_REGISTER_COMPONENT(CategoryButton);

}  // namespace Vendra::UI
