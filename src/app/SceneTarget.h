#pragma once
// SceneTarget: where `kinquest --scene Category/Name[@Phase:View]` starts: a level path and,
// optionally, a phase (Intro, Left, Middle, Right, as the scene file names them; any case) and a
// view of it counted from 1, as the texts' keys count them (Checkout_Middle_2_Narration is
// `@Middle:2`). Without a phase the level starts at its first view. Parsed by the command line;
// SceneJump acts on it.
#include <optional>
#include <string>

namespace app {

struct SceneTarget {
    std::string levelPath;  // "HandlingEmotions/Checkout"
    int phaseId = -1;       // LevelController::StartPhase's id: -1 the intro, 0..2 an answer
    int viewIndex = 0;      // from 0

    // Empty when `text` is not of the form above.
    static std::optional<SceneTarget> Parse(const std::string& text);
};

}  // namespace app
