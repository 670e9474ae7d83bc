#pragma once
// UIZoomCard: the zoom icon of the level card window. It shows the action a tap would take: the
// zoom sprite while the card is not zoomed, the unzoom sprite while it is. When created it listens
// to ZoomChanged of the nearest UICard on its node or above it, so every change of the zoom (a tap,
// the unzoom of a close or of a screenshot) turns the icon.
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class SpriteAsset;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI {

class UICard;

class UIZoomCard : public engine::Component {
public:
    bool Zoom() const { return m_zoom; }
    // Stores the value and puts the matching sprite into the icon's image.
    void SetZoom(bool value);
    void ChangeZoom(bool value) { SetZoom(value); }

    // The icon's image widget, looked up on first use and kept.
    engine::Image* ImageRef();

    void Awake() override;

    static void RegisterType(engine::TypeBuilder<UIZoomCard>& type);

private:
    engine::Ref<engine::SpriteAsset> m_zoomSprite;    // content: shown while not zoomed
    engine::Ref<engine::SpriteAsset> m_unzoomSprite;  // content: shown while zoomed
    bool m_zoom = false;
    engine::Ref<engine::Image> m_imageRef;
    engine::Ref<UICard> m_card;
    engine::Connection m_zoomChanged;
};

}  // namespace Vendra::UI
