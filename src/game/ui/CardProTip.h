#pragma once
// CardProTip: one pro-tip entry of the level card window's list. The card instantiates the entry
// template once per tip of the scene on show and calls Init with the tip's text.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::Data {
class LevelOwner;
}

namespace Vendra::UI {

class CardProTip : public engine::Component {
public:
    engine::Ref<engine::Text> ProTipValue;  // content

    // Shows `proTip` on one line: every line feed becomes a space. `level` is not used.
    void Init(Data::LevelOwner* level, const std::string& proTip);

    void Start() override;

    static void RegisterType(engine::TypeBuilder<CardProTip>& type);
};

}  // namespace Vendra::UI
