#include "SceneRules.h"

#include <algorithm>
#include <cstdio>

#include "engine/content/Asset.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAsset.h"
#include "engine/ui/Text.h"
#include "game/scenes/pretty_elements/PrettyCloud.h"

namespace kq_content {
namespace {

// Code points, not bytes: "ż" is one letter to a reader.
size_t Characters(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string SpriteOf(const engine::Node& node) {
    const auto* image = node.GetComponent<engine::Image>();
    return image && image->SpriteAssetRef() ? image->SpriteAssetRef()->Path() : std::string();
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

struct Box {
    float left, bottom, right, top;

    float Area() const { return std::max(0.0f, right - left) * std::max(0.0f, top - bottom); }
    Box Overlap(const Box& other) const {
        return {std::max(left, other.left), std::max(bottom, other.bottom),
                std::min(right, other.right), std::min(top, other.top)};
    }
};

Box WorldBox(const engine::Node& node) {
    engine::Vector3 corners[4];
    node.GetWorldCorners(corners);
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const engine::Vector3& c : corners) {
        box = {std::min(box.left, c.x), std::min(box.bottom, c.y), std::max(box.right, c.x),
               std::max(box.top, c.y)};
    }
    return box;
}

float CentreX(const engine::Node& node) {
    const Box box = WorldBox(node);
    return (box.left + box.right) / 2;
}

// The face of a character node in world space: the picture fills the node (characters keep the
// picture's aspect), and a mirrored node flips it, which the corners carry.
Box FaceIn(const engine::Node& node, const FaceBox& face) {
    engine::Vector3 corners[4];
    node.GetWorldCorners(corners);  // bottom-left, top-left, top-right, bottom-right
    const engine::Vector3 origin = corners[1];
    const engine::Vector3 across = corners[2] - corners[1];
    const engine::Vector3 down = corners[0] - corners[1];
    const auto at = [&](float u, float v) { return origin + across * u + down * v; };
    const engine::Vector3 a = at(face.x, face.y);
    const engine::Vector3 b = at(face.x + face.w, face.y + face.h);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Every box of text over the picture: narrations, clouds, pop-ups, timers, the question and the
// answers, the end panel. The player reads the child's face while choosing as much as while the
// story plays.
bool IsTextBox(engine::Node& node) {
    return node.GetComponentInChildren<engine::Text>(false) != nullptr;
}

}  // namespace

std::vector<std::string> SceneRules::RightAnswerStandsOut(
    const std::vector<std::vector<std::string>>& answers, int correct,
    const std::vector<std::string>& languages) {
    std::vector<std::string> faults;
    if (correct < 0 || correct >= static_cast<int>(answers.size())) {
        return faults;
    }
    for (size_t l = 0; l < languages.size(); ++l) {
        size_t longestWrong = 0;
        for (size_t i = 0; i < answers.size(); ++i) {
            if (static_cast<int>(i) != correct && l < answers[i].size()) {
                longestWrong = std::max(longestWrong, Characters(answers[i][l]));
            }
        }
        const auto& right = answers[static_cast<size_t>(correct)];
        const size_t length = l < right.size() ? Characters(right[l]) : 0;
        if (longestWrong > 0 && static_cast<float>(length) > kLongestRightAnswer * longestWrong) {
            faults.push_back(
                "the " + languages[l] + " correct answer is " + std::to_string(length) +
                " characters, more than a fifth longer than " + "the longest wrong one (" +
                std::to_string(longestWrong) + "): make the three of similar length");
        }
    }
    return faults;
}

std::vector<std::string> SceneRules::CloudFaults(engine::Node& view) {
    using Vendra::UI::Scenes::PrettyElements::PrettyCloud;
    std::vector<std::string> faults;
    for (const auto& child : view.Children()) {
        engine::Node& cloud = *child;
        if (!cloud.GetComponent<PrettyCloud>()) {
            continue;
        }
        const std::string where = cloud.Path();
        const std::string sprite = SpriteOf(cloud);
        const bool tailLeft = Contains(sprite, "cloud_left");
        const bool tailRight = Contains(sprite, "cloud_right");
        if (!tailLeft && !tailRight) {
            faults.push_back("the speech cloud " + where + " has no tail (" +
                             (sprite.empty() ? std::string("no picture") : sprite) +
                             "): every cloud points at its speaker");
            continue;
        }
        const std::string& name = cloud.GetName();
        // "Say_Leo", or "Say_Leo2" for Leo's second cloud of the view.
        std::string cast = name.rfind("Say_", 0) == 0 ? name.substr(4) : std::string();
        if (!cast.empty() && !view.Find(cast)) {
            while (!cast.empty() && cast.back() >= '0' && cast.back() <= '9') {
                cast.pop_back();
            }
        }
        engine::Node* speaker = cast.empty() ? nullptr : view.Find(cast);
        if (!speaker) {
            speaker = cast.empty() ? nullptr : view.Find("Enter_" + cast);
        }
        if (!speaker || !speaker->ActiveSelf()) {
            faults.push_back("the speech cloud " + where + " has no speaker in the view" +
                             (cast.empty() ? std::string() : " (" + cast + ")"));
            continue;
        }
        const float speakerX = CentreX(*speaker);
        const float cloudX = CentreX(cloud);
        if ((tailLeft && speakerX > cloudX) || (tailRight && speakerX < cloudX)) {
            faults.push_back("the tail of the speech cloud " + where + " points away from " + cast);
        }
    }
    return faults;
}

std::vector<std::string> SceneRules::CoveredFaces(engine::Node& view, const FaceBoxes& faces,
                                                  const std::vector<engine::Node*>& overlays) {
    std::vector<std::string> faults;
    std::vector<std::pair<engine::Node*, Box>> people;
    for (const auto& child : view.Children()) {
        const std::string picture = SpriteOf(*child);
        const auto found = faces.find(picture);
        // The parent is the player: the answers and the end panel may stand over them.
        if (found != faces.end() && child->ActiveSelf() && !Contains(picture, "/char/parent_")) {
            people.emplace_back(child.get(), FaceIn(*child, found->second));
        }
    }
    std::vector<engine::Node*> boxes;
    for (const auto& child : view.Children()) {
        if (child->ActiveSelf() && IsTextBox(*child)) {
            boxes.push_back(child.get());
        }
    }
    for (engine::Node* overlay : overlays) {
        if (overlay && overlay->ActiveInHierarchy()) {
            boxes.push_back(overlay);
        }
    }
    for (engine::Node* covering : boxes) {
        const Box box = WorldBox(*covering);
        for (const auto& [person, face] : people) {
            const float share = face.Area() > 0 ? box.Overlap(face).Area() / face.Area() : 0.0f;
            if (share > kCoveredShare) {
                char percent[16];
                std::snprintf(percent, sizeof percent, "%.0f%%", share * 100.0f);
                faults.push_back(covering->Path() + " covers " + percent + " of the face of " +
                                 person->GetName() + " (" + SpriteOf(*person) + ")");
            }
        }
    }
    return faults;
}

}  // namespace kq_content
