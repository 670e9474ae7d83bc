#pragma once
// CardButton: the card button inside a category tile. It shows how many of the category's scenes
// are completed ("3/12"), stays transparent and not interactable until the first scene of the
// category is completed, pulses (its animator, set up in content) after a scene of the category
// has just been completed, and swaps to the completed-category picture once every scene is done.
// Tapping it opens the category's level card window.
//
// Who calls it: the registry's DataLoaded (Init, subscribed when the card is created), its
// category's SomeLevelCompleted (OnSomeLevelCompleted), its button in content (OpenCard).
//
//   UpdateScore(notification, quickAction), in order:
//     CardNotification := notification
//     category with scenes   text "completed/count"; all complete := completed == count;
//                            the app shortcuts are republished when quickAction is set (a score
//                            changed through play, not at start-up); Show() when completed > 0,
//                            else Hide()
//     no category / no scene Hide(); text and the all-complete flag keep their old values
//     SetCardImage()         CardRef active unless all complete, CardCompleteRef when all complete
//
//   CardNotification true    the animator on the card's node is enabled
//   CardNotification false   the animator is disabled and the card's node scales back to
//                            (1, 1, 1) over 0.5 s, undoing whatever scale the pulse left
//
// Show makes every graphic on the card opaque (black for a plain text widget, white otherwise) and
// the button interactable; Hide makes every graphic fully transparent and the button inert. The
// graphics are the active ones on the card's node and below it (active as seen from the card, so
// a hidden menu around it does not count), gathered on first use.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/data/ECategoryMenu.h"

namespace engine {
class Animator;
class Button;
class Graphic;
class Node;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::Data {
class CategoryOwner;
}

namespace Vendra::UI {

class CategoryButton;

class CardButton : public engine::Component {
public:
    static constexpr float kScaleBackSeconds = 0.5f;

    engine::Ref<engine::Node> CardRef;          // content
    engine::Ref<engine::Node> CardCompleteRef;  // content
    engine::Ref<engine::Text> ScoreText;        // content

    void Init();
    void UpdateScore(bool notification, bool quickAction);
    void OnSomeLevelCompleted(bool value);
    void SetCardNotification(bool value);
    void OpenCard();
    void Show();
    void Hide();
    void SetCardImage();

    bool AllComplete() const { return m_allComplete; }
    engine::Animator* Anim();
    const std::vector<engine::Ref<engine::Graphic>>& CardUIElements();
    engine::Button* CardButtonRef();

    void Awake() override;

    static void RegisterType(engine::TypeBuilder<CardButton>& type);

private:
    bool m_allComplete = false;
    Data::ECategoryMenu m_targetCategory = Data::ECategoryMenu::HandlingEmotions;
    engine::Ref<CategoryButton> m_sourceCategory;
    engine::Ref<Data::CategoryOwner> m_categoryOwner;
    engine::Ref<engine::Animator> m_animator;
    std::vector<engine::Ref<engine::Graphic>> m_CardUIElements;
    bool m_cardUIElementsGathered = false;
    engine::Ref<engine::Button> m_CardButtonRef;
    engine::TweenHandle m_scaleBack;
    engine::Connection m_dataLoaded;
    engine::Connection m_levelCompleted;
};

}  // namespace Vendra::UI
