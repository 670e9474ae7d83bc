#include "game/ui/SaveProblemNotice.h"

#include "engine/content/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Node.h"
#include "game/core/Narrator.h"

namespace Vendra::UI {

void SaveProblemNotice::Update() {
    const auto& prefs = GetServices().platform.prefs;
    const bool show = prefs && !prefs->Ok();
    if (show == m_shown) {
        return;
    }
    m_shown = show;
    if (engine::Node* notice = m_Notice.Get()) {
        notice->SetActive(show);
        Audios::Narrator* narrator = show ? Audios::Narrator::Find() : nullptr;
        if (narrator) {
            narrator->SayTextsUnder(*notice, Audios::Narrator::Urgency::Queue);
        }
    }
}

void SaveProblemNotice::RegisterType(engine::TypeBuilder<SaveProblemNotice>& type) {
    type.Field("m_Notice", &SaveProblemNotice::m_Notice);
}

KQ_REGISTER_COMPONENT(SaveProblemNotice);

}  // namespace Vendra::UI
