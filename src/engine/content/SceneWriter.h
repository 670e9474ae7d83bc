#pragma once
// SceneWriter: writes a live node tree back as content (the format SceneFile reads), for the
// content tools: a tree built or edited in code becomes a template file or a bundle template.
//
// Only what differs from the defaults is written: node keys left at a new Node's values, enabled
// components and fields equal to those of a newly created component of the same type are left
// out. References are written as paths below the root; named templates used by fields go to the
// root's "templates". Problems (a reference outside the tree, an unregistered component type,
// which is skipped) are logged as warnings.
#include <string>

#include "engine/content/ContentJson.h"

namespace engine {

class Node;

class SceneWriter {
public:
    static ContentJson Write(const Node& root);
    // Writes the tree to `file` atomically; false with an error line when it cannot be written.
    static bool Save(const std::string& file, const Node& root);
};

}  // namespace engine
