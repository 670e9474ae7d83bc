#pragma once
// ObjectAddress: where a reference written in a template points inside one instance of it: the
// child index at each level below the template's root, then a component index on that node
// (or none, for the node itself). The compiler turns {"ref":"Menu/Play","component":"Button"}
// into an address once; every instance resolves it by index, so two nodes with the same name
// can never make two instances disagree.
#include <cstdint>
#include <vector>

namespace engine {

struct ObjectAddress {
    std::vector<uint32_t> childIndices;
    int component = -1;  // index in the node's component list; -1 = the node itself
};

}  // namespace engine
