#pragma once
// Template: a node tree described in content (a scene, a level, a pro-tip entry, a separator),
// checked once when its file is loaded and instantiated fresh from that description every time.
//
//   std::optional<Template> menu = SceneFile::Load(path, assets);   // parse + check, once
//   std::unique_ptr<Node> a = menu->Instantiate();                  // a detached tree
//   menu->Instantiate(world, parent);                               // built, then attached
//
// Instantiate builds every node, component and field, and resolves every reference, before it
// returns; the tree is detached, so no lifecycle call has run. Attaching it (World::LoadScene,
// World::AddRoot, Node::AddChild, World::Instantiate) then gives each component Awake and OnEnable
// with all its fields and references already set. References written in the template resolve
// inside the new instance: two instances are fully independent.
//
// A Template is a cheap value (a shared, immutable description). A default-constructed one is
// empty: content that leaves a template field unset, or sets it to null.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/ContentJson.h"

namespace engine {

class Node;
class World;
struct CompiledTemplate;

class Template {
public:
    Template() = default;
    explicit Template(std::shared_ptr<const CompiledTemplate> data) : m_data(std::move(data)) {}

    bool IsEmpty() const { return !m_data; }
    explicit operator bool() const { return !IsEmpty(); }

    // The template's name among its file's or bundle's "templates"; empty for a file's root and
    // for a template written inline in a field.
    const std::string& Name() const;
    // The file it was loaded from (as error lines name it).
    const std::string& File() const;
    // The node object as written (without a scene file's "templates").
    const ContentJson& Json() const;
    // The named templates this one refers to with {"template":NAME}, directly or inside its
    // inline templates.
    const std::vector<std::pair<std::string, Template>>& Dependencies() const;

    // A fresh, detached tree; null (with one error line) when the template is empty or a
    // reference cannot be set on this instance (an asset that has gone away since the load).
    std::unique_ptr<Node> Instantiate() const;
    // Instantiates and attaches the tree as the last child of `parent` through the world; returns
    // the new node, or null when nothing was built.
    Node* Instantiate(World& world, Node& parent) const;

    // Same description (copies of one Template).
    bool operator==(const Template& other) const { return m_data == other.m_data; }

private:
    std::shared_ptr<const CompiledTemplate> m_data;
};

}  // namespace engine
