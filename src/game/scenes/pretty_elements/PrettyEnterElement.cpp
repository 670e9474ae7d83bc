#include "game/scenes/pretty_elements/PrettyEnterElement.h"

#include "engine/content/TypeRegistry.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "engine/tween/Motion.h"
#include "engine/tween/Tween.h"

namespace Vendra::UI::Scenes::PrettyElements {
namespace {

// The device screen in pixels; the renderer's default resolution when no device is provided.
engine::Vector2 DeviceScreen(const engine::Platform& platform) {
    const auto& device = platform.device;
    if (!device) {
        return {1920.0f, 1080.0f};
    }
    return {static_cast<float>(device->ScreenWidth()), static_cast<float>(device->ScreenHeight())};
}

}  // namespace

void PrettyEnterElement::Init() {
    m_BaseAnchPos = GetNode().AnchoredPosition();
    ResetElement();
}

void PrettyEnterElement::Show(std::function<void()> callback) {
    BasePrettyElement::Show(std::move(callback));
    SetIsBusy(true);
    engine::Node* node = &GetNode();
    m_PrettyTween = NewSequence();
    m_PrettyTween
        .Append(engine::Tween::To<engine::Vector2>(
            node, [node] { return node->AnchoredPosition(); },
            [node](const engine::Vector2& v) { node->SetAnchoredPosition(v); }, m_BaseAnchPos,
            engine::Motion::Duration(kEnterTime)))
        .OnComplete([this] { FinishEntrance(); });
}

void PrettyEnterElement::InstantComplete() {
    BasePrettyElement::InstantComplete();
    GetNode().SetAnchoredPosition(m_BaseAnchPos);
}

void PrettyEnterElement::ResetElement() {
    BasePrettyElement::ResetElement();
    Hide();
}

void PrettyEnterElement::Hide() {
    const engine::Vector2 screen = DeviceScreen(GetServices().platform);
    engine::Vector2 position = m_BaseAnchPos;
    switch (m_EnterDirection) {
        case EDirection::Up:
            position.y += screen.y;
            break;
        case EDirection::Right:
            position.x += screen.x;
            break;
        case EDirection::Down:
            position.y -= screen.y;
            break;
        case EDirection::Left:
        default:
            position.x -= screen.x;
            break;
    }
    GetNode().SetAnchoredPosition(position);
}

void PrettyEnterElement::RegisterType(engine::TypeBuilder<PrettyEnterElement>& type) {
    type.Base<BasePrettyElement>().Field("m_EnterDirection", &PrettyEnterElement::m_EnterDirection);
}

[[maybe_unused]] static const bool kEDirectionRegistered =
    engine::TypeRegistry::Instance().RegisterEnum<PrettyEnterElement::EDirection>(
        "EDirection", {{"Left", PrettyEnterElement::EDirection::Left},
                       {"Up", PrettyEnterElement::EDirection::Up},
                       {"Right", PrettyEnterElement::EDirection::Right},
                       {"Down", PrettyEnterElement::EDirection::Down}});
KQ_REGISTER_COMPONENT(PrettyEnterElement);

}  // namespace Vendra::UI::Scenes::PrettyElements
