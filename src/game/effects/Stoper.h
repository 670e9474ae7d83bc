#pragma once
// Stoper: a countdown prop on a text widget. Init, bound in content (a view's or an animated
// element's listener list), shows 00:19 at once and one second less every second down to 00:00;
// a second after that the countdown ends. Disabling the component stops it and puts it back at
// 00:20 until the next Init.
//
//   state     Init                         each step (NextStep)                 OnDisable
//   idle      start the first step         -                                    stop, "00:20"
//   counting  ignored: one countdown runs  value - 1, show "00:SS", wait 1 s,   stop, "00:20"
//                                          chain the next step while value > 0
//   finished  ignored: stays at "00:00"    -                                    stop, "00:20"
//
// Choices: a second Init while counting is ignored, so the display keeps one step a second
// (two chains would count twice as fast and leave one chain running after a disable). An Init
// once the count has reached 00:00 leaves it there: the display never goes back up or shows
// a negative value except through disabling.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::KinQuest::Effects {

class Stoper : public engine::Component {
public:
    static constexpr int kStartValue = 20;

    void Init();
    engine::Task<> NextStep();

    engine::Text* TextRef();
    int CurrentValue() const { return m_CurrentValue; }
    bool IsCounting() const { return m_counting; }

    // "00:" then the value with at least two digits.
    static std::string Format(int value);

    void OnDisable() override;

    static void RegisterType(engine::TypeBuilder<Stoper>& type);

private:
    void Show();

    engine::Ref<engine::Text> m_TextRef;
    engine::TaskHandle m_runningCount;
    int m_CurrentValue = kStartValue;
    bool m_counting = false;
};

}  // namespace Vendra::KinQuest::Effects
