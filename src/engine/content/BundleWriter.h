#pragma once
// BundleWriter: writes a level bundle file, for the content tools that package levels:
//
//   BundleWriter writer;
//   writer.AddTemplate("Levels/Category/Scene1", *SceneFile::Load("content/levels/scene1.json"));
//   writer.AddText("art/cloud.svg", svgText);                 // type "svg", from the extension
//   writer.AddBinary("art/photo.png", pngBytes);              // stored as base64
//   writer.Write("assets/levels/category/scene1");
//
// A template's named templates ({"template": NAME}) are added with it, so that the bundle is
// complete. Two different templates or files under one name are an error line; the first stays.
// The document is {"format": "kinquest-bundle", "version": 1, "templates": {...}, "assets": {...}}
// (docs/content-format.md).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/ContentJson.h"
#include "engine/content/Template.h"

namespace engine {

class BundleWriter {
public:
    // False (with an error line) when another template already has that name.
    bool AddTemplate(const std::string& name, const Template& value);
    // A template given as its node object, for tools that make content JSON themselves.
    bool AddTemplateJson(const std::string& name, ContentJson node);
    // `type` picks the loader when the bundle is read ("svg", "png", "text"); empty: the file
    // name's extension without its dot, or "text" when it has none.
    bool AddText(const std::string& path, const std::string& text, std::string type = {});
    bool AddBinary(const std::string& path, const std::vector<uint8_t>& bytes,
                   std::string type = {});

    ContentJson ToJson() const;
    // Replaces `file` atomically; false with an error line when it cannot be written.
    bool Write(const std::string& file) const;

private:
    bool AddAsset(const std::string& path, ContentJson entry);

    ContentJson m_templates = ContentJson::object();
    ContentJson m_assets = ContentJson::object();
};

}  // namespace engine
