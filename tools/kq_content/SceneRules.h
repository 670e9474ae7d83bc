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
//   CoveredFaces          a box of text (every child of the view holding a text widget:
//                         narration, cloud, pop-up, timer, the question and the answers, the end
//                         panel) or a control standing over the view (the play screen's next
//                         control, given as `overlays`) over more than a twentieth of the face of
//                         a child standing in it, the face box read from the art's
//                         char/faces.json. Parents are left out: the parent is the player.
//
// Who calls it: ContentCheck, once per level and view; the tool's tests with small fixtures.
#include <string>
#include <vector>

#include "FaceBoxes.h"

namespace engine {
class Node;
}

namespace kq_content {

class SceneRules {
public:
    static constexpr float kLongestRightAnswer = 1.2f;  // times the longest wrong one
    static constexpr float kCoveredShare = kFaceGrazedShare;

    // `answers[i][l]` is answer i's text in language `languages[l]`; `correct` its index.
    static std::vector<std::string> RightAnswerStandsOut(
        const std::vector<std::vector<std::string>>& answers, int correct,
        const std::vector<std::string>& languages);
    static std::vector<std::string> CloudFaults(engine::Node& view);
    static std::vector<std::string> CoveredFaces(engine::Node& view, const FaceBoxes& faces,
                                                 const std::vector<engine::Node*>& overlays = {});
};

}  // namespace kq_content
