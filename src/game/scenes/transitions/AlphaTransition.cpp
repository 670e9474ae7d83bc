#include "game/scenes/transitions/AlphaTransition.h"

#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/pretty_elements/PrettyCloud.h"
#include "game/scenes/pretty_elements/PrettyText.h"

namespace Vendra::UI::Scenes::Transitions {
namespace {

engine::Tween FadeTo(engine::Graphic* graphic, float alpha, float duration) {
    return engine::Tween::ToAlpha(
        graphic, [graphic] { return graphic->GetColor(); },
        [graphic](const engine::Color& c) { graphic->SetColor(c); }, alpha, duration);
}

// Fades in every graphic of type G below `root` unless its node carries an element of type Owner,
// which plays its own entrance.
template <class G, class Owner>
void FadeInAllBut(engine::Node& root, engine::SequenceHandle& seq, float transitionTime) {
    for (G* graphic : root.GetComponentsInChildren<G>(false)) {
        if (graphic->GetNode().template GetComponent<Owner>()) {
            continue;
        }
        graphic->SetColor(graphic->GetColor().WithAlpha(0.0f));
        seq.Insert(0.0f, FadeTo(graphic, 1.0f, transitionTime));
    }
}

}  // namespace

void AlphaTransition::InitShow(engine::SequenceHandle& seq, float transitionTime) {
    BaseTransition::InitShow(seq, transitionTime);
    FadeInAllBut<engine::Image, PrettyElements::PrettyCloud>(GetNode(), seq, transitionTime);
    FadeInAllBut<engine::Text, PrettyElements::PrettyText>(GetNode(), seq, transitionTime);
}

void AlphaTransition::InitHide(engine::SequenceHandle& seq, float transitionTime) {
    // The fades go into a nested sequence of their own, whose kill handler is not shared with
    // whatever the change's owner sets on the outer one; it ends with the change either way.
    engine::Sequence fades;
    std::vector<engine::Ref<engine::Graphic>> faded;
    for (engine::Graphic* graphic : GetNode().GetComponentsInChildren<engine::Graphic>(false)) {
        fades.Insert(0.0f, FadeTo(graphic, 0.0f, transitionTime));
        faded.emplace_back(graphic);
    }
    fades.OnKill([faded = std::move(faded)] {
        for (const auto& graphic : faded) {
            if (graphic) {
                graphic->SetColor(graphic->GetColor().WithAlpha(1.0f));
            }
        }
    });
    seq.Insert(0.0f, std::move(fades));
}

void AlphaTransition::RegisterType(engine::TypeBuilder<AlphaTransition>& type) {
    type.Base<BaseTransition>();
}

KQ_REGISTER_COMPONENT(AlphaTransition);

}  // namespace Vendra::UI::Scenes::Transitions
