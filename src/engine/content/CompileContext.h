#pragma once
// CompileContext: what a field codec sees while the template compiler checks one template: the
// JSON path it is at (for the error line), the template's node structure (to turn a reference
// into an ObjectAddress), the file's named templates and the asset resolver.
//
// Codecs report a problem with Fail(message) and return nullopt; the first problem of the file is
// the one reported. Codecs step into lists and objects with At(), which keeps the path right:
//   for (size_t i = 0; i < list.size(); ++i) { auto step = context.At(i); ... }
//
// Made by TemplateCompiler only; a codec never keeps one beyond its Compile call.
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/AssetResolver.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentJson.h"
#include "engine/content/ObjectAddress.h"
#include "engine/content/Template.h"

namespace engine {

class Asset;
class Component;
class TemplateLibrary;
class TypeInfo;
struct CompiledNode;

class CompileContext {
public:
    using Dependencies = std::vector<std::pair<std::string, Template>>;

    // What a reference may point at.
    enum class TargetRule {
        Node,       // {"ref":PATH} only
        Component,  // {"ref":PATH,"component":TYPE}, the component convertible to the wanted type
        Any,        // either (a listener's target)
    };
    struct Target {
        ObjectAddress address;
        const TypeInfo* type = nullptr;  // the component's registered type, or the Node type
    };

    CompileContext(ContentError& error, std::string basePath, const CompiledNode& root,
                   TemplateLibrary* library, const AssetResolver& assets,
                   Dependencies& dependencies);
    CompileContext(const CompileContext&) = delete;
    CompileContext& operator=(const CompileContext&) = delete;

    // --- where and what went wrong
    // ---------------------------------------------------------------- Records `message` at the
    // current path and returns false.
    bool Fail(std::string message);
    bool Failed() const { return m_error.HasError(); }
    std::string Path() const;
    ContentError& Error() { return m_error; }
    const std::string& File() const { return m_error.File(); }

    // Steps into a key or an index of the current value for as long as it lives.
    class Step {
    public:
        explicit Step(std::vector<std::string>& steps, std::string step) : m_steps(steps) {
            m_steps.push_back(std::move(step));
        }
        ~Step() { m_steps.pop_back(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        std::vector<std::string>& m_steps;
    };
    [[nodiscard]] Step At(std::string_view key) {
        return Step(m_steps, ContentError::PointerStep(key));
    }
    [[nodiscard]] Step At(size_t index) { return Step(m_steps, std::to_string(index)); }

    // --- references
    // ------------------------------------------------------------------------------- Checks
    // {"ref":PATH,"component":TYPE} against this template's nodes. PATH is '/'-separated node names
    // below the template's root ("" is the root); the first child of a name is taken. The component
    // is the node's first component of TYPE (or of a type derived from it). With the Component rule
    // and a registered `wanted` type, the component must be one; an unregistered wanted type is
    // checked by dynamic_cast when an instance is built.
    std::optional<Target> ResolveTarget(const ContentJson& value, TargetRule rule,
                                        std::type_index wanted);

    // --- templates
    // -------------------------------------------------------------------------------- Compiles a
    // node object written inline in a field as a template of its own (its references resolve inside
    // itself).
    std::optional<Template> CompileInlineTemplate(const ContentJson& node);
    // The template of that name in this file's (or bundle's) "templates", compiled once.
    std::optional<Template> NamedTemplate(const std::string& name);

    // --- assets
    // -----------------------------------------------------------------------------------
    Ref<Asset> ResolveAsset(const std::string& path, bool asText);
    const AssetResolver& Assets() const { return m_assets; }

private:
    ContentError& m_error;
    std::string m_basePath;
    std::vector<std::string> m_steps;
    const CompiledNode& m_root;
    TemplateLibrary* m_library;
    const AssetResolver& m_assets;
    Dependencies& m_dependencies;
};

}  // namespace engine
