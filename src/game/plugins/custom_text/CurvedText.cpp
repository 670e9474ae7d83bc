#include "game/plugins/custom_text/CurvedText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/scene/Node.h"

namespace Vendra::Plugins::CustomText {

namespace {

void ResetIfNotFinite(float& value, float fallback, const char* name) {
    if (!std::isfinite(value)) {
        engine::Log::Warning(std::string("CurvedText: ") + name + " is not a number; using " +
                             std::to_string(fallback));
        value = fallback;
    }
}

}  // namespace

float CurvedText::Circumference() {
    if (Radius == m_radius && ScaleFactor == m_scaleFactor) {
        return m_circumference;
    }
    m_radius = Radius;
    m_scaleFactor = ScaleFactor;
    m_circumference = 2.0f * std::numbers::pi_v<float> * Radius * ScaleFactor;
    return m_circumference;
}

void CurvedText::ValidateValues() {
    ResetIfNotFinite(Radius, kDefaultRadius, "Radius");
    ResetIfNotFinite(ScaleFactor, kDefaultScaleFactor, "ScaleFactor");
    Radius = std::max(Radius, kMinimum);
    ScaleFactor = std::max(ScaleFactor, kMinimum);
}

engine::Vector2 CurvedText::Bend(engine::Vector2 point, float radius, float circumference,
                                 bool inverse) {
    const float degrees = 360.0f * point.x / circumference;
    const float angle = degrees * std::numbers::pi_v<float> / 180.0f;
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    if (inverse) {
        const float distance = radius - point.y;
        return {s * distance, radius - c * distance};
    }
    const float distance = radius + point.y;
    return {s * distance, c * distance - radius};
}

void CurvedText::Update() {
    ValidateValues();
    ResetIfNotFinite(WrapAngle, kDefaultWrapAngle, "WrapAngle");
    const float width = std::max(0.0f, Circumference() * WrapAngle / 360.0f);
    engine::Node& node = GetNode();
    const engine::Vector2 size = node.RectSize();
    if (size.x != width) {
        node.SetSizeWithCurrentAnchors({width, size.y});
    }
    if (Radius * ScaleFactor != m_meshRadius || InverseCurve != m_meshInverse) {
        SetVerticesDirty();
    }
}

void CurvedText::OnPopulateMesh(engine::UiMesh& mesh) {
    Text::OnPopulateMesh(mesh);
    // The mesh may be built before the first frame's clamping: bend with sound values anyway.
    ValidateValues();
    const float radius = Radius * ScaleFactor;
    const float circumference = Circumference();
    m_bent = mesh.Vertices();
    for (engine::RenderVertex& vertex : m_bent) {
        vertex.position = Bend(vertex.position, radius, circumference, InverseCurve);
    }
    m_bentPages.clear();
    for (size_t q = 0; q < mesh.QuadCount(); ++q) {
        m_bentPages.push_back(mesh.QuadPage(q));
    }
    m_meshRadius = radius;
    m_meshInverse = InverseCurve;
    mesh.Clear();
    const engine::GlyphAtlas* atlas = LayoutAtlas();
    if (!atlas || m_bent.empty()) {
        return;
    }
    const engine::Rect area = m_picture.Paint(m_bent, m_bentPages, *atlas, 1.0f / UnitsPerPixel());
    if (area.width > 0.0f && area.height > 0.0f) {
        mesh.AddQuad(area, {0.0f, 0.0f, 1.0f, 1.0f}, engine::Color::White());
    }
}

const engine::Texture* CurvedText::MainTexture(engine::Renderer& renderer,
                                               engine::Vector2 /*drawnPixelSize*/, int /*page*/) {
    return m_picture.TextureFor(renderer);
}

void CurvedText::RegisterType(engine::TypeBuilder<CurvedText>& type) {
    type.Base<engine::Text>()
        .Field("Radius", &CurvedText::Radius)
        .Field("WrapAngle", &CurvedText::WrapAngle)
        .Field("ScaleFactor", &CurvedText::ScaleFactor)
        .Field("InverseCurve", &CurvedText::InverseCurve);
}

KQ_REGISTER_COMPONENT(CurvedText);

}  // namespace Vendra::Plugins::CustomText
