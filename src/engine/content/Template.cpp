#include "engine/content/Template.h"

#include "engine/content/CompiledTemplate.h"
#include "engine/content/InstanceBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

const std::string kNoText;
const ContentJson kNoJson;
const std::vector<std::pair<std::string, Template>> kNoDependencies;

}  // namespace

const std::string& Template::Name() const {
    return m_data ? m_data->name : kNoText;
}

const std::string& Template::File() const {
    return m_data ? m_data->file : kNoText;
}

const ContentJson& Template::Json() const {
    return m_data ? m_data->source : kNoJson;
}

const std::vector<std::pair<std::string, Template>>& Template::Dependencies() const {
    return m_data ? m_data->dependencies : kNoDependencies;
}

std::unique_ptr<Node> Template::Instantiate() const {
    if (!m_data) {
        Log::Error("content: an empty template was instantiated; nothing was built");
        return nullptr;
    }
    ContentError error(m_data->file);
    std::unique_ptr<Node> tree = InstanceBuilder::Build(*m_data, error);
    if (!tree) {
        error.Log();
    }
    return tree;
}

Node* Template::Instantiate(World& world, Node& parent) const {
    std::unique_ptr<Node> tree = Instantiate();
    if (!tree) {
        return nullptr;
    }
    return &world.Instantiate(std::move(tree), parent);
}

}  // namespace engine
