#pragma once
// RegistryBuilder: the main scene's share of the compiled scenes: the progress registry's node
// tree (one CategoryOwner per category in ECategoryMenu order, one LevelOwner per scene in
// "order" within its category, with its level path, analytics number and name key) and one
// ProTip node per pro tip, owned by its scene's LevelOwner.
//
// Who calls it: the compiler's main, which writes the fragment as generated/registry.json and,
// when a main-scene source exists, merges it into the main scene (MainSceneMerger).
//
// The fragment is {"registry": <node "Registry">, "proTips": [<node>, ...]}. References are paths
// from the main scene's root: the "Registry" node must be a direct child of the root, the tip
// nodes may go anywhere below the ProTipManager. A category without scenes still gets its node,
// so that positions in CategoriesData always equal the category values.
#include <vector>

#include "SceneSource.h"
#include "engine/content/ContentJson.h"

namespace kq_content {

class RegistryBuilder {
public:
    static constexpr const char* kRegistryNode = "Registry";

    // `scenes` in any order; the fragment lists them by category, then order.
    static engine::ContentJson Build(std::vector<SceneSource> scenes);
};

}  // namespace kq_content
