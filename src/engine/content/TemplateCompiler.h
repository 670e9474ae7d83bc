#pragma once
// TemplateCompiler: turns one template's node object into its CompiledTemplate, checking all of it:
// the node keys, the component types, then (once every node is known, so that a reference may
// point at a later sibling) each field's value with the field's codec. Used by SceneFile, by
// TemplateLibrary for named templates and by CompileContext for templates written inline.
//
// Stops at the first problem, recorded in the source's ContentError; nothing is created.
#include <optional>
#include <string>

#include "engine/content/AssetResolver.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentJson.h"
#include "engine/content/Template.h"

namespace engine {

class TemplateLibrary;

class TemplateCompiler {
public:
    struct Source {
        ContentError& error;
        TemplateLibrary* library;  // the file's named templates; null when it has none
        const AssetResolver& assets;
    };

    // `node` sits at `basePath` in its file ("/root", "/root/templates/Name", or a field's path
    // for an inline template). `name` is its name among "templates" (empty otherwise). Only a
    // scene file's root may carry "templates" (`isFileRoot`); it is left out of Template::Json().
    static std::optional<Template> Compile(const ContentJson& node, const std::string& basePath,
                                           const std::string& name, bool isFileRoot, Source source);
};

}  // namespace engine
