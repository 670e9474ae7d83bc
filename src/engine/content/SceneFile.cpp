#include "engine/content/SceneFile.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/TemplateCompiler.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/platform/Files.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is for people.
std::string WithoutExceptionTag(const std::string& what) {
    const size_t tag = what.find("] ");
    return tag == std::string::npos ? what : what.substr(tag + 2);
}

}  // namespace

std::optional<Template> SceneFile::Load(const std::string& path, AssetDatabase* assets) {
    const std::optional<std::string> text = Files::ReadText(path);
    if (!text) {
        ContentError error(path);
        error.Set("", "cannot read the file");
        error.Log();
        return std::nullopt;
    }
    return Parse(*text, path, AssetResolver(assets));
}

std::optional<Template> SceneFile::Parse(std::string_view text, const std::string& file,
                                         const AssetResolver& assets) {
    ContentError error(file);
    std::optional<Template> loaded = Compile(text, assets, error);
    if (!loaded) {
        error.Log();
    }
    return loaded;
}

std::optional<Template> SceneFile::Compile(std::string_view text, const AssetResolver& assets,
                                           ContentError& error) {
    ContentJson document;
    try {
        document = ContentJson::parse(text);
    } catch (const ContentJson::exception& e) {
        error.Set("", "invalid JSON: " + WithoutExceptionTag(e.what()));
        return std::nullopt;
    }
    if (!document.is_object()) {
        error.Set("/root", "expected a node object, got " + ContentError::Describe(document));
        return std::nullopt;
    }
    ContentJson templates = ContentJson::object();
    if (const auto found = document.find("templates"); found != document.end()) {
        if (!found->is_object()) {
            error.Set("/root/templates", "expected an object of named templates, got " +
                                             ContentError::Describe(*found));
            return std::nullopt;
        }
        templates = *found;
    }
    try {
        TemplateLibrary library(std::move(templates), "/root/templates", assets);
        std::optional<Template> root =
            TemplateCompiler::Compile(document, "/root", "", true, {error, &library, assets});
        // Named templates no field uses are checked too: the whole file is valid or none of it.
        if (!root || !library.CompileAll(error)) {
            return std::nullopt;
        }
        return root;
    } catch (const ContentJson::exception& e) {
        // A JSON access the checks above should have ruled out; reported, never thrown on.
        error.Set("", "unexpected JSON problem: " + WithoutExceptionTag(e.what()));
        return std::nullopt;
    }
}

void SceneFile::RegisterScene(World& world, int buildIndex, std::string name, std::string path,
                              AssetDatabase* assets) {
    world.RegisterScene(
        buildIndex, std::move(name),
        [path = std::move(path), assets = Ref<AssetDatabase>(assets)]() -> std::unique_ptr<Node> {
            const std::optional<Template> scene = Load(path, assets.Get());
            return scene ? scene->Instantiate() : nullptr;
        });
}

}  // namespace engine
