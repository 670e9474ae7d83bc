#include "game/effects/ParallaxText.h"

#include <cmath>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Vendra::KinQuest::Effects {

void ParallaxText::Start() {
    const engine::Node* parent = GetNode().Parent();
    const engine::Node& searchRoot = parent ? *parent : GetNode();
    slider = searchRoot.GetComponentInChildren<engine::Slider>(false);
    m_text = GetComponent<engine::Text>();
    engine::Slider* found = slider.Get();
    if (!found) {
        engine::Log::Warning("ParallaxText: no active slider beside '" + GetNode().GetName() + "'");
        return;
    }
    m_valueChanged =
        found->OnValueChanged().AddListener(engine::Bind(this, &ParallaxText::SetTextValue));
}

void ParallaxText::SetTextValue(float value) {
    // Beyond int's range the truncation has no int to land on.
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    if (!std::isfinite(value) || value > kLimit || value < -kLimit) {
        return;
    }
    engine::Text* text = m_text ? m_text.Get() : GetComponent<engine::Text>();
    m_text = text;
    if (text) {
        text->SetText(std::to_string(static_cast<int>(value)));
    }
}

void ParallaxText::RegisterType(engine::TypeBuilder<ParallaxText>& type) {
    type.Method("SetTextValue", &ParallaxText::SetTextValue);
}

KQ_REGISTER_COMPONENT(ParallaxText);

}  // namespace Vendra::KinQuest::Effects
