#include "engine/content/BundleReader.h"

#include "engine/content/Base64.h"
#include "engine/content/ContentError.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

BundleReadResult Failure(const ContentError& error) {
    return {std::nullopt, error.Line()};
}

std::string Step(std::string_view key) {
    return "/" + ContentError::PointerStep(key);
}

bool ReadEntry(const std::string& name, const ContentJson& json, BundleEntry& entry,
               ContentError& error) {
    const std::string path = "/root/assets" + Step(name);
    if (!json.is_object()) {
        return error.Set(path, "expected an asset {\"type\", \"text\" or \"base64\"}, got " +
                                   ContentError::Describe(json));
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "type" && key != "text" && key != "base64") {
            return error.Set(path + Step(key),
                             "unknown key \"" + key + "\" in a bundle asset (type, text, base64)");
        }
    }
    const auto type = json.find("type");
    if (type == json.end() || !type->is_string() || type->get_ref<const std::string&>().empty()) {
        return error.Set(path + "/type", type == json.end() ? "a bundle asset needs \"type\""
                                                            : "expected a type name, got " +
                                                                  ContentError::Describe(*type));
    }
    entry.type = type->get<std::string>();
    const auto text = json.find("text");
    const auto base64 = json.find("base64");
    if ((text == json.end()) == (base64 == json.end())) {
        return error.Set(path, "a bundle asset holds either \"text\" or \"base64\"");
    }
    const auto& data = text != json.end() ? *text : *base64;
    const std::string dataPath = path + (text != json.end() ? "/text" : "/base64");
    if (!data.is_string()) {
        return error.Set(dataPath, "expected a string, got " + ContentError::Describe(data));
    }
    const auto& value = data.get_ref<const std::string&>();
    if (text != json.end()) {
        entry.bytes.assign(value.begin(), value.end());
        return true;
    }
    std::optional<std::vector<uint8_t>> bytes = Base64::Decode(value);
    if (!bytes) {
        return error.Set(dataPath, "not valid base64");
    }
    entry.bytes = std::move(*bytes);
    return true;
}

}  // namespace

BundleReadResult BundleReader::Read(const std::string& file) {
    const std::optional<std::string> text = Files::ReadText(file);
    if (!text) {
        ContentError error(file);
        error.Set("", "cannot read the bundle file");
        return Failure(error);
    }
    return FromText(*text, file);
}

BundleReadResult BundleReader::FromText(std::string_view text, const std::string& file) {
    ContentError error(file);
    ContentJson document;
    try {
        document = ContentJson::parse(text);
    } catch (const ContentJson::exception& e) {
        const std::string what = e.what();
        const size_t tag = what.find("] ");
        error.Set("", "invalid JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2)));
        return Failure(error);
    }
    if (!document.is_object()) {
        error.Set("/root", "expected a bundle object, got " + ContentError::Describe(document));
        return Failure(error);
    }
    for (const auto& [key, value] : document.items()) {
        if (key != "format" && key != "version" && key != "templates" && key != "assets") {
            error.Set(
                Step("root") + Step(key),
                "unknown key \"" + key + "\" in a bundle (format, version, templates, assets)");
            return Failure(error);
        }
    }
    const auto format = document.find("format");
    if (format == document.end() || *format != kFormat) {
        error.Set("/root/format",
                  std::string("expected \"") + kFormat + "\", got " +
                      (format == document.end() ? "nothing" : ContentError::Describe(*format)));
        return Failure(error);
    }
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer()) {
        error.Set("/root/version",
                  "expected the format version (an integer), got " +
                      (version == document.end() ? "nothing" : ContentError::Describe(*version)));
        return Failure(error);
    }
    if (*version != kVersion) {
        error.Set("/root/version", "version " + version->dump() +
                                       " is not supported (this build reads version " +
                                       std::to_string(kVersion) + ")");
        return Failure(error);
    }
    BundleContents contents;
    if (const auto templates = document.find("templates"); templates != document.end()) {
        if (!templates->is_object()) {
            error.Set("/root/templates", "expected an object of named templates, got " +
                                             ContentError::Describe(*templates));
            return Failure(error);
        }
        contents.templates = std::move(*templates);
    }
    if (const auto assets = document.find("assets"); assets != document.end()) {
        if (!assets->is_object()) {
            error.Set("/root/assets",
                      "expected an object of named assets, got " + ContentError::Describe(*assets));
            return Failure(error);
        }
        for (const auto& [name, entry] : assets->items()) {
            BundleEntry read;
            if (!ReadEntry(name, entry, read, error)) {
                return Failure(error);
            }
            contents.assets.emplace(name, std::move(read));
        }
    }
    return {std::move(contents), {}};
}

}  // namespace engine
