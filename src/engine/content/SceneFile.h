#pragma once
// SceneFile: reads a scene or template file (JSON; the format is docs/content-format.md) into a
// checked Template, and registers scene files with the World as its scene builders.
//
//   std::optional<Template> menu = SceneFile::Load("assets/scenes/main.json", assets);
//   SceneFile::RegisterScene(world, 1, "Main", files.AssetPath("scenes/main.json"), assets);
//   world.LoadScene(1);   // reads the file, builds the tree, then attaches it: Awake sees every
//   field
//
// Loading is all or nothing: the whole file is parsed and checked (node keys, component types,
// fields and their values, references, methods, enum names, named templates, assets) before the
// Template is handed out. A broken file gives nullopt and ONE error line naming the file and the
// JSON path of the problem; nothing is built.
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/AssetResolver.h"
#include "engine/content/ContentError.h"
#include "engine/content/Template.h"

namespace engine {

class AssetDatabase;
class World;

class SceneFile {
public:
    // `path` is a file path (error lines name it as given). Asset references resolve through
    // `assets` (null: a file with asset references fails).
    static std::optional<Template> Load(const std::string& path, AssetDatabase* assets = nullptr);
    // The same from text already read; `file` names it in error lines.
    static std::optional<Template> Parse(std::string_view text, const std::string& file,
                                         const AssetResolver& assets);
    // The quiet core of Parse: the problem goes to `error` (whose File() names the file).
    static std::optional<Template> Compile(std::string_view text, const AssetResolver& assets,
                                           ContentError& error);

    // Registers a World scene builder that loads `path` and instantiates it each time the scene is
    // loaded. A broken file makes World::LoadScene fail (and the current scene stay).
    // The database is held by a Ref: once it is gone, asset references no longer resolve.
    static void RegisterScene(World& world, int buildIndex, std::string name, std::string path,
                              AssetDatabase* assets = nullptr);
};

}  // namespace engine
