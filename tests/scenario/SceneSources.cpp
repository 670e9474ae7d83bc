#include "scenario/SceneSources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace scenario {

std::vector<SceneToPlay> SceneSources::Read(const std::string& folder) {
    std::vector<SceneToPlay> scenes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".scene") {
            continue;
        }
        SceneToPlay scene;
        scene.file = entry.path().string();
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string key;
            std::string value;
            words >> key >> value;
            if (key == "category") {
                scene.category = value;
            } else if (key == "order") {
                scene.order = std::atoi(value.c_str());
            } else if (key == "correct") {
                const char* const names[] = {"Left", "Middle", "Right"};
                for (int i = 0; i < 3; ++i) {
                    if (value == names[i]) {
                        scene.correctAnswer = i;
                    }
                }
            }
        }
        if (!scene.category.empty() && scene.order > 0 && scene.correctAnswer >= 0) {
            scenes.push_back(scene);
        }
    }
    std::sort(scenes.begin(), scenes.end(), [](const SceneToPlay& a, const SceneToPlay& b) {
        return a.category != b.category ? a.category < b.category : a.order < b.order;
    });
    return scenes;
}

}  // namespace scenario
