#pragma once
// HandlerLookup: how pointer events find their receivers. A handler is a component implementing
// one of the handler interfaces (IPointerClickHandler...) that is enabled on an active node. An
// event goes to the nearest node at or above the node hit that has such a handler, and there to
// every handling component of that node, in component order.
//
// Execute gathers the receivers as Refs before calling any, so a handler that destroys another
// receiver (or itself) cannot make the loop touch freed memory.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class HandlerLookup {
public:
    template <class Handler>
    static bool Handles(const Node& node) {
        for (const auto& component : node.Components()) {
            if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled()) {
                return true;
            }
        }
        return false;
    }

    // The nearest node at or above `start` that handles the event; null when none does.
    template <class Handler>
    static Node* Find(Node* start) {
        for (Node* node = start; node; node = node->Parent()) {
            if (Handles<Handler>(*node)) {
                return node;
            }
        }
        return nullptr;
    }

    // Calls `call(handler)` on every handling component of `node`; false when there was none.
    template <class Handler, class Call>
    static bool Execute(Node* node, Call&& call) {
        if (!node) {
            return false;
        }
        std::vector<Ref<Component>> receivers;
        for (const auto& component : node->Components()) {
            if (dynamic_cast<Handler*>(component.get()) && component->IsActiveAndEnabled()) {
                receivers.emplace_back(component.get());
            }
        }
        for (const Ref<Component>& receiver : receivers) {
            Component* component = receiver.Get();
            if (component && component->IsActiveAndEnabled()) {
                call(*dynamic_cast<Handler*>(component));
            }
        }
        return !receivers.empty();
    }
};

}  // namespace engine
