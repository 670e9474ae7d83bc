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

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    return ComputeScale(screenSize, m_referenceResolution, m_matchWidthOrHeight);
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
        .Field("m_matchWidthOrHeight", &CanvasScaler::m_matchWidthOrHeight);
}

KQ_REGISTER_COMPONENT(CanvasScaler);

}  // namespace engine
