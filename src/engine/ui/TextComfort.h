#pragma once
// TextComfort: the player's reading comfort, applied to every text widget on top of the size the
// content gives it: a size factor, a line-spacing factor and the reading face (the default Noto
// Sans, or OpenDyslexic). The game's accessibility options set it; Text reads it whenever it lays
// itself out or measures itself for a layout group, so a changed value reaches a text the next time
// it is laid out, and Set marks every text of the world for that at once.
//
// Process-wide, like the default fonts: the values are the player's, not a scene's. Main thread.
// At its defaults (1, 1, the default face) every text lays out exactly as it did without it.
//
// The reading face covers Latin scripts only: a text holding a character it has no glyph for
// (Cyrillic) keeps the default face, so no text ever shows empty boxes.
#include <memory>
#include <string_view>

namespace engine {

class Font;
class World;

class TextComfort {
public:
    static constexpr std::string_view kDyslexicFamily = "OpenDyslexic";

    struct Values {
        float scale = 1.0f;        // 1..2
        float lineSpacing = 1.0f;  // 1..1.5
        bool dyslexicFont = false;
        bool operator==(const Values&) const = default;
    };

    static const Values& Get();
    // Stores `values` (clamped to the ranges above) and, when they changed and `world` is given,
    // marks every text of its live scenes to lay out again.
    static void Set(const Values& values, World* world);

    // The face a text shows `text` in: `normal` unless the reading face is chosen, installed and
    // has every glyph `text` needs.
    static std::shared_ptr<Font> FaceFor(std::string_view text, std::shared_ptr<Font> normal,
                                         bool bold);
};

}  // namespace engine
