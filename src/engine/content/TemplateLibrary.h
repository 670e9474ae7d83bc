#pragma once
// TemplateLibrary: the named templates of one scene file or bundle ({"templates": {"Name": node}}),
// each compiled once, on first use, and shared by every field that names it. Owned by the
// SceneFile load that reads the file, or by the Bundle for as long as it is loaded.
//
// A template that names itself, directly or through others, is an error: instances would refer to
// one another for ever, and a named template holds the templates it names.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetResolver.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentJson.h"
#include "engine/content/Template.h"

namespace engine {

class TemplateLibrary {
public:
    enum class Status { Ready, Missing, InCycle, Broken };

    // `templates` is the "templates" object; `basePath` its JSON path ("/root/templates").
    TemplateLibrary(ContentJson templates, std::string basePath, AssetResolver assets);

    bool Contains(std::string_view name) const;
    std::vector<std::string> Names() const;

    // Sets `out` to the compiled template. Broken: its problem is recorded in `error`.
    Status Get(const std::string& name, ContentError& error, Template& out);
    // Compiles every template not compiled yet, in file order; false at the first broken one.
    bool CompileAll(ContentError& error);

private:
    ContentJson m_templates;
    std::string m_basePath;
    AssetResolver m_assets;
    std::map<std::string, Template, std::less<>> m_compiled;
    std::set<std::string, std::less<>> m_compiling;
};

}  // namespace engine
