#pragma once
// HighContrastBox: the opaque box that high contrast puts behind one text. It sits on a sibling
// node just before its text (so it draws under it), follows the text's rectangle every frame with
// a margin, and shows only while the text does; layout groups do not count it. The text is drawn
// in the dark ink on it (its own alpha kept, so fades still work) and gets its colour back when
// the box goes: ink on white is about 12.6:1.
//
// Who makes it: HighContrastBox::ApplyTo, which the accessibility options call on every change and
// Game calls now and then while high contrast is on (a level loaded later gets its boxes too);
// turned off, every box goes.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
class World;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI {

class HighContrastBox : public engine::Component {
public:
    static constexpr const char* kNodeName = "HighContrastBox";
    static constexpr float kMargin = 12.0f;  // canvas units around the text on each side

    // Gives every text of `world` (shown or not) its box when `on`; removes every box when not.
    static void ApplyTo(engine::World& world, bool on);

    engine::Text* Target() const { return m_target.Get(); }
    void Follow();

    void Update() override { Follow(); }

    static void RegisterType(engine::TypeBuilder<HighContrastBox>& type);

private:
    engine::Ref<engine::Text> m_target;
    engine::Ref<engine::Image> m_image;
    engine::Color m_ownColor;  // the text's colour before the box
};

}  // namespace Vendra::UI
