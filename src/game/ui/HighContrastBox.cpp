#include "game/ui/HighContrastBox.h"

#include <memory>
#include <set>

#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

namespace Vendra::UI {
namespace {

// The game's ink, #3E2F3A.
const engine::Color kInk{62.0f / 255.0f, 47.0f / 255.0f, 58.0f / 255.0f, 1.0f};

}  // namespace

void HighContrastBox::ApplyTo(engine::World& world, bool on) {
    std::set<const engine::Text*> boxed;
    for (HighContrastBox* box : world.FindObjectsOfType<HighContrastBox>(true)) {
        if (!on || !box->Target()) {
            if (engine::Text* text = box->Target()) {
                const engine::Color now = text->GetColor();
                text->SetColor({box->m_ownColor.r, box->m_ownColor.g, box->m_ownColor.b, now.a});
            }
            box->m_target.Reset();  // the box follows nothing more until it is gone
            world.Destroy(box->GetNode());
        } else {
            boxed.insert(box->Target());
        }
    }
    if (!on) {
        return;
    }
    for (engine::Text* text : world.FindObjectsOfType<engine::Text>(true)) {
        engine::Node& node = text->GetNode();
        engine::Node* parent = node.Parent();
        if (!parent || boxed.count(text) || node.GetName() == kNodeName) {
            continue;
        }
        auto made = std::make_unique<engine::Node>(kNodeName);
        engine::Node& boxNode =
            parent->AddChild(std::move(made), static_cast<size_t>(node.GetSiblingIndex()));
        boxNode.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
        auto& image = boxNode.AddComponent<engine::Image>();
        image.SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        image.SetRaycastTarget(false);
        auto& box = boxNode.AddComponent<HighContrastBox>();
        box.m_target = text;
        box.m_image = &image;
        box.m_ownColor = text->GetColor();
        box.Follow();
    }
}

void HighContrastBox::Follow() {
    engine::Text* text = m_target.Get();
    engine::Image* image = m_image.Get();
    if (!text || !image) {
        return;
    }
    const engine::Node& from = text->GetNode();
    engine::Node& to = GetNode();
    const bool shown = from.ActiveInHierarchy() && text->IsEnabled() && !text->GetText().empty() &&
                       text->GetColor().a > 0.0f;
    if (image->IsEnabled() != shown) {
        image->SetEnabled(shown);
    }
    if (!shown) {
        return;
    }
    to.SetAnchorMin(from.AnchorMin());
    to.SetAnchorMax(from.AnchorMax());
    to.SetPivot(from.Pivot());
    to.SetAnchoredPosition(from.AnchoredPosition());
    to.SetSizeDelta(from.SizeDelta() + engine::Vector2{2 * kMargin, kMargin});
    to.SetLocalScale(from.LocalScale());
    const engine::Color now = text->GetColor();
    const engine::Color ink{kInk.r, kInk.g, kInk.b, now.a};
    if (!(now == ink)) {
        text->SetColor(ink);
    }
}

void HighContrastBox::RegisterType(engine::TypeBuilder<HighContrastBox>& /*type*/) {}

KQ_REGISTER_COMPONENT(HighContrastBox);

}  // namespace Vendra::UI
