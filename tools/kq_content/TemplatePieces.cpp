#include "TemplatePieces.h"

#include <filesystem>

#include "engine/platform/Files.h"

namespace kq_content {
namespace {

using engine::ContentJson;

std::optional<ContentJson> ReadJson(const std::string& file, std::string& error) {
    const std::optional<std::string> text = engine::Files::ReadText(file);
    if (!text) {
        error = file + ": cannot be read";
        return std::nullopt;
    }
    ContentJson json = ContentJson::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = file + ": not a JSON node object";
        return std::nullopt;
    }
    return json;
}

void RelocateIn(ContentJson& value, const std::string& path) {
    if (value.is_object()) {
        const auto ref = value.find("ref");
        if (ref != value.end() && ref->is_string()) {
            const std::string inner = ref->get<std::string>();
            *ref = inner.empty() ? path : path + "/" + inner;
        }
    }
    if (value.is_structured()) {
        for (ContentJson& member : value) {
            RelocateIn(member, path);
        }
    }
}

}  // namespace

std::optional<TemplatePieces> TemplatePieces::Load(const std::string& folder, std::string& error) {
    TemplatePieces pieces;
    const auto playScreen = ReadJson(folder + "/play_screen.json", error);
    const auto favourite = ReadJson(folder + "/end_panel_favourite.json", error);
    const auto retry = ReadJson(folder + "/end_panel_retry.json", error);
    if (!playScreen || !favourite || !retry) {
        return std::nullopt;
    }
    pieces.playScreen = *playScreen;
    pieces.panelFavourite = *favourite;
    pieces.panelRetry = *retry;
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/anim", failure)) {
        if (entry.path().extension() != ".anim") {
            continue;
        }
        const std::optional<std::string> text = engine::Files::ReadText(entry.path().string());
        if (!text) {
            error = entry.path().string() + ": cannot be read";
            return std::nullopt;
        }
        pieces.clips["anim/" + entry.path().filename().string()] = *text;
    }
    if (pieces.clips.empty()) {
        error = folder + "/anim: no animation clip (*.anim) for the next control";
        return std::nullopt;
    }
    return pieces;
}

ContentJson TemplatePieces::Relocate(ContentJson piece, const std::string& path) {
    RelocateIn(piece, path);
    return piece;
}

}  // namespace kq_content
