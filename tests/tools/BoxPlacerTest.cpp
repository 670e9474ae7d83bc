// The placer of boxes off children's faces: the preferred spot when it is free, else the nearest
// free one (a face may be grazed, a box to avoid never touched), nothing when no spot is free.
#include "BoxPlacer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kq_content {
namespace {

using Area = BoxPlacer::Area;

TEST(BoxPlacerTest, TakesTheNearestFreeSpot) {
    const Area screen{-900, -500, 900, 500};
    struct Case {
        const char* name;
        std::vector<Area> faces;
        std::vector<Area> boxes;
        std::optional<BoxPlacer::Spot> want;  // for a 400 x 200 box preferred at (0, 0)
    };
    const Case cases[] = {
        {"nothing in the way", {}, {}, BoxPlacer::Spot{0, 0}},
        // A face under the box's right end: the box moves left until at most a twentieth of
        // the face stays under it (a grid step of 10 units).
        {"a face", {{150, -50, 250, 50}}, {}, BoxPlacer::Spot{-50, 0}},
        // Five of a hundred units of the face may stay under the box's edge.
        {"a face grazed", {{196, -50, 296, 50}}, {}, BoxPlacer::Spot{0, 0}},
        // A full-width band to avoid: the box goes below it, the nearer side, edge to edge.
        {"a box", {}, {{-900, -100, 900, 140}}, BoxPlacer::Spot{0, -200}},
        {"no room", {}, {{-900, -500, 900, 500}}, std::nullopt},
    };
    for (const Case& c : cases) {
        BoxPlacer placer(screen);
        for (const Area& face : c.faces) {
            placer.AvoidFace(face);
        }
        for (const Area& box : c.boxes) {
            placer.Avoid(box);
        }
        const auto spot = placer.Place(400, 200, {0, 0});
        ASSERT_EQ(spot.has_value(), c.want.has_value()) << c.name;
        if (spot) {
            EXPECT_FLOAT_EQ(spot->x, c.want->x) << c.name;
            EXPECT_FLOAT_EQ(spot->y, c.want->y) << c.name;
        }
    }
}

}  // namespace
}  // namespace kq_content
