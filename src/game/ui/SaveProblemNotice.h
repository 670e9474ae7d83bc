#pragma once
// SaveProblemNotice: the small "progress can't be saved right now" notice at the top of the main
// scene's canvas. It watches the preferences store once a frame and shows its notice node while
// the store cannot save (a read-only data folder, another program holding the store, a full
// disk), and hides it again once a write lands. The store itself keeps what it could not write
// and saves it with its next write; this only tells the player.
//
// Set in content: m_Notice, the node to show (inactive when authored). The component sits on a
// node that stays active.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Vendra::UI {

class SaveProblemNotice : public engine::Component {
public:
    void Update() override;

    bool IsShown() const { return m_shown; }

    static void RegisterType(engine::TypeBuilder<SaveProblemNotice>& type);

private:
    engine::Ref<engine::Node> m_Notice;  // content
    bool m_shown = false;
};

}  // namespace Vendra::UI
