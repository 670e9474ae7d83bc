#pragma once
// FaceBoxes: where the face is in each character picture, read from the art's char/faces.json
// (the art generator writes it from the figures' head positions). The compiler keeps the answers
// and the end panel off a child's face with it; the content check measures what still covers one.
//
// Who calls it: ContentBuild (for LevelTemplateBuilder) and ContentCheck, once per run.
#include <map>
#include <optional>
#include <string>

namespace kq_content {

// Where the face is in a character picture, as fractions of the picture from its top-left corner.
struct FaceBox {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

// "art/char/boy_sitting_sad.svg" -> its face box.
using FaceBoxes = std::map<std::string, FaceBox>;

// Part of a face a box may cover before the face counts as hidden (an edge grazed is fine).
inline constexpr float kFaceGrazedShare = 0.05f;

// Reads char/faces.json; nullopt with `error` set when the file is missing or malformed.
std::optional<FaceBoxes> ReadFaceBoxes(const std::string& file, std::string& error);

}  // namespace kq_content
