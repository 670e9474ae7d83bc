#include "game/scenes/pretty_elements/PrettyCloud.h"

#include "engine/content/TypeRegistry.h"
#include "engine/tween/Tween.h"

namespace Vendra::UI::Scenes::PrettyElements {

void PrettyCloud::Init() {
    ResetElement();
}

void PrettyCloud::Show(std::function<void()> callback) {
    BasePrettyElement::Show(std::move(callback));
    SetIsBusy(true);
    m_PrettyTween = NewSequence();
    if (engine::Image* image = CloudImage()) {
        m_PrettyTween.Append(engine::Tween::To<engine::Color>(
            image, [image] { return image->GetColor(); },
            [image](const engine::Color& c) { image->SetColor(c); }, engine::Color::White(),
            kFadeTime));
    }
    m_PrettyTween.OnComplete([this] { FinishEntrance(); });
}

void PrettyCloud::InstantComplete() {
    BasePrettyElement::InstantComplete();
    if (engine::Image* image = CloudImage()) {
        image->SetColor(engine::Color::White());
    }
}

void PrettyCloud::ResetElement() {
    BasePrettyElement::ResetElement();
    if (engine::Image* image = CloudImage()) {
        image->SetColor(image->GetColor().WithAlpha(0.0f));
    }
}

engine::Image* PrettyCloud::CloudImage() {
    if (!m_imageLookedUp) {
        m_imageLookedUp = true;
        m_image = GetComponent<engine::Image>();
    }
    return m_image.Get();
}

void PrettyCloud::RegisterType(engine::TypeBuilder<PrettyCloud>& type) {
    type.Base<BasePrettyElement>();
}

KQ_REGISTER_COMPONENT(PrettyCloud);

}  // namespace Vendra::UI::Scenes::PrettyElements
