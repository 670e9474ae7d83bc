#include "engine/content/TemplateLibrary.h"

#include "engine/content/TemplateCompiler.h"

namespace engine {

TemplateLibrary::TemplateLibrary(ContentJson templates, std::string basePath, AssetResolver assets)
    : m_templates(std::move(templates)),
      m_basePath(std::move(basePath)),
      m_assets(std::move(assets)) {}

bool TemplateLibrary::Contains(std::string_view name) const {
    return m_templates.is_object() && m_templates.contains(name);
}

std::vector<std::string> TemplateLibrary::Names() const {
    std::vector<std::string> names;
    if (m_templates.is_object()) {
        for (const auto& [name, node] : m_templates.items()) {
            names.push_back(name);
        }
    }
    return names;
}

TemplateLibrary::Status TemplateLibrary::Get(const std::string& name, ContentError& error,
                                             Template& out) {
    if (const auto found = m_compiled.find(name); found != m_compiled.end()) {
        out = found->second;
        return Status::Ready;
    }
    if (!Contains(name)) {
        return Status::Missing;
    }
    if (m_compiling.count(name) != 0) {
        return Status::InCycle;
    }
    m_compiling.insert(name);
    const std::string path = m_basePath + "/" + ContentError::PointerStep(name);
    std::optional<Template> compiled =
        TemplateCompiler::Compile(m_templates[name], path, name, false, {error, this, m_assets});
    m_compiling.erase(name);
    if (!compiled) {
        return Status::Broken;
    }
    m_compiled.emplace(name, *compiled);
    out = *compiled;
    return Status::Ready;
}

bool TemplateLibrary::CompileAll(ContentError& error) {
    for (const std::string& name : Names()) {
        Template ignored;
        if (Get(name, error, ignored) != Status::Ready) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
