/*
 * Turns the face JSON into a map from asset path to face box, all or nothing: the first problem
 * found sets `error` and returns nullopt, so a caller does not get half a map.
 */
#include "FaceBoxes.h"

#include <algorithm>

#include "engine/content/ContentJson.h"
#include "engine/platform/Files.h"

namespace kq_content {

std::optional<FaceBoxes> ReadFaceBoxes(const std::string& file, std::string& error) {
    const std::optional<std::string> text = engine::Files::ReadText(file);
    if (!text) {
        error = file + ": cannot be read (the art generator writes it)";
        return std::nullopt;
    }
    // Parsing without exceptions gives a discarded value for broken JSON, which is_object()
    // rejects, so bad syntax ends in the same error as a missing "pictures".
    const engine::ContentJson document = engine::ContentJson::parse(*text, nullptr, false);
    if (!document.is_object() || !document.contains("pictures") ||
        !document.at("pictures").is_object()) {
        error = file + ": not a face-box document (\"pictures\" missing)";
        return std::nullopt;
    }
    FaceBoxes faces;
    for (const auto& [picture, box] : document.at("pictures").items()) {
        if (!box.is_array() || box.size() != 4 ||
            !std::all_of(box.begin(), box.end(), [](const auto& v) { return v.is_number(); })) {
            error = file + ": " + picture + ": expected [x, y, w, h]";
            return std::nullopt;
        }
        faces["art/" + picture + ".svg"] = {
            box[0].template get<float>(), box[1].template get<float>(),
            box[2].template get<float>(), box[3].template get<float>()};
    }
    return faces;
}

}  // namespace kq_content
