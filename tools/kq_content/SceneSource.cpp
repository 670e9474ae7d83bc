#include "SceneSource.h"

#include <stdexcept>

#include "engine/content/ContentJson.h"
#include "engine/platform/Files.h"

namespace kq_content {
namespace {

using engine::ContentJson;

// Each reader throws a std::runtime_error naming the JSON path of the bad value; ParseExport turns
// it into the one error line (the tool reports and stops; nothing of the game throws).
const ContentJson& Member(const ContentJson& object, const char* key, const std::string& at) {
    if (!object.is_object() || !object.contains(key)) {
        throw std::runtime_error(at + "/" + key + ": missing");
    }
    return object.at(key);
}

std::string String(const ContentJson& object, const char* key, const std::string& at) {
    const ContentJson& value = Member(object, key, at);
    if (value.is_null()) {
        return {};
    }
    if (!value.is_string()) {
        throw std::runtime_error(at + "/" + key + ": expected a string");
    }
    return value.get<std::string>();
}

int Int(const ContentJson& object, const char* key, const std::string& at) {
    const ContentJson& value = Member(object, key, at);
    if (!value.is_number_integer()) {
        throw std::runtime_error(at + "/" + key + ": expected an integer");
    }
    return value.get<int>();
}

const ContentJson& List(const ContentJson& object, const char* key, const std::string& at) {
    const ContentJson& value = Member(object, key, at);
    if (!value.is_array()) {
        throw std::runtime_error(at + "/" + key + ": expected a list");
    }
    return value;
}

SourceText ReadText(const ContentJson& value, const std::string& at) {
    SourceText text;
    if (value.is_null()) {
        return text;
    }
    text.key = String(value, "key", at);
    const ContentJson& texts = Member(value, "texts", at);
    if (!texts.is_object()) {
        throw std::runtime_error(at + "/texts: expected an object");
    }
    for (const auto& [language, string] : texts.items()) {
        if (!string.is_string()) {
            throw std::runtime_error(at + "/texts/" + language + ": expected a string");
        }
        text.texts[language] = string.get<std::string>();
    }
    if (value.contains("text_lines") && value.at("text_lines").is_object()) {
        for (const auto& [language, line] : value.at("text_lines").items()) {
            if (line.is_number_integer()) {
                text.lines[language] = line.get<int>();
            }
        }
    }
    return text;
}

std::vector<SourcePicture> ReadPictures(const ContentJson& list, bool withCast,
                                        const std::string& at) {
    std::vector<SourcePicture> pictures;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string here = at + "/" + std::to_string(i);
        SourcePicture picture;
        picture.cast = withCast ? String(list[i], "cast", here) : std::string();
        picture.slot = String(list[i], "slot", here);
        picture.picture = String(list[i], "picture", here);
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

SourceElement ReadElement(const ContentJson& value, const std::string& at) {
    SourceElement element;
    element.kind = String(value, "kind", at);
    element.text = ReadText(Member(value, "text", at), at + "/text");
    element.cast = String(value, "cast", at);
    element.edge = String(value, "edge", at);
    element.slot = String(value, "slot", at);
    element.picture = String(value, "picture", at);
    element.answer = String(value, "answer", at);
    element.panel = String(value, "panel", at);
    return element;
}

SceneSource ReadScene(const ContentJson& value, const std::string& at) {
    SceneSource scene;
    scene.file = String(value, "path", at);
    scene.id = String(value, "id", at);
    scene.category = String(value, "category", at);
    scene.levelPath = String(value, "level_path", at);
    scene.order = Int(value, "order", at);
    scene.analytics = Int(value, "analytics", at);
    scene.correct = String(value, "correct", at);
    scene.name = ReadText(Member(value, "name", at), at + "/name");
    const ContentJson& tips = List(value, "tips", at);
    for (size_t i = 0; i < tips.size(); ++i) {
        scene.tips.push_back(ReadText(tips[i], at + "/tips/" + std::to_string(i)));
    }
    const ContentJson& phases = List(value, "phases", at);
    for (size_t p = 0; p < phases.size(); ++p) {
        const std::string phaseAt = at + "/phases/" + std::to_string(p);
        SourcePhase phase;
        phase.name = String(phases[p], "name", phaseAt);
        const ContentJson& views = List(phases[p], "views", phaseAt);
        for (size_t v = 0; v < views.size(); ++v) {
            const std::string viewAt = phaseAt + "/views/" + std::to_string(v);
            SourceView view;
            view.number = Int(views[v], "number", viewAt);
            view.background = String(views[v], "background", viewAt);
            view.characters =
                ReadPictures(List(views[v], "characters", viewAt), true, viewAt + "/characters");
            view.props = ReadPictures(List(views[v], "props", viewAt), false, viewAt + "/props");
            const ContentJson& elements = List(views[v], "elements", viewAt);
            for (size_t e = 0; e < elements.size(); ++e) {
                view.elements.push_back(
                    ReadElement(elements[e], viewAt + "/elements/" + std::to_string(e)));
            }
            view.transition = String(views[v], "transition", viewAt);
            if (views[v].contains("timer")) {
                view.timer = String(views[v], "timer", viewAt);
                view.clockMinutes = Int(views[v], "clock_minutes", viewAt);
            }
            phase.views.push_back(std::move(view));
        }
        scene.phases.push_back(std::move(phase));
    }
    if (value.contains("debrief")) {
        const ContentJson& debrief = Member(value, "debrief", at);
        if (!debrief.is_object()) {
            throw std::runtime_error(at + "/debrief: expected an object");
        }
        for (const auto& [part, text] : debrief.items()) {
            scene.debrief[part] = ReadText(text, at + "/debrief/" + part);
        }
    }
    return scene;
}

}  // namespace

std::optional<std::vector<SceneSource>> SceneSource::ReadExport(const std::string& file,
                                                                std::string& error) {
    const std::optional<std::string> text = engine::Files::ReadText(file);
    if (!text) {
        error = file + ": cannot be read";
        return std::nullopt;
    }
    return ParseExport(*text, file, error);
}

std::optional<std::vector<SceneSource>> SceneSource::ParseExport(const std::string& text,
                                                                 const std::string& file,
                                                                 std::string& error) {
    const ContentJson document = ContentJson::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = file + ": not JSON";
        return std::nullopt;
    }
    try {
        std::vector<SceneSource> scenes;
        const ContentJson& list = List(document, "scenes", "/root");
        for (size_t i = 0; i < list.size(); ++i) {
            scenes.push_back(ReadScene(list[i], "/root/scenes/" + std::to_string(i)));
        }
        return scenes;
    } catch (const std::exception& problem) {
        error = file + ": " + problem.what();
        return std::nullopt;
    }
}

std::map<std::string, std::string> SceneSource::ReadTextSources(const std::string& file) {
    std::map<std::string, std::string> sources;
    const std::optional<std::string> text = engine::Files::ReadText(file);
    const ContentJson document =
        text ? ContentJson::parse(*text, nullptr, false) : ContentJson(nullptr);
    if (!document.is_object() || !document.contains("sources") ||
        !document.at("sources").is_object()) {
        return sources;
    }
    for (const auto& [key, where] : document.at("sources").items()) {
        if (where.is_string()) {
            sources[key] = where.get<std::string>();
        }
    }
    return sources;
}

}  // namespace kq_content
