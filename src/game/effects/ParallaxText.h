#pragma once
// ParallaxText: a label that shows the whole-number value of the slider beside it (a prop of the
// illustrated views). Before its first frame it takes the first active slider on its parent node
// or below it and listens to its value changes; SetTextValue shows the value truncated towards
// zero (3.9 shows 3, -3.9 shows -3). It shows nothing until the slider first changes. A label
// with no slider near it logs a warning and stays as content wrote it; a value that is not a
// finite number, or lies beyond what an int holds, is not shown.
#include "engine/core/Ref.h"
#include "engine/events/Connection.h"
#include "engine/scene/Component.h"

namespace engine {
class Slider;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::KinQuest::Effects {

class ParallaxText : public engine::Component {
public:
    void SetTextValue(float value);

    engine::Slider* Slider() const { return slider.Get(); }

    void Start() override;

    static void RegisterType(engine::TypeBuilder<ParallaxText>& type);

private:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> m_text;
    engine::Connection m_valueChanged;
};

}  // namespace Vendra::KinQuest::Effects
