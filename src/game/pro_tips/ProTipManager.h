#pragma once
// ProTipManager: the registry of every pro tip of the main scene. It sits on Game's node or below
// it, the tip nodes below it; Game::ProTipsManager() hands it out. Before its first frame it lists
// every ProTip on its node and below that is active at that moment, in hierarchy order (a node
// before its children, children in sibling order); inactive ones are skipped.
//
// CreateProTip and GetProTipsByCategory are authoring helpers; nothing in play calls them.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/data/ECategoryMenu.h"

namespace Vendra::Translations {

class ProTip;

class ProTipManager : public engine::Component {
public:
    std::vector<engine::Ref<ProTip>> ProTips;

    // A new tip node "ProTip<count of ProTips>" below the registry, with a ProTip (its key the bare
    // "ProTip_" prefix) and a TranslatedProTip. The list itself is not changed.
    ProTip& CreateProTip();
    // The listed tips of `category`, in registry order; empty when there are none.
    std::vector<engine::Ref<ProTip>> GetProTipsByCategory(Data::ECategoryMenu category) const;

    void Start() override;
};

}  // namespace Vendra::Translations
