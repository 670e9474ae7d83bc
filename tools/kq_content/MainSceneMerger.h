#pragma once
// MainSceneMerger: puts the compiled registry into a hand-written main scene, whose scene format
// has no include of its own. The source holds placeholders where the generated nodes go:
//
//   {"include": "registry"}   a node of the root's children: replaced by the "Registry" node
//   {"include": "proTips"}    an entry of the ProTipManager node's children: replaced by every
//                             ProTip node, in order
//
// Who calls it: the compiler's main, when content/main/main.json exists; the result is the staged
// scenes/main.json. A placeholder that is missing, repeated, or not where the references need it
// (the registry below anything but the root) is an error and nothing is written.
#include <string>

#include "engine/content/ContentJson.h"

namespace kq_content {

class MainSceneMerger {
public:
    // The merged scene; false with `error` set (naming the JSON path) when the source is wrong.
    static bool Merge(engine::ContentJson& mainScene, const engine::ContentJson& fragment,
                      std::string& error);
};

}  // namespace kq_content
