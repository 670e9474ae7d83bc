#pragma once
// AnswerMix: shuffles the answers of the answers view once per level load, before its first
// frame: the answer buttons' on-screen order (their sibling order under their parent) and the
// order in which their entrance animations play (the first entries of the view's PrettyElements)
// follow the same new order, so the answers fly in in the order they stand.
//
// MixList is a uniform shuffle (Fisher-Yates: step i swaps entry i with one drawn from i .. n-1),
// so every one of the n! orders is equally likely, the authored order included. Drawing the swap
// partner only from 0 .. n-2 would make some orders impossible - with three answers the authored
// order and (1, 0, 2) could never appear, and the button found last could never stay last, which
// tells the player where an answer is not - and drawing it from 0 .. n-1 at every step would
// still favour some orders (27 equally likely draws cannot spread evenly over 6 orders).
//
// Content contract: the answer buttons are the first n children of one parent, in the order their
// PrettyAnswer elements stand first in the view's PrettyElements. With n answer buttons found,
// the view's first n elements are reordered; the rest keep their places. A view with fewer
// elements than buttons is a content fault: an error line, and the elements keep their order.
//
// Who calls it: the world (Start). The random numbers come from engine::Random::Shared(), so a
// seeded run replays the same orders.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Vendra::UI::Scenes {

class AnswerButton;
namespace PrettyElements {
class BasePrettyElement;
}

class AnswerMix : public engine::Component {
public:
    using ElementList = std::vector<engine::Ref<PrettyElements::BasePrettyElement>>;

    // Shuffles `value` in place (uniformly) and returns it.
    static std::vector<int>& MixList(std::vector<int>& value);
    // A new list holding `value` with its first order.size() entries taken in `order`:
    // result[i] = value[order[i]]; the entries beyond keep their places.
    static ElementList MixPrettyElements(const ElementList& value, const std::vector<int>& order);

    const std::vector<engine::Ref<AnswerButton>>& Answers() const { return m_answers; }
    const std::vector<int>& NewOrder() const { return m_newOrder; }

    void Start() override;

    static void RegisterType(engine::TypeBuilder<AnswerMix>& type);

private:
    std::vector<engine::Ref<AnswerButton>> m_answers;
    ElementList m_prettyElements;
    std::vector<int> m_newOrder;
};

}  // namespace Vendra::UI::Scenes
