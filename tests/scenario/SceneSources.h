#pragma once
// SceneSources: what a scenario test needs to know of each scene to play it to a success, read
// from the scene sources under content/scenes: its category, its place in the category menu and
// the answer that leads to the good ending.
#include <string>
#include <vector>

namespace scenario {

struct SceneToPlay {
    std::string category;    // e.g. "HandlingEmotions"
    int order = 0;           // the scene's button in the category menu, from 1
    int correctAnswer = -1;  // the answer button: Left 0, Middle 1, Right 2
    std::string file;
};

class SceneSources {
public:
    // Every scene of `folder`, sorted by category and order; a scene whose category, order or
    // correct answer cannot be read is left out.
    static std::vector<SceneToPlay> Read(const std::string& folder);
};

}  // namespace scenario
