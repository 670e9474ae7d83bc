#pragma once
// ReadingPace: how fast the player wants texts to appear and views to move on, from the
// accessibility options: the reveal's time per word divided by the text speed (x0.5 takes twice
// as long, x4 a quarter; "instant" shows the whole text in the reveal's first frame), and the
// time a finished view waits before the next one comes by itself (AutoAdvance, per word; none
// when it is off). PrettyText and the level's view stepping ask it; at the defaults both give
// back exactly what the content says.
#include <cstddef>
#include <optional>

namespace Vendra::UI::Scenes::PrettyElements {

class ReadingPace {
public:
    // `seconds` of reveal at the player's text speed.
    static float Scaled(float seconds);
    // How long a view of `words` words stays once shown before it moves on; none when the player
    // moves on alone.
    static std::optional<float> AutoAdvanceSeconds(size_t words);
};

}  // namespace Vendra::UI::Scenes::PrettyElements
