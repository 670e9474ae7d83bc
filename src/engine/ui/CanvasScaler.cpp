#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

bool IsUsableSize(Vector2 size) {
    return std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0.0f && size.y > 0.0f;
}

}  // namespace

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    m_referenceResolution = resolution;
    MarkLayoutChanged();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    m_matchWidthOrHeight = match;
    MarkLayoutChanged();
}

void CanvasScaler::SetMatchMode(ScreenMatchMode mode) {
    m_screenMatchMode = mode;
    MarkLayoutChanged();
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    const float match = m_screenMatchMode == ScreenMatchMode::Expand
                            ? ExpandMatch(screenSize, m_referenceResolution)
                            : m_matchWidthOrHeight;
    return ComputeScale(screenSize, m_referenceResolution, match);
}

float CanvasScaler::ExpandMatch(Vector2 screenSize, Vector2 referenceResolution) {
    if (!IsUsableSize(screenSize) || !IsUsableSize(referenceResolution)) {
        return 0.0f;
    }
    // The smaller ratio wins: min(w / rw, h / rh) is the width's ratio exactly when the screen
    // is at most as wide, for its height, as the reference.
    return screenSize.x * referenceResolution.y <= screenSize.y * referenceResolution.x ? 0.0f
                                                                                        : 1.0f;
}

float CanvasScaler::ComputeScale(Vector2 screenSize, Vector2 referenceResolution, float match) {
    if (!IsUsableSize(screenSize) || !IsUsableSize(referenceResolution)) {
        return 1.0f;
    }
    const float t = std::isfinite(match) ? MathUtil::Clamp01(match) : 0.0f;
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(MathUtil::LerpUnclamped(logWidth, logHeight, t));
}

void CanvasScaler::MarkLayoutChanged() {
    if (World* world = GetWorld()) {
        world->MarkDirty();
    }
}

void CanvasScaler::RegisterType(TypeBuilder<CanvasScaler>& type) {
    type.Field("m_referenceResolution", &CanvasScaler::m_referenceResolution)
        .Field("m_matchWidthOrHeight", &CanvasScaler::m_matchWidthOrHeight)
        .Field("m_screenMatchMode", &CanvasScaler::m_screenMatchMode);
}

KQ_REGISTER_ENUM(ScreenMatchMode, {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                   {"Expand", ScreenMatchMode::Expand}});
KQ_REGISTER_COMPONENT(CanvasScaler);

}  // namespace engine
