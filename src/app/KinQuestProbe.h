#pragma once
// KinQuestProbe: Kin Quest's answers for scripted play - the game's keys of the state line (which
// menu is on screen, the fade, the level and its phase and view, the card window, the settings
// panel, the feedback view, the upload question, the "Your data" page, the language, what the
// narrator is speaking: {"text", "word"}) and the
// game's target names:
//   tile:<Category>   the category's tile on the main menu strip
//   card:<Category>   the category's card button
//   scene:<n>         the n-th scene button (from 1) of the category menu on screen
//   answer:<n>        the answer button whose AnswerId is n
//   next, back        the play screen's next control (the end panel's next button once the
//                     panel shows) and its back/home icon
//   settings          the settings button of the screen that is showing
// Every lookup goes through the game's single-instance services or the world the app hands it, so
// it reads what the player sees.
#include "app/GameProbe.h"

namespace engine {
class World;
}

namespace app {

class KinQuestProbe : public GameProbe {
public:
    explicit KinQuestProbe(engine::World& world) : m_world(world) {}

    void FillState(nlohmann::ordered_json& state) override;
    bool FindTarget(const std::string& target, engine::Ref<engine::Node>& node,
                    std::string& problem) override;

private:
    engine::World& m_world;
};

}  // namespace app
