#include "game/scenes/pretty_elements/PrettyPopUpText.h"

#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Node.h"
#include "engine/tween/Motion.h"
#include "engine/tween/Tween.h"
#include "game/core/Narrator.h"

namespace Vendra::UI::Scenes::PrettyElements {
namespace {

engine::Tween ScaleTo(engine::Node* node, float scale, float duration) {
    return engine::Tween::To<engine::Vector3>(
        node, [node] { return node->LocalScale(); },
        [node](const engine::Vector3& v) { node->SetLocalScale(v); },
        engine::Vector3{scale, scale, scale}, duration);
}

}  // namespace

void PrettyPopUpText::Init() {
    ResetElement();
}

void PrettyPopUpText::Show(std::function<void()> callback) {
    BasePrettyElement::Show(std::move(callback));
    SetIsBusy(true);
    m_PrettyTween = NewSequence();
    for (const auto& graphic : ContentGfx()) {
        if (!graphic) {
            continue;
        }
        engine::Node* node = &graphic->GetNode();
        if (engine::Motion::Reduced()) {
            // No pop: the text is simply there.
            m_PrettyTween.Insert(0.0f, ScaleTo(node, 1.0f, 0.0f));
            continue;
        }
        m_PrettyTween.Insert(0.0f, ScaleTo(node, kOvershootScale, kGrowTime))
            .Insert(kGrowTime, ScaleTo(node, 1.0f, kSettleTime));
    }
    m_PrettyTween.OnComplete([this] { FinishEntrance(); });
    if (Audios::Narrator* narrator = Audios::Narrator::Find()) {
        narrator->SayTextsUnder(GetNode(), Audios::Narrator::Urgency::Queue);
    }
}

void PrettyPopUpText::InstantComplete() {
    BasePrettyElement::InstantComplete();
    SetScaleOfAll(1.0f);
}

void PrettyPopUpText::ResetElement() {
    BasePrettyElement::ResetElement();
    SetScaleOfAll(0.0f);
    if (Audios::Narrator* narrator = Audios::Narrator::Find()) {
        narrator->ForgetUnder(GetNode());
    }
}

const std::vector<engine::Ref<engine::Graphic>>& PrettyPopUpText::ContentGfx() {
    if (!m_contentGathered) {
        m_contentGathered = true;
        for (engine::Graphic* graphic : GetComponentsInChildren<engine::Graphic>(false)) {
            m_ContentGfx.emplace_back(graphic);
        }
    }
    return m_ContentGfx;
}

void PrettyPopUpText::SetScaleOfAll(float scale) {
    for (const auto& graphic : ContentGfx()) {
        if (graphic) {
            graphic->GetNode().SetLocalScale({scale, scale, scale});
        }
    }
}

void PrettyPopUpText::RegisterType(engine::TypeBuilder<PrettyPopUpText>& type) {
    type.Base<BasePrettyElement>();
}

KQ_REGISTER_COMPONENT(PrettyPopUpText);

}  // namespace Vendra::UI::Scenes::PrettyElements
