/*
 * Shows a yes / no view over the menus and stores the player's reply through AnalyticsConsent.
 * AskAfterScene looks up the singleton and calls Ask, and both buttons end in Answer. Whether the
 * question is open is kept nowhere but in the view's own active flag, which Start, Ask and
 * HideView set and IsAsking reads.
 */
#include "game/ui/UploadConsentQuestion.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/analytics/AnalyticsConsent.h"
#include "game/core/Audio.h"
#include "game/core/Game.h"
#include "game/core/MyInput.h"

namespace Vendra::UI {
namespace {

void PlayClick() {
    Game* game = Game::Instance();
    if (Audios::Audio* audio = game ? game->Audio() : nullptr) {
        audio->PlayClick();
    }
}

}  // namespace

void UploadConsentQuestion::AskAfterScene() {
    UploadConsentQuestion* question = Instance();
    if (question && AnalyticsStuff::AnalyticsConsent::ShouldAsk(question->GetServices().platform)) {
        question->Ask();
    }
}

void UploadConsentQuestion::Start() {
    HideView();
}

bool UploadConsentQuestion::IsAsking() const {
    return m_view && m_view->ActiveSelf();
}

void UploadConsentQuestion::Ask() {
    // A second Ask while the view is up would register the escape action again, while Answer calls
    // SkipTopAction just once.
    if (!m_view || IsAsking()) {
        return;
    }
    m_view->SetActive(true);
    engine::Log::Info("Asking the player whether analytics may be uploaded");
    // The back key puts the question away unanswered: it comes back after the next scene.
    MyInput::SetActiveEscapeAction(engine::Bind(this, &UploadConsentQuestion::HideView));
}

void UploadConsentQuestion::Agree() {
    Answer(true);
}

void UploadConsentQuestion::Decline() {
    Answer(false);
}

void UploadConsentQuestion::Answer(bool allowed) {
    PlayClick();
    // Has to be tested before HideView, which makes IsAsking false. With the view down, the top
    // action would not be the one Ask registered.
    if (IsAsking()) {
        MyInput::SkipTopAction();
    }
    AnalyticsStuff::AnalyticsConsent::SetAnswer(GetServices().platform, allowed);
    HideView();
}

void UploadConsentQuestion::HideView() {
    if (m_view) {
        m_view->SetActive(false);
    }
}

void UploadConsentQuestion::RegisterType(engine::TypeBuilder<UploadConsentQuestion>& type) {
    type.Field("m_view", &UploadConsentQuestion::m_view)
        .Method("Agree", &UploadConsentQuestion::Agree)
        .Method("Decline", &UploadConsentQuestion::Decline);
}

KQ_REGISTER_COMPONENT(UploadConsentQuestion);

}  // namespace Vendra::UI
