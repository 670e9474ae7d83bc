#include "engine/content/BundleWriter.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/Base64.h"
#include "engine/content/BundleReader.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

std::string TypeOf(const std::string& path, std::string type) {
    if (!type.empty()) {
        return type;
    }
    const std::string extension = AssetDatabase::ExtensionOf(path);
    return extension.empty() ? "text" : extension.substr(1);
}

}  // namespace

bool BundleWriter::AddTemplate(const std::string& name, const Template& value) {
    if (value.IsEmpty()) {
        Log::Error("BundleWriter: the template \"" + name + "\" is empty");
        return false;
    }
    if (!AddTemplateJson(name, value.Json())) {
        return false;
    }
    bool ok = true;
    for (const auto& [dependencyName, dependency] : value.Dependencies()) {
        if (m_templates.contains(dependencyName) &&
            m_templates[dependencyName] == dependency.Json()) {
            continue;
        }
        ok = AddTemplate(dependencyName, dependency) && ok;
    }
    return ok;
}

bool BundleWriter::AddTemplateJson(const std::string& name, ContentJson node) {
    if (m_templates.contains(name)) {
        Log::Error("BundleWriter: two templates are named \"" + name + "\"; the first stays");
        return false;
    }
    m_templates[name] = std::move(node);
    return true;
}

bool BundleWriter::AddText(const std::string& path, const std::string& text, std::string type) {
    return AddAsset(path, {{"type", TypeOf(path, std::move(type))}, {"text", text}});
}

bool BundleWriter::AddBinary(const std::string& path, const std::vector<uint8_t>& bytes,
                             std::string type) {
    return AddAsset(path,
                    {{"type", TypeOf(path, std::move(type))}, {"base64", Base64::Encode(bytes)}});
}

bool BundleWriter::AddAsset(const std::string& path, ContentJson entry) {
    if (m_assets.contains(path)) {
        Log::Error("BundleWriter: two files are named \"" + path + "\"; the first stays");
        return false;
    }
    m_assets[path] = std::move(entry);
    return true;
}

ContentJson BundleWriter::ToJson() const {
    return {{"format", BundleReader::kFormat},
            {"version", BundleReader::kVersion},
            {"templates", m_templates},
            {"assets", m_assets}};
}

bool BundleWriter::Write(const std::string& file) const {
    // Strings with bytes that are not UTF-8 cannot be written as JSON; say so instead of throwing.
    std::string text;
    try {
        text = ToJson().dump(1, '\t');
    } catch (const ContentJson::exception& e) {
        Log::Error("BundleWriter: " + file + ": " + e.what());
        return false;
    }
    return Files::WriteTextAtomic(file, text);
}

}  // namespace engine
