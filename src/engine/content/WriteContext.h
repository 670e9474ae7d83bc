#pragma once
// WriteContext: what a field codec sees while SceneWriter writes a live tree back as content: the
// root of the tree being written (references are written as paths below it) and the named
// templates met on the way (written into the file's "templates"). Made by SceneWriter only.
#include <string>
#include <vector>

#include "engine/content/ContentJson.h"
#include "engine/content/Template.h"

namespace engine {

class Node;
class Object;

class WriteContext {
public:
    explicit WriteContext(const Node& root) : m_root(root) {}
    WriteContext(const WriteContext&) = delete;
    WriteContext& operator=(const WriteContext&) = delete;

    // {"ref":PATH} for a node, {"ref":PATH,"component":TYPE} for a component, null for none.
    // An object outside the written tree, or a component of an unregistered type, is written as
    // null with a warning.
    ContentJson ReferenceTo(const Object* object);
    // {"template":NAME} for a named template (it and the named templates it uses are collected
    // for "templates"), the template's own node object for an inline one, null for an empty one.
    ContentJson TemplateValue(const Template& value);

    const ContentJson& NamedTemplates() const { return m_templates; }
    void Warn(std::string message) { m_warnings.push_back(std::move(message)); }
    const std::vector<std::string>& Warnings() const { return m_warnings; }

private:
    void CollectNamed(const std::string& name, const Template& value);

    const Node& m_root;
    ContentJson m_templates = ContentJson::object();
    std::vector<std::string> m_warnings;
};

}  // namespace engine
