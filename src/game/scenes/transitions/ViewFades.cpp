#include "game/scenes/transitions/ViewFades.h"

#include <vector>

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

}  // namespace

bool ViewFades::IsBackdrop(const engine::Node& view, const engine::Graphic& graphic) {
    const engine::Node& node = graphic.GetNode();
    if (&node == &view) {
        return true;
    }
    return node.Parent() == &view && node.AnchorMin() == engine::Vector2{0.0f, 0.0f} &&
           node.AnchorMax() == engine::Vector2{1.0f, 1.0f} &&
           dynamic_cast<const engine::Image*>(&graphic) != nullptr;
}

void ViewFades::FadeIn(engine::Node& view, Part part, engine::SequenceHandle& seq, float start,
                       float duration) {
    for (engine::Graphic* graphic : view.GetComponentsInChildren<engine::Graphic>(false)) {
        const engine::Node& node = graphic->GetNode();
        const bool text = dynamic_cast<engine::Text*>(graphic) != nullptr;
        const bool image = dynamic_cast<engine::Image*>(graphic) != nullptr;
        const bool ownEntrance = text ? node.GetComponent<PrettyElements::PrettyText>() != nullptr
                                      : node.GetComponent<PrettyElements::PrettyCloud>() != nullptr;
        if ((!text && !image) || ownEntrance ||
            (part == Part::Figures && IsBackdrop(view, *graphic))) {
            continue;
        }
        graphic->SetColor(graphic->GetColor().WithAlpha(0.0f));
        seq.Insert(start, FadeTo(graphic, 1.0f, duration));
    }
}

void ViewFades::FadeOut(engine::Node& view, Part part, engine::SequenceHandle& seq, float duration,
                        float changeTime) {
    // A nested sequence, whose kill handler is not shared with whatever the change's owner sets
    // on the outer one; it ends with the change either way.
    engine::Sequence fades;
    std::vector<engine::Ref<engine::Graphic>> faded;
    for (engine::Graphic* graphic : view.GetComponentsInChildren<engine::Graphic>(false)) {
        if (part == Part::Figures && IsBackdrop(view, *graphic)) {
            continue;
        }
        fades.Insert(0.0f, FadeTo(graphic, 0.0f, duration));
        faded.emplace_back(graphic);
    }
    if (changeTime > duration) {
        fades.InsertCallback(changeTime, [] {});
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

}  // namespace Vendra::UI::Scenes::Transitions
