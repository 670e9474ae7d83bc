#pragma once
// AuthoringProbe: the game's probe for scripted play under `--watch`: the game's own keys and
// targets (KinQuestProbe), plus live authoring's keys of the state line: contentReloads (the
// reloads so far) and contentError (the error overlay's text, null while it is hidden). A script
// or a test waits for a reload by watching contentReloads grow.
//
// Who calls it: the scripted-play host built by GameApp when the game watches a content folder.
#include <memory>

#include "app/GameProbe.h"
#include "engine/core/Ref.h"

namespace app {

class LiveReload;

class AuthoringProbe : public GameProbe {
public:
    AuthoringProbe(std::shared_ptr<GameProbe> game, const LiveReload& reload)
        : m_game(std::move(game)), m_reload(reload) {}

    void FillState(nlohmann::ordered_json& state) override;
    bool FindTarget(const std::string& target, engine::Ref<engine::Node>& node,
                    std::string& problem) override {
        return m_game->FindTarget(target, node, problem);
    }

private:
    std::shared_ptr<GameProbe> m_game;
    const LiveReload& m_reload;
};

}  // namespace app
