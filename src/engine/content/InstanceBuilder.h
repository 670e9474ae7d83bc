#pragma once
// InstanceBuilder: builds one detached instance of a CompiledTemplate. Every node and component
// is created first, then every field is set (so a reference may point anywhere in the instance),
// and only then is the tree handed back. Nothing is attached to a world here: the caller attaches
// the tree and the world runs Awake/OnEnable. Used by Template::Instantiate.
#include <memory>

#include "engine/content/CompiledTemplate.h"
#include "engine/content/ContentError.h"

namespace engine {

class Node;

class InstanceBuilder {
public:
    // Null (with the problem recorded in `error`) when a field cannot be set on this instance;
    // the half-built tree is then destroyed without any lifecycle call.
    static std::unique_ptr<Node> Build(const CompiledTemplate& data, ContentError& error);
};

}  // namespace engine
