#include "BoxPlacer.h"

#include <algorithm>
#include <cmath>

namespace kq_content {
namespace {

float OverlapArea(const BoxPlacer::Area& a, const BoxPlacer::Area& b) {
    const float w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const float h = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

float AreaOf(const BoxPlacer::Area& a) {
    return std::max(0.0f, a.right - a.left) * std::max(0.0f, a.top - a.bottom);
}

}  // namespace

bool BoxPlacer::Free(const Area& box) const {
    for (const Area& face : m_faces) {
        const float area = AreaOf(face);
        if (area > 0.0f && OverlapArea(box, face) > kGrazedShare * area) {
            return false;
        }
    }
    for (const Area& other : m_boxes) {
        if (OverlapArea(box, other) > 0.0f) {
            return false;
        }
    }
    return true;
}

std::optional<BoxPlacer::Spot> BoxPlacer::Place(float w, float h, Spot preferred) const {
    const float lowX = m_bounds.left + w / 2;
    const float highX = m_bounds.right - w / 2;
    const float lowY = m_bounds.bottom + h / 2;
    const float highY = m_bounds.top - h / 2;
    if (lowX > highX || lowY > highY) {
        return std::nullopt;
    }
    const auto at = [](float x, float y, float w, float h) {
        return Area{x - w / 2, y - h / 2, x + w / 2, y + h / 2};
    };
    const Spot start{std::clamp(preferred.x, lowX, highX), std::clamp(preferred.y, lowY, highY)};
    if (Free(at(start.x, start.y, w, h))) {
        return start;
    }
    // Every grid spot, measured from the preferred one; the grid runs through the clamped
    // preference so that a spot straight beside it is among the candidates.
    std::optional<Spot> best;
    float bestDistance = 0.0f;
    const int left = static_cast<int>(std::floor((start.x - lowX) / kStep));
    const int right = static_cast<int>(std::floor((highX - start.x) / kStep));
    const int down = static_cast<int>(std::floor((start.y - lowY) / kStep));
    const int up = static_cast<int>(std::floor((highY - start.y) / kStep));
    for (int i = -left; i <= right; ++i) {
        for (int j = -down; j <= up; ++j) {
            const Spot spot{start.x + i * kStep, start.y + j * kStep};
            const float dx = spot.x - preferred.x;
            const float dy = spot.y - preferred.y;
            const float distance = dx * dx + dy * dy;
            if ((!best || distance < bestDistance) && Free(at(spot.x, spot.y, w, h))) {
                best = spot;
                bestDistance = distance;
            }
        }
    }
    return best;
}

}  // namespace kq_content
