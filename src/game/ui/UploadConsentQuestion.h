#pragma once
// UploadConsentQuestion: the plain yes / no question "may we send anonymous play statistics to the
// studio?", asked once, when the menus come back after the player's first finished scene. It sits
// on an always-active node of the main scene; its view (m_view, set in content) is shown over the
// menus while it asks.
//
// Who calls it: the level controller, through AskAfterScene, each time it brings the menus back
// after a scene the player finished (played to its end, not left midway); the view's two buttons
// (Agree, Decline, bound in content); the back key.
//
//   state     | shown | leaves by                        | to
//   ----------+-------+----------------------------------+---------------------------------------
//   waiting   | no    | AskAfterScene, and ShouldAsk     | asking
//   asking    | yes   | Agree / Decline                  | answered: "AnalyticsUploadConsent"
//             |       |                                  | is "true" / "false", for good
//             |       | back key                         | waiting: no answer, asked again after
//             |       |                                  | the next finished scene
//   answered  | no    | never (the settings' "Your data" page changes the answer)
//
// No answer means no upload. With no collector configured there is nothing to ask (ShouldAsk is
// false) and the view never shows.
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace engine {
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI {

class UploadConsentQuestion : public Singleton<UploadConsentQuestion> {
public:
    // Asks when the player has not answered yet; the main scene's question when it has one.
    static void AskAfterScene();

    void Ask();
    void Agree();
    void Decline();
    bool IsAsking() const;

    void Start() override;

    static void RegisterType(engine::TypeBuilder<UploadConsentQuestion>& type);

private:
    void Answer(bool allowed);
    void HideView();

    engine::Ref<engine::Node> m_view;  // content
};

}  // namespace Vendra::UI
