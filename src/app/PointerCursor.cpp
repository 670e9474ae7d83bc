/*
 * Switches SDL's cursor between hand and arrow when the wanted one changes.
 */
#include "app/PointerCursor.h"

namespace app {

void PointerCursor::Show(bool hand) {
    if (hand == m_showingHand) {
        return;
    }
    Handle& cursor = hand ? m_hand : m_arrow;
    if (!cursor) {
        cursor.reset(
            SDL_CreateSystemCursor(hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW));
    }
    if (cursor) {
        SDL_SetCursor(cursor.get());
    }
    // Recorded even when creation failed, so another attempt waits for the next change.
    m_showingHand = hand;
}

}  // namespace app
