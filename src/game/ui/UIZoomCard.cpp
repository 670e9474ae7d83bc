#include "game/ui/UIZoomCard.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAsset.h"
#include "game/ui/UICard.h"

namespace Vendra::UI {

void UIZoomCard::Awake() {
    // The card may sit on an inactive node while the window is closed.
    if (UICard* card = GetComponentInParent<UICard>(true)) {
        m_card = card;
        m_zoomChanged = card->ZoomChanged().Subscribe(engine::Bind(this, &UIZoomCard::ChangeZoom));
    } else {
        engine::Log::Warning("UIZoomCard: no UICard on or above " + GetNode().Path());
    }
}

void UIZoomCard::SetZoom(bool value) {
    m_zoom = value;
    if (engine::Image* image = ImageRef()) {
        image->SetSprite(value ? m_unzoomSprite : m_zoomSprite);
    }
}

engine::Image* UIZoomCard::ImageRef() {
    if (!m_imageRef) {
        m_imageRef = GetComponent<engine::Image>();
    }
    return m_imageRef.Get();
}

void UIZoomCard::RegisterType(engine::TypeBuilder<UIZoomCard>& type) {
    type.Field("m_zoomSprite", &UIZoomCard::m_zoomSprite)
        .Field("m_unzoomSprite", &UIZoomCard::m_unzoomSprite)
        .Method("ChangeZoom", &UIZoomCard::ChangeZoom);
}

KQ_REGISTER_COMPONENT(UIZoomCard);

}  // namespace Vendra::UI
