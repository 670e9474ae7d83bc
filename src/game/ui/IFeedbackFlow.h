#pragma once
// IFeedbackFlow: what the game asks of the feedback panel after a successful level: count the
// scene, maybe ask the player's opinion, and call `onCompleted` once when it is done (the level
// controller then brings the menus back).
//
// UIManager::Feedback() finds the first active component implementing it on the menu canvas or
// below it; the feedback panel implements it. Kept as an interface so that the menu manager and
// the level controller do not depend on the feedback panel's own header.
#include <functional>

namespace Vendra::UI {

class IFeedbackFlow {
public:
    virtual ~IFeedbackFlow() = default;
    // Starts the flow; `onCompleted` runs exactly once, when the flow has ended.
    virtual void Init(std::function<void()> onCompleted) = 0;
};

}  // namespace Vendra::UI
