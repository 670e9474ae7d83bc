#include "game/effects/Stoper.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/tasks/TaskWaits.h"
#include "engine/ui/Text.h"

namespace Vendra::KinQuest::Effects {

engine::Text* Stoper::TextRef() {
    if (!m_TextRef) {
        m_TextRef = GetComponent<engine::Text>();
    }
    return m_TextRef.Get();
}

std::string Stoper::Format(int value) {
    std::string text = "00:";
    if (value <= 9) {
        text += "0";
    }
    text += std::to_string(value);
    return text;
}

void Stoper::Show() {
    if (engine::Text* text = TextRef()) {
        text->SetText(Format(m_CurrentValue));
    } else {
        engine::Log::Warning("Stoper: no text widget on its node");
    }
}

void Stoper::Init() {
    if (m_counting || m_CurrentValue <= 0) {
        return;
    }
    m_counting = true;
    m_runningCount = StartCoroutine(NextStep());
}

engine::Task<> Stoper::NextStep() {
    --m_CurrentValue;
    Show();
    co_await engine::WaitForSeconds{1.0f};
    if (m_CurrentValue > 0) {
        m_runningCount = StartCoroutine(NextStep());
    } else {
        m_counting = false;
    }
}

void Stoper::OnDisable() {
    StopCoroutine(m_runningCount);
    m_runningCount.Reset();
    m_counting = false;
    m_CurrentValue = kStartValue;
    Show();
}

void Stoper::RegisterType(engine::TypeBuilder<Stoper>& type) {
    type.Field("m_CurrentValue", &Stoper::m_CurrentValue).Method("Init", &Stoper::Init);
}

KQ_REGISTER_COMPONENT(Stoper);

}  // namespace Vendra::KinQuest::Effects
