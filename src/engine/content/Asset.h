#pragma once
// Asset: the base of everything content refers to with {"asset":"path"}: sprites, fonts, audio
// clips, text files, templates. An asset is owned by whoever loaded it (the AssetDatabase, or the
// Bundle it came from); components hold Ref<T> to it, which reads null once it is released or its
// bundle is unloaded.
//
// Higher modules derive their asset types from this class (the renderer's Sprite) and register a
// loader for their file extensions with AssetDatabase::RegisterLoader.
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
public:
    // `path` is the name content uses for the asset: relative to the packaged assets folder, or
    // an asset name inside a bundle. It is also the asset's Object name.
    explicit Asset(std::string path) : Object(path), m_path(std::move(path)) {}

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace engine
