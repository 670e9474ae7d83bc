#pragma once
// PrettyAnswer: the entrance of an answer button: it flies in from a random point far below the
// view (x drawn anew in [-100, 100] at every reset, y -1200) to its parent's origin in m_Duration
// seconds. AnswerMix puts these elements first in the answers view, in the buttons' shuffled
// order, so the answers fly in in their order on screen.
#include "engine/math/Vector2.h"
#include "game/scenes/pretty_elements/BasePrettyElement.h"

namespace Vendra::UI::Scenes::PrettyElements {

class PrettyAnswer : public BasePrettyElement {
public:
    static constexpr float kFromY = -1200.0f;
    static constexpr float kFromXRange = 100.0f;

    float Duration() const { return m_Duration; }
    void SetDuration(float seconds) { m_Duration = seconds; }
    // The start point the latest reset drew.
    engine::Vector2 FromPosition() const { return m_FromPosition; }

    void Init() override;
    void Show(std::function<void()> callback) override;
    void InstantComplete() override;
    void ResetElement() override;

    static void RegisterType(engine::TypeBuilder<PrettyAnswer>& type);

private:
    float m_Duration = 1.0f;  // content may set it
    engine::Vector2 m_FromPosition;
};

}  // namespace Vendra::UI::Scenes::PrettyElements
