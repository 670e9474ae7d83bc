#include "app/KinQuestProbe.h"

#include <optional>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/core/Game.h"
#include "game/core/Narrator.h"
#include "game/data/ECategoryMenu.h"
#include "game/feedback/FeedbackPanel.h"
#include "game/scenes/AnswerButton.h"
#include "game/scenes/LevelController.h"
#include "game/scenes/PlayScreenUI.h"
#include "game/scenes/Scenes.h"
#include "game/translations/I18n.h"
#include "game/ui/AccessibilityOptions.h"
#include "game/ui/BaseMenu.h"
#include "game/ui/CardButton.h"
#include "game/ui/CategoryButton.h"
#include "game/ui/CategoryMenu.h"
#include "game/ui/CategoryScrollMenu.h"
#include "game/ui/DebriefView.h"
#include "game/ui/Fade.h"
#include "game/ui/MainMenu.h"
#include "game/ui/SceneButton.h"
#include "game/ui/UIAccessibilityPage.h"
#include "game/ui/UICard.h"
#include "game/ui/UIHistory.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISettings.h"
#include "game/ui/UIYourData.h"
#include "game/ui/UploadConsentQuestion.h"

namespace app {
namespace {

using Vendra::Data::ECategoryMenu;
using Vendra::UI::Scenes::LevelController;

std::optional<ECategoryMenu> CategoryNamed(const std::string& name) {
    for (int value = 0; value < 4; ++value) {
        const auto category = static_cast<ECategoryMenu>(value);
        if (Vendra::Data::CategoryName(category) == name) {
            return category;
        }
    }
    return std::nullopt;
}

LevelController* PlayingLevel() {
    Vendra::Game* game = Vendra::Game::Instance();
    Vendra::Scene::Scenes* scenes = game ? game->Scenes() : nullptr;
    return scenes ? scenes->CurrentScene() : nullptr;
}

std::optional<int> NumberAfter(const std::string& target, size_t prefixLength) {
    const std::string digits = target.substr(prefixLength);
    if (digits.empty() || digits.size() > 6 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoi(digits);
}

engine::Node* TileOf(const engine::World& world, ECategoryMenu category) {
    for (Vendra::UI::CategoryButton* tile : world.FindObjectsOfType<Vendra::UI::CategoryButton>()) {
        if (tile->TargetCategory == category) {
            return &tile->GetNode();
        }
    }
    return nullptr;
}

engine::Node* ButtonNode(const engine::Ref<engine::Button>& button) {
    return button ? &button->GetNode() : nullptr;
}

}  // namespace

void KinQuestProbe::FillState(nlohmann::ordered_json& state) {
    state["feedbackView"] = -1;
    // The card window and the settings panel are on screen while their nodes are active: from
    // their opening until their closing animation has ended.
    {
        const engine::World* world = &m_world;
        auto* card = world->FindObjectOfType<Vendra::UI::UICard>(true);
        state["cardOpen"] = card && card->GetNode().ActiveInHierarchy();
        state["cardZoomed"] = card && card->GetNode().ActiveInHierarchy() && card->ZoomEnabled();
        auto* settings = world->FindObjectOfType<Vendra::UI::UISettings>(true);
        state["settingsOpen"] = settings && settings->GetNode().ActiveInHierarchy();
        if (auto* feedback = world->FindObjectOfType<Vendra::UI::FeedbackPanel>(true)) {
            state["feedbackView"] = feedback->VisibleView();
        }
        auto* question = world->FindObjectOfType<Vendra::UI::UploadConsentQuestion>(true);
        state["uploadQuestion"] = question && question->IsAsking();
        auto* history = world->FindObjectOfType<Vendra::UI::UIHistory>(true);
        state["historyOpen"] = history && history->IsOpen();
        auto* yourData = world->FindObjectOfType<Vendra::UI::UIYourData>(true);
        state["yourDataOpen"] = yourData && yourData->GetNode().ActiveInHierarchy();
        // The debrief page on screen: whose it is and the answer it speaks of (-1: none).
        auto* debrief = world->FindObjectOfType<Vendra::UI::DebriefView>(true);
        state["debrief"] = nullptr;
        if (debrief && debrief->IsOpen()) {
            state["debrief"] = {{"key", debrief->KeyPrefix()}, {"answer", debrief->Answer()}};
        }
        auto* accessibility = world->FindObjectOfType<Vendra::UI::UIAccessibilityPage>(true);
        state["accessibilityOpen"] = accessibility && accessibility->GetNode().ActiveInHierarchy();
    }
    if (Vendra::UI::UIManager* ui = Vendra::UI::UIManager::Instance()) {
        state["menusVisible"] = ui->MenusVisible();
        Vendra::UI::BaseMenu* menu = ui->CurrentMenu();
        if (auto* category = dynamic_cast<Vendra::UI::CategoryMenu*>(menu)) {
            state["menu"] = "CategoryMenu:" + Vendra::Data::CategoryName(category->Type);
        } else if (dynamic_cast<Vendra::UI::MainMenu*>(menu)) {
            state["menu"] = "MainMenu";
        } else if (menu) {
            state["menu"] = menu->GetNode().GetName();
        }
    }
    // What the narrator says now and the word it is on.
    if (Vendra::Audios::Narrator* narrator = Vendra::Audios::Narrator::Find()) {
        if (const auto speech = narrator->Speaking()) {
            state["speaking"] = {{"text", speech->text}, {"word", speech->word}};
        }
    }
    if (Vendra::UI::Fade* fade = Vendra::UI::Fade::Instance()) {
        state["fadeBusy"] = fade->IsBusy();
    }
    if (Vendra::Game* game = Vendra::Game::Instance()) {
        if (Vendra::Translations::I18n* i18n = game->I18n()) {
            state["language"] = i18n->CurrentLanguage();
        }
        state["accessibility"] = game->Accessibility().ToJson();
        if (Vendra::Scene::Scenes* scenes = game->Scenes()) {
            const std::string path = scenes->CurrentLevelPath();
            if (!path.empty()) {
                state["level"] = path;
            }
            // A level's bundle loads on a worker thread, in real time: a driver waits for it by
            // the clock, not by frames.
            state["levelLoading"] = scenes->IsBusy() && !scenes->CurrentScene();
        }
    }
    if (LevelController* level = PlayingLevel()) {
        const std::string phase = level->CurrentPhaseName();
        if (!phase.empty()) {
            state["phase"] = phase;
            state["view"] = level->CurrentViewIndex();
            state["viewCompleted"] = level->CurrentViewCompleted();
            state["phaseCompleted"] = level->CurrentPhaseCompleted();
            state["word"] = level->CurrentWord();
            state["viewChanging"] = level->CurrentViewChanging();
        }
    }
}

bool KinQuestProbe::FindTarget(const std::string& target, engine::Ref<engine::Node>& node,
                               std::string& problem) {
    auto answer = [&](engine::Node* found, const std::string& why) {
        node = found;
        if (!found) {
            problem = why;
        }
        return true;
    };
    if (target.rfind("tile:", 0) == 0 || target.rfind("card:", 0) == 0) {
        const std::optional<ECategoryMenu> category = CategoryNamed(target.substr(5));
        if (!category) {
            return answer(nullptr, "unknown category '" + target.substr(5) + "'");
        }
        engine::Node* tile = TileOf(m_world, *category);
        if (!tile || target[0] == 't') {
            return answer(tile, "no tile of " + target.substr(5));
        }
        Vendra::UI::CardButton* card = tile->GetComponentInChildren<Vendra::UI::CardButton>();
        if (!card) {
            card = tile->GetComponentInParent<Vendra::UI::CardButton>();
        }
        engine::Button* button = card ? card->CardButtonRef() : nullptr;
        if (button && !button->IsInteractable()) {
            // A card stays hidden (transparent, not tappable) until a scene of its category ends
            // in success.
            return answer(nullptr, "not visible (the card of " + target.substr(5) +
                                       " is hidden until one of its scenes is finished)");
        }
        return answer(button ? &button->GetNode() : nullptr,
                      "no card button of " + target.substr(5));
    }
    if (target.rfind("scene:", 0) == 0) {
        const std::optional<int> number = NumberAfter(target, 6);
        Vendra::UI::UIManager* ui = Vendra::UI::UIManager::Instance();
        auto* menu = ui ? dynamic_cast<Vendra::UI::CategoryMenu*>(ui->CurrentMenu()) : nullptr;
        if (!number || *number < 1) {
            return answer(nullptr, "scene buttons are numbered from 1");
        }
        if (!menu || !menu->ScrollMenu()) {
            return answer(nullptr, "no category menu is showing");
        }
        const auto& buttons = menu->ScrollMenu()->LevelsList;
        if (static_cast<size_t>(*number) > buttons.size() || !buttons[*number - 1]) {
            return answer(nullptr,
                          "the category menu has " + std::to_string(buttons.size()) + " scenes");
        }
        return answer(&buttons[*number - 1]->GetNode(), "");
    }
    if (target.rfind("answer:", 0) == 0) {
        const std::optional<int> id = NumberAfter(target, 7);
        LevelController* level = PlayingLevel();
        if (!level || !id) {
            return answer(nullptr, level ? "bad answer number" : "no level is playing");
        }
        for (auto* button :
             level->GetNode().GetComponentsInChildren<Vendra::UI::Scenes::AnswerButton>(false)) {
            if (button->AnswerId == *id) {
                return answer(&button->GetNode(), "");
            }
        }
        return answer(nullptr, "no answer button " + std::to_string(*id) + " on screen");
    }
    if (target == "why" || target == "why:close") {
        // The debrief's controls: its own close, the end panel's "Why?", the card window's.
        const char* const calls[][2] = {
            {"DebriefView", "Close"}, {"EndScenePanel", "ShowDebrief"}, {"UICard", "ShowDebrief"}};
        engine::World* world = &m_world;
        for (const auto& [type, method] : calls) {
            if ((target == "why:close") != (std::string(type) == "DebriefView")) {
                continue;
            }
            for (engine::Button* button : world ? world->FindObjectsOfType<engine::Button>()
                                                : std::vector<engine::Button*>{}) {
                if (button->GetNode().ActiveInHierarchy() &&
                    button->OnClick().Calls(type, method)) {
                    return answer(&button->GetNode(), "");
                }
            }
        }
        return answer(
            nullptr, target == "why" ? "no \"Why?\" control on screen" : "no debrief page is open");
    }
    if (target == "next" || target == "back" || target == "settings") {
        LevelController* level = PlayingLevel();
        Vendra::UI::Scenes::PlayScreenUI* screen = level ? level->PlayScreen() : nullptr;
        if (screen && target == "next") {
            // On a phase's last view the next control fades away and the end panel's own next
            // button carries the player on.
            for (engine::Button* button :
                 level->GetNode().GetComponentsInChildren<engine::Button>(false)) {
                if (button->OnClick().Calls("EndScenePanel", "NextButtonInvoke")) {
                    return answer(&button->GetNode(), "");
                }
            }
        }
        if (screen) {
            engine::Node* found = target == "next"   ? ButtonNode(screen->NextButton)
                                  : target == "back" ? ButtonNode(screen->BackButton)
                                                     : ButtonNode(screen->SettingsButton);
            return answer(found, "the play screen has no " + target + " control");
        }
        if (target == "settings") {
            // In the menus: the button that opens the panel from the main menu.
            engine::World* world = &m_world;
            for (engine::Button* button : world ? world->FindObjectsOfType<engine::Button>()
                                                : std::vector<engine::Button*>{}) {
                if (button->OnClick().Calls("UISettings", "OpenFromMainMenu")) {
                    return answer(&button->GetNode(), "");
                }
            }
            return answer(nullptr, "no settings button on screen");
        }
        return answer(nullptr, "no level is playing");
    }
    return false;
}

}  // namespace app
