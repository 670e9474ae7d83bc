#include "game/scenes/pretty_elements/PrettyAnswer.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/tween/Motion.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/Narrator.h"

namespace Vendra::UI::Scenes::PrettyElements {

void PrettyAnswer::Init() {
    ResetElement();
}

void PrettyAnswer::Show(std::function<void()> callback) {
    BasePrettyElement::Show(std::move(callback));
    SetIsBusy(true);
    engine::Node* node = &GetNode();
    m_PrettyTween = NewSequence();
    m_PrettyTween
        .Append(engine::Tween::To<engine::Vector3>(
            node, [node] { return node->LocalPosition(); },
            [node](const engine::Vector3& v) { node->SetLocalPosition(v); },
            engine::Vector3{0.0f, 0.0f, 0.0f}, engine::Motion::Duration(m_Duration)))
        .OnComplete([this] { FinishEntrance(); });
    // The answers are read in the order they fly in, after the view's texts.
    Audios::Narrator* narrator = Audios::Narrator::Find();
    if (engine::Text* label = GetComponentInChildren<engine::Text>(); label && narrator) {
        narrator->Say(*label, Audios::Narrator::Urgency::Queue);
    }
}

void PrettyAnswer::InstantComplete() {
    BasePrettyElement::InstantComplete();
    GetNode().SetAnchoredPosition({0.0f, 0.0f});
}

void PrettyAnswer::ResetElement() {
    BasePrettyElement::ResetElement();
    const float x = engine::Random::Shared().Range(-kFromXRange, kFromXRange);
    m_FromPosition = {x, kFromY};
    GetNode().SetAnchoredPosition(m_FromPosition);
    if (Audios::Narrator* narrator = Audios::Narrator::Find()) {
        narrator->ForgetUnder(GetNode());
    }
}

void PrettyAnswer::RegisterType(engine::TypeBuilder<PrettyAnswer>& type) {
    type.Base<BasePrettyElement>().Field("m_Duration", &PrettyAnswer::m_Duration);
}

KQ_REGISTER_COMPONENT(PrettyAnswer);

}  // namespace Vendra::UI::Scenes::PrettyElements
