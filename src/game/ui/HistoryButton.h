#pragma once
// HistoryButton: the play screen's history control. The play screen is a template inside each
// level's bundle and cannot point at the main scene's history page, so its button calls Open
// here, which finds the page and opens it.
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Vendra::UI {

class HistoryButton : public engine::Component {
public:
    void Open();

    static void RegisterType(engine::TypeBuilder<HistoryButton>& type);
};

}  // namespace Vendra::UI
