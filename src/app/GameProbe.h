#pragma once
// GameProbe: what the scripted-play host asks of the game itself - the game's keys of the state
// line and the game's own target names (`tile:<Category>`, `answer:<n>`, `next`, ...). The host
// knows only the engine; KinQuestProbe answers for Kin Quest, tests may answer with a fake.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Node;
}

namespace app {

class GameProbe {
public:
    virtual ~GameProbe() = default;
    // Sets the game's keys of the state line (they are already present, as null).
    virtual void FillState(nlohmann::ordered_json& state) = 0;
    // True when `target` is one of the game's names; then `node` is the node to tap (null with
    // `problem` set when the name is the game's but nothing on screen answers to it).
    virtual bool FindTarget(const std::string& target, engine::Ref<engine::Node>& node,
                            std::string& problem) = 0;
};

}  // namespace app
