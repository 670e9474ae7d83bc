#include "game/scenes/pretty_elements/BasePrettyElement.h"

#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace Vendra::UI::Scenes::PrettyElements {

void BasePrettyElement::Show(std::function<void()> callback) {
    m_PrettyElementStartListeners.Invoke();
    m_OnCompleted = [this, callback = std::move(callback)] {
        if (callback) {
            callback();
        }
        m_PrettyElementCompleteListeners.Invoke();
    };
}

void BasePrettyElement::InstantComplete() {
    SetIsBusy(false);
    m_PrettyTween.Kill(true);
}

void BasePrettyElement::ResetElement() {
    SetIsBusy(false);
    m_PrettyTween.Kill(true);
}

engine::SequenceHandle BasePrettyElement::NewSequence() {
    engine::World* world = GetWorld();
    if (!world) {
        engine::Log::Error("BasePrettyElement: " + GetNode().GetName() +
                           " is in no world, so its entrance cannot play");
        return {};
    }
    engine::SequenceHandle sequence = world->Tweens().CreateSequence();
    sequence.SetLink(engine::Ref<engine::Object>(this));
    return sequence;
}

void BasePrettyElement::FinishEntrance() {
    if (m_OnCompleted) {
        // A copy: the callback may start another Show of this element, which replaces the wrapper.
        const std::function<void()> onCompleted = m_OnCompleted;
        onCompleted();
    }
    m_PrettyTween.Kill(true);
    SetIsBusy(false);
}

void BasePrettyElement::RegisterType(engine::TypeBuilder<BasePrettyElement>& type) {
    type.Field("m_PrettyElementStartListeners", &BasePrettyElement::m_PrettyElementStartListeners)
        .Field("m_PrettyElementCompleteListeners",
               &BasePrettyElement::m_PrettyElementCompleteListeners);
}

KQ_REGISTER_COMPONENT(BasePrettyElement);

}  // namespace Vendra::UI::Scenes::PrettyElements
