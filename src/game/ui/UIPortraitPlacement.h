#pragma once
// UIPortraitPlacement: lets a menu element take another shape on a portrait screen, where the
// canvas is as wide as on a landscape one but two or three times as tall, so that the menus use
// the screen instead of a band across its middle. Every frame, with aspect = screen width /
// height:
//   - the node's uniform scale := m_ScaleCurve(aspect), when content gives a curve (a control
//     grows on a tall screen, where the canvas shows it small);
//   - on a portrait screen (aspect below 1) its anchored position and size become
//     m_PortraitPosition and m_PortraitSize when content asks for them (m_MovesInPortrait,
//     m_ResizesInPortrait); on a landscape one they are what content made them.
// Position and size are written only when the screen turns, so a layout group or a tween that
// moves the node meanwhile is not fought every frame. Placed by content; nothing calls it.
#include "engine/math/Curve.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Vendra::UI {

class UIPortraitPlacement : public engine::Component {
public:
    static bool IsPortrait(float aspect) { return aspect > 0.0f && aspect < 1.0f; }

    void Update() override;

    static void RegisterType(engine::TypeBuilder<UIPortraitPlacement>& type);

private:
    void Place(bool portrait);

    engine::Curve m_ScaleCurve;          // content; empty: the scale is left alone
    bool m_MovesInPortrait = false;      // content
    engine::Vector2 m_PortraitPosition;  // content
    bool m_ResizesInPortrait = false;    // content
    engine::Vector2 m_PortraitSize;      // content
    bool m_placed = false;
    bool m_portrait = false;
    engine::Vector2 m_authoredPosition;
    engine::Vector2 m_authoredSize;
};

}  // namespace Vendra::UI
