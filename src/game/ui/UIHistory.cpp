/*
 * Lists the story texts the player has already seen in the level now playing, in a panel that can
 * be scrolled and read aloud. Open collects the texts from the level's node tree, orders them by
 * when they were shown, builds one entry per text and pushes a back action. The list is a
 * snapshot: a text shown while the panel is open appears only after it is closed and opened again.
 * Update keeps the list's height equal to its content, and ScrollBy relies on that height.
 */
#include "game/ui/UIHistory.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Bind.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutAxis.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"
#include "game/core/MyInput.h"
#include "game/core/Narrator.h"
#include "game/scenes/LevelController.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/pretty_elements/PrettyText.h"

namespace Vendra::UI {
namespace {

using PrettyElements = Vendra::UI::Scenes::PrettyElements::PrettyText;

Scenes::LevelController* PlayingLevel() {
    Game* game = Game::Instance();
    Scene::Scenes* scenes = game ? game->Scenes() : nullptr;
    return scenes ? scenes->CurrentScene() : nullptr;
}

// The story texts of `level` the player has seen, in the order they were first shown.
std::vector<std::string> LinesSeen(Scenes::LevelController& level) {
    // The tree order need not be the order of showing, so the texts are gathered first and sorted
    // afterwards. Texts with the orders 3, 0 and 1 come out as 1, 3: an order of 0 means not shown
    // yet, and that text is left out.
    std::vector<PrettyElements*> shown;
    for (PrettyElements* text : level.GetNode().GetComponentsInChildren<PrettyElements>(true)) {
        if (text->ShownOrder() > 0) {
            shown.push_back(text);
        }
    }
    std::sort(shown.begin(), shown.end(), [](const PrettyElements* a, const PrettyElements* b) {
        return a->ShownOrder() < b->ShownOrder();
    });
    std::vector<std::string> lines;
    for (const PrettyElements* text : shown) {
        lines.push_back(text->TextValue());
    }
    return lines;
}

}  // namespace

UIHistory* UIHistory::Find() {
    Game* game = Game::Instance();
    engine::World* world = game ? game->GetWorld() : nullptr;
    return world ? world->FindObjectOfType<UIHistory>(true) : nullptr;
}

bool UIHistory::IsOpen() const {
    return GetNode().ActiveInHierarchy();
}

void UIHistory::Toggle() {
    if (IsOpen()) {
        Close();
    } else {
        Open();
    }
}

void UIHistory::Open() {
    Scenes::LevelController* level = PlayingLevel();
    // Opening twice would push a second back action for the same panel. Without a level being
    // played there is nothing to list, and the panel stays closed.
    if (!level || IsOpen()) {
        return;
    }
    GetNode().SetActive(true);
    Fill(LinesSeen(*level));
    if (engine::ScrollRect* scroll = m_scroll.Get()) {
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(0.0f);  // the newest line, at the bottom
    }
    MyInput::SetActiveEscapeAction(engine::Bind(this, &UIHistory::HideFromBackKey), this);
    Audios::Narrator* narrator = Audios::Narrator::Find();
    // Opening speaks the title alone; the lines are read when ReadAloud is called.
    if (engine::Text* title = m_title.Get(); title && narrator) {
        narrator->Say(*title, Audios::Narrator::Urgency::Interrupt);
    }
}

void UIHistory::HideFromBackKey() {
    // The back key has taken the entry off the stack already.
    GetNode().SetActive(false);
    if (Audios::Narrator* narrator = Audios::Narrator::Find()) {
        narrator->ForgetUnder(GetNode());
    }
}

void UIHistory::Close() {
    if (!IsOpen()) {
        return;
    }
    // Left on the stack, the entry would use up a later press of the back key on a panel already
    // closed. The rest of the closing is the same as for the back key.
    MyInput::RemoveEscapeActionOf(this);
    HideFromBackKey();
}

void UIHistory::Fill(const std::vector<std::string>& lines) {
    engine::Node* list = m_lines.Get();
    engine::World* world = GetWorld();
    if (!list || !world) {
        return;
    }
    // The loop ends only because DestroyImmediate takes the child out of the list at once; with a
    // deferred destroy the list would never become empty. Taking the last child each time avoids
    // walking a list that is changing.
    while (!list->Children().empty()) {
        world->DestroyImmediate(*list->Children().back());
    }
    for (const std::string& line : lines) {
        engine::Node* entry = m_lineTemplate.Instantiate(*world, *list);
        engine::Text* text = entry ? entry->GetComponent<engine::Text>() : nullptr;
        // A template that gives no entry or no Text would fail for every further line too, so
        // filling stops here.
        if (!text) {
            break;
        }
        entry->SetLocalScale({1.0f, 1.0f, 1.0f});
        text->SetText(line);
    }
}

void UIHistory::Update() {
    // The list is as tall as its lines, so the scroll view knows how far it may go.
    if (engine::Node* list = m_lines.Get()) {
        const float height =
            engine::LayoutUtility::PreferredSize(*list, engine::LayoutAxis::Vertical);
        // The size is written only when it differs, so an unchanged list is not resized every
        // frame.
        if (list->SizeDelta().y != height) {
            list->SetSizeDelta({list->SizeDelta().x, height});
        }
    }
}

std::vector<std::string> UIHistory::Lines() const {
    // Read back from the entries themselves, so this is what the panel shows. Closing does not
    // clear them: the lines of the last opening are returned until the next Fill.
    std::vector<std::string> lines;
    if (const engine::Node* list = m_lines.Get()) {
        for (const auto& child : list->Children()) {
            if (const engine::Text* text = child->GetComponent<engine::Text>()) {
                lines.push_back(text->GetText());
            }
        }
    }
    return lines;
}

void UIHistory::ReadAloud() {
    Audios::Narrator* narrator = Audios::Narrator::Find();
    engine::Node* list = m_lines.Get();
    if (narrator && list && IsOpen()) {
        narrator->SayTextsUnder(*list, Audios::Narrator::Urgency::Interrupt);
    }
}

void UIHistory::ScrollBy(float fraction) {
    engine::ScrollRect* scroll = m_scroll.Get();
    const engine::Node* list = m_lines.Get();
    if (!scroll || !list) {
        return;
    }
    const engine::Node& viewport = scroll->GetNode();
    const float hidden = list->LocalRect().height - viewport.LocalRect().height;
    // When the whole list fits in the viewport there is nowhere to scroll, and the division below
    // would be by zero or a negative number.
    if (hidden <= 0.0f) {
        return;
    }
    // Turns a fraction of the viewport's height into the scroll view's 0 to 1 position, which
    // spans only the hidden part. With a list 1500 high in a viewport of 600, 900 are hidden; a
    // fraction of 0.5 means 300 units, a step of 300 / 900, about 0.33. The clamp then stops at
    // either end.
    const float step = fraction * viewport.LocalRect().height / hidden;
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(
        std::clamp(scroll->VerticalNormalizedPosition() + step, 0.0f, 1.0f));
}

void UIHistory::Earlier() {
    // Position 0 is the bottom, where the newest line is, so a positive step moves up to older
    // lines.
    ScrollBy(kScrollStep);
}

void UIHistory::Later() {
    ScrollBy(-kScrollStep);
}

void UIHistory::RegisterType(engine::TypeBuilder<UIHistory>& type) {
    type.Field("m_lines", &UIHistory::m_lines)
        .Field("m_lineTemplate", &UIHistory::m_lineTemplate)
        .Field("m_scroll", &UIHistory::m_scroll)
        .Field("m_title", &UIHistory::m_title)
        .Method("Open", &UIHistory::Open)
        .Method("Close", &UIHistory::Close)
        .Method("ReadAloud", &UIHistory::ReadAloud)
        .Method("Earlier", &UIHistory::Earlier)
        .Method("Later", &UIHistory::Later);
}

KQ_REGISTER_COMPONENT(UIHistory);

}  // namespace Vendra::UI
