#pragma once
// SceneRules: the content check's rules about how a scene reads, each its own function over a
// compiled level's nodes or texts. Each returns the faults it finds as messages without the file
// (the caller puts the file in front):
//
//   RightAnswerStandsOut  the correct answer is longer than the longest wrong one by more than a
//                         fifth, in characters, in some language: a player could pick it by
//                         length alone;
//   CloudFaults           a speech cloud without a tail (not the left- or right-tailed cloud),
//                         without its speaker standing in the view, or with its tail pointing
//                         away from the speaker;
//   CoveredFaces          a box of text that tells the story (narration, cloud, pop-up, timer:
//                         every child of the view holding a text widget but the answers, their
//                         question and the end panel, which stand over a paused view) over more
//                         than a twentieth of the face of a child standing in it, the face box
//                         read from the art's char/faces.json. Parents are left out: the parent
//                         is the player.
//
// Who calls it: ContentCheck, once per level and view; the tool's tests with small fixtures.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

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

class SceneRules {
public:
    static constexpr float kLongestRightAnswer = 1.2f;  // times the longest wrong one
    // Part of a face that a box may cover before it counts as hidden (an edge grazed is fine).
    static constexpr float kCoveredShare = 0.05f;

    // `answers[i][l]` is answer i's text in language `languages[l]`; `correct` its index.
    static std::vector<std::string> RightAnswerStandsOut(
        const std::vector<std::vector<std::string>>& answers, int correct,
        const std::vector<std::string>& languages);
    static std::vector<std::string> CloudFaults(engine::Node& view);
    static std::vector<std::string> CoveredFaces(engine::Node& view, const FaceBoxes& faces);

    // Reads char/faces.json; nullopt with `error` set when the file is missing or malformed.
    static std::optional<FaceBoxes> ReadFaceBoxes(const std::string& file, std::string& error);
};

}  // namespace kq_content
