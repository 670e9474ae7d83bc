#include "game/scenes/AnswerMix.h"

#include <numeric>
#include <string>
#include <utility>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "game/scenes/AnswerButton.h"
#include "game/scenes/ViewElement.h"
#include "game/scenes/pretty_elements/BasePrettyElement.h"

namespace Vendra::UI::Scenes {

std::vector<int>& AnswerMix::MixList(std::vector<int>& value) {
    const int n = static_cast<int>(value.size());
    for (int i = 0; i < n; ++i) {
        // j from i to the end (Fisher-Yates): position i takes each entry not yet placed with the
        // same chance, so every one of the n! orders comes out equally often. Drawing j from the
        // whole list at every step would not do: its n^n outcomes cannot spread evenly over n!
        // orders (with three answers some orders would come 5/27 of the time, others 4/27).
        const int j = engine::Random::Shared().Range(i, n);
        if (j != i) {
            std::swap(value[static_cast<size_t>(i)], value[static_cast<size_t>(j)]);
        }
    }
    return value;
}

AnswerMix::ElementList AnswerMix::MixPrettyElements(const ElementList& value,
                                                    const std::vector<int>& order) {
    ElementList result = value;
    for (size_t index = 0; index < order.size(); ++index) {
        const int from = order[index];
        if (index >= value.size() || from < 0 || static_cast<size_t>(from) >= value.size()) {
            engine::Log::Error("AnswerMix: " + std::to_string(order.size()) +
                               " answers for a view of " + std::to_string(value.size()) +
                               " elements; its elements keep their order");
            return value;
        }
        result[index] = value[static_cast<size_t>(from)];
    }
    return result;
}

void AnswerMix::Start() {
    ViewElement* view = GetComponent<ViewElement>();
    m_prettyElements = view ? view->PrettyElements : ElementList{};

    m_answers.clear();
    for (AnswerButton* answer : GetComponentsInChildren<AnswerButton>(true)) {
        m_answers.emplace_back(answer);
    }
    const int n = static_cast<int>(m_answers.size());

    m_newOrder.clear();
    for (int i = 0; i < n; ++i) {
        m_newOrder.push_back(i);
    }
    MixList(m_newOrder);

    for (int index = 0; index < n; ++index) {
        if (AnswerButton* answer =
                m_answers[static_cast<size_t>(m_newOrder[static_cast<size_t>(index)])].Get()) {
            answer->GetNode().SetSiblingIndex(n - 1);
        }
    }

    m_prettyElements = MixPrettyElements(m_prettyElements, m_newOrder);
    if (view) {
        view->PrettyElements = m_prettyElements;
    }
}

void AnswerMix::RegisterType(engine::TypeBuilder<AnswerMix>& /*type*/) {}

KQ_REGISTER_COMPONENT(AnswerMix);

}  // namespace Vendra::UI::Scenes
