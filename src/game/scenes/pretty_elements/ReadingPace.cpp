#include "game/scenes/pretty_elements/ReadingPace.h"

#include <algorithm>

#include "game/core/Game.h"
#include "game/ui/AccessibilityOptions.h"

namespace Vendra::UI::Scenes::PrettyElements {
namespace {

// The stored values; the defaults when no game is running (tests of a single element).
AccessibilityValues Values() {
    Game* game = Game::Instance();
    return game ? game->Accessibility().Values() : AccessibilityValues{};
}

}  // namespace

float ReadingPace::Scaled(float seconds) {
    const int speed = Values().textSpeed;
    if (speed == AccessibilityValues::kInstant) {
        return 0.0f;
    }
    if (speed == 100) {
        return seconds;  // the content's own time, to the bit
    }
    return seconds * 100.0f / static_cast<float>(speed);
}

std::optional<float> ReadingPace::AutoAdvanceSeconds(size_t words) {
    const int perWord = Values().autoAdvance;
    if (perWord <= 0) {
        return std::nullopt;
    }
    // At least a second and a half, so that a view of two words can still be read.
    return std::max(1.5f, static_cast<float>(words) * static_cast<float>(perWord) / 1000.0f);
}

}  // namespace Vendra::UI::Scenes::PrettyElements
