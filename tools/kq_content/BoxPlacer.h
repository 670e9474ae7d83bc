#pragma once
// BoxPlacer: finds where a box may stand in a view (canvas units, origin at the view's centre,
// y up) so that it covers no child's face and overlaps no box it must leave readable: the free
// spot nearest to the one the layout prefers, inside the bounds given. A face may be grazed (up
// to the share the content check allows), a box to avoid never.
//
// Who calls it: LevelTemplateBuilder, for the answers stack and the end panel of a view with
// children in it.
#include <optional>
#include <vector>

#include "FaceBoxes.h"

namespace kq_content {

class BoxPlacer {
public:
    struct Area {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
    };
    struct Spot {
        float x = 0.0f;
        float y = 0.0f;
    };

    // Share of a face a placed box may cover: the content check's limit, less a margin for
    // rounding.
    static constexpr float kGrazedShare = kFaceGrazedShare - 0.002f;
    // Candidate centres lie on a grid of this step.
    static constexpr float kStep = 10.0f;

    explicit BoxPlacer(Area bounds) : m_bounds(bounds) {}

    void AvoidFace(Area face) { m_faces.push_back(face); }
    void Avoid(Area box) { m_boxes.push_back(box); }
    bool HasFaces() const { return !m_faces.empty(); }

    // The centre nearest `preferred` for a box `w` x `h`; nullopt when no spot is free.
    std::optional<Spot> Place(float w, float h, Spot preferred) const;

private:
    bool Free(const Area& box) const;

    Area m_bounds;
    std::vector<Area> m_faces;
    std::vector<Area> m_boxes;
};

}  // namespace kq_content
