#pragma once
// ContentErrorOverlay: the band at the bottom of the screen that shows live authoring's content
// problems (file, line, what is wrong) over whatever plays, on a canvas of its own drawn above
// every other one and never in the way of a tap. The game under it goes on with the last version
// that built. Built on first Show, kept across scene changes (a root of the world).
//
// Who calls it: LiveReload, on the main thread (Show after a failed build, Hide after a good one).
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Node;
class Text;
class World;
}  // namespace engine

namespace app {

class ContentErrorOverlay {
public:
    // At most this many problem lines are shown; the rest are counted.
    static constexpr size_t kShownProblems = 6;

    explicit ContentErrorOverlay(engine::World& world) : m_world(world) {}

    void Show(const std::vector<std::string>& problems);
    void Hide();
    // The text on screen; empty while hidden.
    const std::string& Message() const { return m_message; }

private:
    void Build();

    engine::World& m_world;
    engine::Ref<engine::Node> m_root;
    engine::Ref<engine::Text> m_text;
    std::string m_message;
};

}  // namespace app
