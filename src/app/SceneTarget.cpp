/*
 * Cuts the text at the first '@', '/' and ':' and gives back nothing as soon as one part does not
 * fit.
 */
#include "app/SceneTarget.h"

#include <algorithm>
#include <cctype>

namespace app {
namespace {

// The parameter is unsigned char because isalnum is undefined for negative values.
bool IsName(const std::string& text) {
    return !text.empty() && text.size() <= 64 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c); });
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::optional<int> PhaseId(const std::string& name) {
    const char* const phases[] = {"intro", "left", "middle", "right"};
    for (int i = 0; i < 4; ++i) {
        if (Lower(name) == phases[i]) {
            // intro gives -1, left 0, middle 1 and right 2.
            return i - 1;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<SceneTarget> SceneTarget::Parse(const std::string& text) {
    const size_t at = text.find('@');
    const std::string path = text.substr(0, at);
    const size_t slash = path.find('/');
    // A second slash stays in the name part, where IsName refuses it.
    if (slash == std::string::npos || !IsName(path.substr(0, slash)) ||
        !IsName(path.substr(slash + 1))) {
        return std::nullopt;
    }
    SceneTarget target;
    target.levelPath = path;
    if (at == std::string::npos) {
        return target;
    }
    const std::string where = text.substr(at + 1);
    const size_t colon = where.find(':');
    const std::optional<int> phase = PhaseId(where.substr(0, colon));
    const std::string view = colon == std::string::npos ? "1" : where.substr(colon + 1);
    // The length and digit tests come before stoi, so it cannot throw. "@Middle:2" gives phase 1
    // and view index 1, while "@Middle:0" and "@Middle:" are refused.
    if (!phase || view.empty() || view.size() > 2 ||
        view.find_first_not_of("0123456789") != std::string::npos || std::stoi(view) < 1) {
        return std::nullopt;
    }
    target.phaseId = *phase;
    target.viewIndex = std::stoi(view) - 1;
    return target;
}

}  // namespace app
