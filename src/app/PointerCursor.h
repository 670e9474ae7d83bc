#pragma once
// PointerCursor: the window's pointer: a hand over a control the player can use (the event
// system's hovered control), the arrow elsewhere, as desktop programs show it. WindowInput calls
// Show once a frame after the input; only the change reaches SDL. The SDL cursors are made on
// first use and freed with this object.
#include <SDL2/SDL.h>

#include <memory>

namespace app {

class PointerCursor {
public:
    void Show(bool hand);

private:
    struct Deleter {
        void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
    };
    using Handle = std::unique_ptr<SDL_Cursor, Deleter>;

    Handle m_hand;
    Handle m_arrow;
    bool m_showingHand = false;
};

}  // namespace app
